/*
 * Joins consecutive carrier-present blocks into pings and measures their strength. Add gathers
 * each such block into current_; the first block without a carrier, or a call to Finish, copies
 * the result to finished_ and returns it. The caller must call Finish when the input stops, or a
 * ping in progress is never delivered.
 */
#include "station/operating/PingDetector.h"

#include <algorithm>
#include <cmath>

namespace quellmark {

double BlockStrengthDb(const BlockMeasures& block) {
    constexpr double kCeiling = 99.9;
    const double weakest = std::min({block.dashSum, block.separatorSum, block.dotSum});
    // Handled apart because the ratio or its logarithm would not be finite. Otherwise tone sums 3,
    // 2 and 4 over a background of 4 give 20 log10(2 / 4), about -6.0 dB.
    if (block.backgroundSum <= 0) return weakest > 0 ? kCeiling : -kCeiling;
    if (weakest <= 0) return -kCeiling;
    return std::clamp(20.0 * std::log10(weakest / block.backgroundSum), -kCeiling, kCeiling);
}

const Ping* PingDetector::Add(const BlockMeasures& block) {
    if (!block.carrier) return Finish();
    const double strength = BlockStrengthDb(block);
    if (!inPing_) {
        inPing_ = true;
        current_.start = block.start;
        current_.blocks = 0;
        current_.peakDb = strength;
        current_.text.Clear();
        current_.frames.Clear();
        current_.frameCount = 0;
        current_.expectedFrames = 0;
        current_.inputPeakDbfs = InputLevel::kSilence;
        current_.inputClipped = false;
        current_.offsetHz.reset();
        current_.offsetFromFrame = false;
    }
    // An estimate from a block with frames outranks one without: after 5 Hz with a frame, 7 Hz
    // without one is ignored, but a later frame block replaces it.
    if (block.offsetHz && (!block.frames.empty() || !current_.offsetFromFrame)) {
        current_.offsetHz = block.offsetHz;
        current_.offsetFromFrame = !block.frames.empty();
    }
    ++current_.blocks;
    current_.duration = current_.blocks * blockDuration_;
    current_.peakDb = std::max(current_.peakDb, strength);
    current_.text.Append(block.characters);
    current_.frames.Append(block.frames);
    // Counted from the block, not from the stored text, which stops growing when full.
    current_.frameCount += static_cast<int>(block.frames.size() / kFrameChars);
    current_.expectedFrames += block.expectedFrames;
    current_.inputPeakDbfs = std::max(current_.inputPeakDbfs, block.input.peakDbfs);
    current_.inputClipped = current_.inputClipped || block.input.clipped;
    return nullptr;
}

const Ping* PingDetector::Finish() {
    if (!inPing_) return nullptr;
    inPing_ = false;
    finished_ = current_;
    return &finished_;
}

}  // namespace quellmark
