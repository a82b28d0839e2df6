/*
 * Slides characters one at a time through a fixed window and tests the window after each as a
 * frame: a slot digit, a payload and a closing check character. A frame that passes writes its
 * payload into the slot's place in the message line, or is reported as a repeat if that slot is
 * already filled. Each FrameEvent carries its own copy of the text, so ShowFrameEvent can run
 * after later characters have changed the line.
 */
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
    // Zeros fail the digit test, so no frame can pass until a new digit has travelled to the
    // front.
    frameWindow.fill(0);
}

void FrameValidator::AdoptMessage(const char* line, const bool* received) {
    std::copy_n(line, kMessageLength, messageLine.begin());
    for (int s = 0; s < kMessageSlots; ++s) slotReceived[s] = received[s];
}

void ShowFrameEvent(const FrameEvent& event, ReceiverViews& views) {
    switch (event.kind) {
        case FrameEvent::Kind::None: return;
        case FrameEvent::Kind::Repeated:
            views.InsertText(TextView::Duplicates, std::string_view(event.text.data(), kPayloadLength));
            views.InsertText(TextView::Duplicates, "\r\n");
            return;
        case FrameEvent::Kind::Filled:
            views.ClearText(TextView::ValidatedLine);
            views.InsertText(TextView::ValidatedLine, std::string_view(event.text.data(), kMessageLength));
            return;
    }
}

FrameEvent FrameValidator::PushFrameCharacter(std::uint8_t c) {
    FrameEvent event;
    std::memmove(&frameWindow[0], &frameWindow[1], kFrameLength - 1);
    frameWindow[kFrameLength - 1] = c;

    const std::uint8_t index = frameWindow[0];
    // Also bounds the slot to 0..9 for the array accesses below: '3' gives slot 3, whose payload
    // starts at 3 * kPayloadLength.
    if (index < '0' || index > '9') return event;
    if (FrameCheck(frameWindow.data()) != frameWindow[kFrameLength - 1]) return event;

    // Comes before the slot test, so repeats are recorded too; the limit keeps the copy inside
    // blockFrames.
    if (blockFrameCount < 4) {
        std::memcpy(&blockFrames[static_cast<std::size_t>(blockFrameCount) * kFrameLength], frameWindow.data(),
                    kFrameLength);
        ++blockFrameCount;
    }
    const int slot = index - '0';
    const char* payload = reinterpret_cast<const char*>(&frameWindow[1]);
    if (slotReceived[slot]) {
        event.kind = FrameEvent::Kind::Repeated;
        std::memcpy(event.text.data(), payload, kPayloadLength);
        return event;
    }
    std::memcpy(&messageLine[kPayloadLength * slot], payload, kPayloadLength);
    event.kind = FrameEvent::Kind::Filled;
    std::memcpy(event.text.data(), messageLine.data(), kMessageLength);
    slotReceived[slot] = true;
    return event;
}

}  // namespace quellmark
