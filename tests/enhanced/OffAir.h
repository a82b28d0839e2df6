#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/enhanced/EnhancedTestSupport.h"
#include "tools/ChannelInterference.h"
#include "tools/ChannelNoise.h"
#include "tools/ChannelShift.h"

namespace quellmark::enhancedtest {

// What the channel adds besides white noise, each level over the signal's power.
struct Interference {
    std::optional<double> carrierHz;
    double carrierDb = 0.0;
    double clicksPerSecond = 0.0;
    double clickDb = 0.0;
};

// `text` as sent for `blocks` playback blocks after 3000 samples of silence,
// moved by `offsetHz` (no image), in white noise at `snrDb` in 2500 Hz, with
// the interference added.
inline std::vector<std::int16_t> OffAir(const std::string& text, int blocks, double offsetHz, double snrDb,
                                        std::uint64_t seed, const Interference& extra = {}) {
    constexpr int kLead = 3000;
    const auto sent = Transmission(text, blocks, kLead);
    std::vector<float> in(sent.begin(), sent.end());
    std::vector<float> shifted(in.size() + kHilbertHalfLength);
    FrequencyShifter shifter(offsetHz, kDeviceSampleRate);
    std::size_t made = 0;
    for (std::size_t at = 0; at < in.size(); at += FrequencyShifter::kMaxBlock) {
        const int count = static_cast<int>(std::min<std::size_t>(FrequencyShifter::kMaxBlock, in.size() - at));
        made += static_cast<std::size_t>(shifter.Process(in.data() + at, count, shifted.data() + made));
    }
    made += static_cast<std::size_t>(shifter.Flush(shifted.data() + made));
    double sentPower = 0.0;
    for (const std::int16_t s : sent) sentPower += static_cast<double>(s) * s;
    sentPower /= static_cast<double>(sent.size() - kLead);
    // The noise keeps one level, the signal is set from it.
    constexpr double kNoiseSigma = 600.0;
    const double power = std::pow(10.0, snrDb / 10.0) * kNoiseSigma * kNoiseSigma * 2500.0 / (kDeviceSampleRate / 2.0);
    const double gain = std::sqrt(power / sentPower);
    GaussianNoise noise(seed, kNoiseSigma);
    ChannelInterference interference(seed, kDeviceSampleRate);
    if (extra.carrierHz) interference.SetCarrier(*extra.carrierHz, std::sqrt(2.0 * power * std::pow(10.0, extra.carrierDb / 10.0)));
    if (extra.clicksPerSecond > 0.0)
        interference.SetClicks(extra.clicksPerSecond, std::sqrt(power * std::pow(10.0, extra.clickDb / 10.0)));
    std::vector<std::int16_t> out(made);
    for (std::size_t i = 0; i < made; ++i) {
        const double value = gain * shifted[i] + noise.Next() + interference.Next();
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return out;
}

}  // namespace quellmark::enhancedtest
