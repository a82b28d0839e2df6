#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/OnAir.h"
#include "station/operating/Clock.h"
#include "station/operating/InputLevel.h"

namespace quellmark {

// What the ping detector needs of one processed receive block, filled from
// the receiver's report of that block.
struct BlockMeasures {
    UtcTime start;  // time of the block's first sample
    bool carrier = false;
    // The carrier test's sums over the column magnitudes: the three tones and
    // the (unscaled) background between them.
    float dashSum = 0;
    float separatorSum = 0;
    float dotSum = 0;
    float backgroundSum = 0;
    std::string_view characters;  // decoded in this block
    std::string_view frames;      // frames validated in this block, 10 characters each, back to back
    // Which of them are copies of expected messages (not read on their own):
    // `expectedFrames` of them from the `firstExpected`-th on.
    int firstExpected = 0;
    int expectedFrames = 0;
    InputLevel input;             // of the block's samples
    std::optional<double> offsetHz;  // the receiver's frequency offset estimate, if it makes one
};

// Strength of a carrier-present block in dB: the weakest tone sum over the
// background sum of the carrier test, 20 log10 (the sums are of magnitudes).
// The carrier test passes above 20 log10(background factor): -3.1 dB at the
// default slider position 7. Capped at +99.9 dB for a silent background.
double BlockStrengthDb(const BlockMeasures& block);

// Fixed-capacity text that keeps what fits and counts what did not.
template <std::size_t N>
class BoundedText {
public:
    void Clear() { size_ = 0; }
    void Append(std::string_view text) {
        const std::size_t n = text.size() < N - size_ ? text.size() : N - size_;
        text.copy(chars_.data() + size_, n);
        size_ += n;
    }
    std::string_view View() const { return {chars_.data(), size_}; }

private:
    std::array<char, N> chars_{};
    std::size_t size_ = 0;
};

// One ping: a run of carrier-present blocks.
struct Ping {
    UtcTime start;
    Duration duration{};
    int blocks = 0;
    double peakDb = 0;
    BoundedText<512> text;                 // characters decoded during it (the first 512)
    BoundedText<32 * kFrameChars> frames;  // frames validated in it (the first 32)
    int frameCount = 0;                    // all of them
    int expectedFrames = 0;                // of them, copies of expected messages
    double inputPeakDbfs = InputLevel::kSilence;  // the loudest block's input peak
    bool inputClipped = false;                    // a sample in it reached full scale
    // Where the receiver heard it (Hz off frequency): at its last block that
    // validated a frame, else at its last block; empty from a receiver that
    // makes no estimate.
    std::optional<double> offsetHz;
    bool offsetFromFrame = false;
};

// Finds pings in the stream of block measures. Allocates nothing.
class PingDetector {
public:
    explicit PingDetector(Duration blockDuration) : blockDuration_(blockDuration) {}

    // The ping that this block ended (a carrier-absent block after a run of
    // carrier-present ones), else null. Valid until the next call.
    const Ping* Add(const BlockMeasures& block);
    // Ends a ping in progress (end of a file, start of a transmission).
    const Ping* Finish();
    bool InPing() const { return inPing_; }

private:
    Duration blockDuration_;
    bool inPing_ = false;
    Ping current_;
    Ping finished_;
};

}  // namespace quellmark
