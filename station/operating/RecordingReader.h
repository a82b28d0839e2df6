#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Tables.h"
#include "io/audiofile/AudioReader.h"

namespace quellmark {

// Reads a recording one 2048-sample block at a time, the last block padded
// with silence: any audio file the modem's tools read, converted as they
// convert it to 16-bit mono at 11025 samples/s.
class RecordingReader {
public:
    // Empty on success, else the reason (names the file). Only a regular
    // file is read; the open never waits.
    std::string Open(const std::string& path);
    // False at the end of the file, or when it cannot be read further.
    bool Next(std::array<std::int16_t, kBlockSize>& block);
    // The blocks the file holds, as its header gives them (0 when unknown).
    std::int64_t Blocks() const { return blocks_; }
    // How the file is converted ("" when it is read as it is).
    const std::string& ConversionNote() const { return file_.ConversionNote(); }
    // Why reading stopped before the end ("" at the end or before it).
    const std::string& Problem() const { return problem_; }

private:
    AudioReader file_;
    bool open_ = false;
    std::int64_t blocks_ = 0;
    std::string problem_;
};

}  // namespace quellmark
