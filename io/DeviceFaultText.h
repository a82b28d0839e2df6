/*
 * Builds the one-line texts for audio devices that fail to open or overrun their close, each
 * returned as a new string.
 */
#pragma once
#include <chrono>
#include <string>
#include <string_view>

namespace quellmark {

// The fault reports capture and playback share; `side` is "input" or
// "output".

inline std::string WorkerStillBusyText(std::string_view side) {
    return "audio " + std::string(side) +
           " not opened: the sound device has not finished its last operation (the sound server does not answer)";
}

// For "input" and a limit of 3000 ms the text ends "did not answer within 3000 ms".
inline std::string NoAnswerText(std::string_view side, std::chrono::milliseconds limit) {
    return "audio " + std::string(side) + " not opened: the sound device did not answer within " +
           std::to_string(limit.count()) + " ms";
}

// `lastError` must not be null, because a std::string is built from it.
inline std::string RefusedText(const char* lastError) {
    return std::string(lastError) + " (quellmark --list-devices shows the devices)";
}

inline std::string LeftBehindText(std::string_view side, std::chrono::milliseconds limit) {
    return "audio " + std::string(side) + " did not close within " + std::to_string(limit.count()) +
           " ms and is left behind (the sound server stopped answering)";
}

}  // namespace quellmark
