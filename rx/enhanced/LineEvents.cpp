/*
 * Queues message-line events in a fixed array and later passes them to the views. The Add methods
 * take a place through Next and fill the fields their kind needs; ShowLineEvents then picks the
 * fields to read by that kind.
 */
#include "rx/enhanced/LineEvents.h"

#include <cstring>
#include <string_view>

namespace quellmark {

LineEvent& LineEvents::Next(LineEvent::Kind kind) {
    // The capacity covers a block's worst case (checked where the receiver
    // is declared), so the last place is never reused in practice.
    LineEvent& event = events_[static_cast<std::size_t>(count_ < kCapacity ? count_++ : kCapacity - 1)];
    // Nothing but the kind is set here; other fields keep what the place held, so the caller must
    // fill those its kind uses.
    event.kind = kind;
    return event;
}

void LineEvents::AddCharacter(char c) { Next(LineEvent::Kind::Character).character = c; }

void LineEvents::AddDuplicate(const std::array<char, kPayloadLength>& payload) {
    LineEvent& event = Next(LineEvent::Kind::Duplicate);
    event.shown.kind = FrameEvent::Kind::Repeated;
    std::memcpy(event.shown.text.data(), payload.data(), kPayloadLength);
}

void LineEvents::AddLine(const char* line) {
    LineEvent& event = Next(LineEvent::Kind::Line);
    event.shown.kind = FrameEvent::Kind::Filled;
    // Copies exactly kMessageLength characters without looking for a terminator, so `line` must
    // hold at least that many.
    std::memcpy(event.shown.text.data(), line, kMessageLength);
}

void LineEvents::AddPlaced(const ChosenFrame& frame, bool combined) {
    LineEvent& event = Next(LineEvent::Kind::Placed);
    event.frame = frame;
    event.combined = combined;
}

void ShowLineEvents(const LineEvents& events, ReceiverViews& views, bool characters) {
    for (const LineEvent& event : events) {
        switch (event.kind) {
            case LineEvent::Kind::Character:
                if (characters) views.InsertText(TextView::CrudeText, std::string_view(&event.character, 1));
                break;
            case LineEvent::Kind::Duplicate:
            case LineEvent::Kind::Line: ShowFrameEvent(event.shown, views); break;
            // A placed frame draws nothing here.
            case LineEvent::Kind::Placed: break;
        }
    }
}

}  // namespace quellmark
