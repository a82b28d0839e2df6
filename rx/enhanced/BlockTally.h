#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/FrameCheck.h"
#include "rx/SymbolDecoder.h"
#include "rx/enhanced/FrameChooser.h"
#include "rx/enhanced/LineEvents.h"

namespace quellmark {

// What the enhanced receiver read in one block, counted from the block's
// events for the block's report (the ping list and the log) as the standard
// receiver keeps it: the characters, and every frame placed on the line, ten
// characters each with the index digit and the check character: first those
// read on their own, then the copies of expected messages, then the readings
// of the combined repetitions (one for a slot whenever its payload is new), so
// that every payload the line shows has been reported.
class BlockTally {
public:
    // A block's worst case (checked where the receiver is declared).
    static constexpr int kMostFrames = 160;

    void Count(const LineEvents& events) {
        textLength_ = 0;
        frameCount_ = 0;
        for (const LineEvent& event : events) {
            if (event.kind == LineEvent::Kind::Character) AddCharacter(event.character);
            if (event.kind == LineEvent::Kind::Placed && !event.combined && !event.frame.expected)
                AddFrame(event.frame);
        }
        const int read = frameCount_;
        for (const LineEvent& event : events)
            if (event.kind == LineEvent::Kind::Placed && event.frame.expected) AddFrame(event.frame);
        expectedCount_ = frameCount_ - read;
        const int own = frameCount_;
        for (const LineEvent& event : events)
            if (event.kind == LineEvent::Kind::Placed && event.combined) AddFrame(event.frame);
        combinedCount_ = frameCount_ - own;
    }

    std::string_view Text() const { return {text_.data(), static_cast<std::size_t>(textLength_)}; }
    std::string_view Frames() const {
        return {frames_.data(), static_cast<std::size_t>(frameCount_) * kFrameLength};
    }
    // How many of the frames, at their end, are combined readings.
    int CombinedFrames() const { return combinedCount_; }
    // How many of the frames, just before the combined readings, are copies of expected messages.
    int ExpectedFrames() const { return expectedCount_; }

private:
    void AddCharacter(char c) {
        if (textLength_ < kSymbolsPerBlock) text_[textLength_++] = c;
    }
    void AddFrame(const ChosenFrame& frame) {
        if (frameCount_ >= kMostFrames) return;
        char* out = &frames_[static_cast<std::size_t>(frameCount_++) * kFrameLength];
        out[0] = static_cast<char>('0' + frame.slot);
        std::memcpy(out + 1, frame.payload.data(), kPayloadLength);
        out[kFrameLength - 1] = static_cast<char>(FrameCheck(reinterpret_cast<const std::uint8_t*>(out)));
    }

    std::array<char, kSymbolsPerBlock> text_{};
    std::array<char, kMostFrames * kFrameLength> frames_{};
    int textLength_ = 0;
    int frameCount_ = 0;
    int combinedCount_ = 0;
    int expectedCount_ = 0;
};

}  // namespace quellmark
