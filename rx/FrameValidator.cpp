#include "rx/FrameValidator.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/FrameCheck.h"

namespace quellmark {

void FrameValidator::ResetMessageSlots() {
    std::memset(messageLine.data(), ' ', kMessageLength);
    messageLine[kMessageLength] = '\0';
    slotReceived.fill(false);
    frameWindow.fill(0);
}

void FrameValidator::AdoptMessage(const char* line, const bool* received) {
    std::copy_n(line, kMessageLength, messageLine.begin());
    for (int s = 0; s < kMessageSlots; ++s) slotReceived[s] = received[s];
}

void FrameValidator::PushFrameCharacter(std::uint8_t c, ReceiverViews& views) {
    std::memmove(&frameWindow[0], &frameWindow[1], kFrameLength - 1);
    frameWindow[kFrameLength - 1] = c;

    const std::uint8_t index = frameWindow[0];
    if (index < '0' || index > '9') return;
    if (FrameCheck(frameWindow.data()) != frameWindow[kFrameLength - 1]) return;

    if (blockFrameCount < 4) {
        std::memcpy(&blockFrames[static_cast<std::size_t>(blockFrameCount) * kFrameLength], frameWindow.data(),
                    kFrameLength);
        ++blockFrameCount;
    }
    const int slot = index - '0';
    const std::string_view payload(reinterpret_cast<const char*>(&frameWindow[1]), kPayloadLength);
    if (slotReceived[slot]) {
        views.InsertText(TextView::Duplicates, payload);
        views.InsertText(TextView::Duplicates, "\r\n");
        return;
    }
    views.ClearText(TextView::ValidatedLine);
    std::memcpy(&messageLine[kPayloadLength * slot], payload.data(), kPayloadLength);
    views.InsertText(TextView::ValidatedLine, std::string_view(messageLine.data(), kMessageLength));
    slotReceived[slot] = true;
}

}  // namespace quellmark
