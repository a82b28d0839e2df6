/*
 * Turns the signal into 16-bit samples and hands them to the writer in blocks. Emit() and
 * EmitSilence() both go through Put(), which applies gain, noise, interference and rounding and
 * stops taking samples at the planned total. Finish() must come last, since it pads the rest and
 * writes the partial block.
 */
#include "tools/ChannelOutput.h"

#include <algorithm>
#include <cmath>

#include "tools/ChannelInterference.h"
#include "tools/WavFile.h"

namespace quellmark {

ChannelOutput::ChannelOutput(WavWriter& writer, std::int64_t totalSamples, std::uint64_t seed, double noiseSigma)
    : writer_(writer), total_(totalSamples), noise_(seed, noiseSigma), noisy_(noiseSigma > 0.0) {}

bool ChannelOutput::AddPing(const PingShape& shape, double peakGain) {
    if (pingCount_ == kMaxPings) return false;
    pings_[pingCount_] = shape;
    peakGains_[pingCount_] = peakGain;
    ++pingCount_;
    return true;
}

// Overlapping pings do not add: the strongest trail sets the gain.
double ChannelOutput::GainAt(std::int64_t index) const {
    // Once a ping is set, the continuous gain no longer counts, and between pings the gain is
    // zero.
    if (pingCount_ == 0) return continuousGain_;
    const double seconds = static_cast<double>(index) / kDeviceSampleRate;
    double gain = 0.0;
    for (int p = 0; p < pingCount_; ++p) gain = std::max(gain, peakGains_[p] * pings_[p].Envelope(seconds));
    return gain;
}

bool ChannelOutput::Put(double signal, std::string& error) {
    // Surplus signal is dropped but reported as success, so callers need not trim their input.
    if (index_ >= total_) return true;
    // The gain scales the signal alone; noise and interference keep their level while a ping
    // fades.
    double value = GainAt(index_) * signal;
    if (noisy_) value += noise_.Next();
    if (interference_ != nullptr) value += interference_->Next();
    value = std::nearbyint(value);
    // Tested after rounding: 32767.4 becomes 32767 and is not counted as clipped, while 32767.6
    // becomes 32768 and is.
    if (value > 32767.0 || value < -32768.0) {
        ++clipped_;
        value = std::clamp(value, -32768.0, 32767.0);
    }
    pending_[pendingCount_++] = static_cast<std::int16_t>(value);
    ++index_;
    if (pendingCount_ == kBlockSize) {
        // Cleared before the write, so Finish() does not write this block a second time.
        pendingCount_ = 0;
        return writer_.Write(pending_.data(), kBlockSize, error);
    }
    return true;
}

bool ChannelOutput::Emit(const float* signal, long count, std::string& error) {
    for (long i = 0; i < count; ++i)
        if (!Put(signal[i], error)) return false;
    return true;
}

bool ChannelOutput::EmitSilence(std::int64_t count, std::string& error) {
    for (std::int64_t i = 0; i < count; ++i)
        if (!Put(0.0, error)) return false;
    return true;
}

bool ChannelOutput::Finish(std::string& error) {
    // The padding passes through Put() too, so it still carries noise and interference.
    if (!EmitSilence(total_ - index_, error)) return false;
    if (pendingCount_ == 0) return true;
    const int count = pendingCount_;
    pendingCount_ = 0;
    return writer_.Write(pending_.data(), count, error);
}

}  // namespace quellmark
