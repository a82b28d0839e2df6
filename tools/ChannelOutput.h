#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Tables.h"
#include "tools/ChannelNoise.h"
#include "tools/ChannelPing.h"

namespace quellmark {

class ChannelInterference;
class WavWriter;

inline constexpr int kMaxPings = 64;

// The last stage of the channel: scales the signal by the path gain (a
// constant, or the strongest of the ping envelopes at that instant), adds
// the noise, rounds to 16 bits with clipping, and writes exactly the planned
// number of samples: extra signal is cut and missing signal is silence.
class ChannelOutput {
public:
    ChannelOutput(WavWriter& writer, std::int64_t totalSamples, std::uint64_t seed, double noiseSigma);

    void SetContinuousGain(double gain) { continuousGain_ = gain; }
    // Adds the interference's samples to every output sample, lead included.
    void SetInterference(ChannelInterference* interference) { interference_ = interference; }
    // Returns false when kMaxPings are already set.
    bool AddPing(const PingShape& shape, double peakGain);

    bool Emit(const float* signal, long count, std::string& error);
    bool EmitSilence(std::int64_t count, std::string& error);
    // Pads to the planned length and writes what is buffered.
    bool Finish(std::string& error);

    std::int64_t Written() const { return index_; }
    std::int64_t Clipped() const { return clipped_; }

private:
    double GainAt(std::int64_t index) const;
    bool Put(double signal, std::string& error);

    WavWriter& writer_;
    std::int64_t total_;
    GaussianNoise noise_;
    bool noisy_;
    double continuousGain_ = 1.0;
    ChannelInterference* interference_ = nullptr;
    std::array<PingShape, kMaxPings> pings_{};
    std::array<double, kMaxPings> peakGains_{};
    int pingCount_ = 0;
    std::int64_t index_ = 0;
    std::int64_t clipped_ = 0;
    std::array<std::int16_t, kBlockSize> pending_{};
    int pendingCount_ = 0;
};

}  // namespace quellmark
