/*
 * Passes a recording through a simulated radio channel in two passes over the input. The first
 * pass measures length and signal power, from which the noise deviation and the signal gains are
 * planned and the time limits checked. The second pass sends each slot through SignalPath (fading
 * and frequency shift, then clock error) into ChannelOutput, which applies gains, noise and
 * interference and feeds the WAV writer. Samples stay in 16-bit units throughout, also as floats,
 * so powers and RMS figures share one scale. The output is committed only after the path and the
 * channel have both been drained.
 */
#include "tools/Simulate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <sstream>

#include "core/Tables.h"
#include "io/audiofile/AudioReader.h"
#include "tools/ChannelFading.h"
#include "tools/ChannelInterference.h"
#include "tools/ChannelOutput.h"
#include "tools/ChannelPower.h"
#include "tools/ChannelShift.h"
#include "tools/CommandLine.h"
#include "tools/Interruption.h"
#include "tools/OutputPaths.h"
#include "io/audiofile/StreamResampler.h"
#include "tools/WavFile.h"

namespace quellmark {
namespace {

// Uses the stream's default six significant digits, so 5512.5 prints as "5512.5" and 100000
// without an exponent.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// The whole text must be one finite number: empty text, trailing characters, a leading space or
// plus sign, "inf" and "nan" all fail. On failure `value` may still have been overwritten, as with
// "5x".
bool ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    return status == std::errc() && stop == end && std::isfinite(value);
}

// Returns the first problem found, or an empty string. The range tests ask for "not inside the
// range" rather than "outside it", because NaN fails both comparisons and would otherwise slip
// through. Limits that depend on the input's length are left to RunSimulate.
std::string CheckOptions(const SimulateOptions& o) {
    if (!(o.leadSeconds >= 0.0 && o.leadSeconds <= kMaxLeadSeconds))
        return "--lead must be 0 to " + Number(kMaxLeadSeconds) + " seconds";
    if (!(std::fabs(o.freqOffsetHz) <= kMaxFreqOffsetHz))
        return "--freq-offset must be within +-" + Number(kMaxFreqOffsetHz) + " Hz";
    if (!(std::fabs(o.clockPpm) <= kMaxClockPpm)) return "--clock-ppm must be within +-" + Number(kMaxClockPpm);
    if (o.fadingHz && !(*o.fadingHz >= kMinFadingHz && *o.fadingHz <= kMaxFadingHz))
        return "--fading must be " + Number(kMinFadingHz) + " to " + Number(kMaxFadingHz) + " Hz";
    if (o.fadingPaths < 1 || o.fadingPaths > kMaxFadingPaths) return "--fading-paths must be 1 or 2";
    if (o.pathDelayMs && !(*o.pathDelayMs >= 0.0 && *o.pathDelayMs <= kMaxPathDelayMs))
        return "--path-delay must be 0 to " + Number(kMaxPathDelayMs) + " ms";
    if (!o.fadingHz && o.fadingPaths != 1) return "--fading-paths needs --fading";
    if (o.pathDelayMs && o.fadingPaths != 2) return "--path-delay needs --fading-paths 2";
    if (o.snrDb && !(std::fabs(*o.snrDb) <= kMaxAbsSnrDb))
        return "--snr must be within +-" + Number(kMaxAbsSnrDb) + " dB";
    if (o.carrier && !(o.carrier->hz > 0.0 && o.carrier->hz < kDeviceSampleRate / 2.0))
        return "--carrier: the frequency must lie between 0 and " + Number(kDeviceSampleRate / 2.0) + " Hz";
    if (o.carrier && !(std::fabs(o.carrier->db) <= kMaxAbsSnrDb))
        return "--carrier: the level must be within +-" + Number(kMaxAbsSnrDb) + " dB";
    if (o.impulses && !(o.impulses->perSecond > 0.0 && o.impulses->perSecond <= kMaxClickRate))
        return "--impulses: the rate must be above 0 and at most " + Number(kMaxClickRate) + " a second";
    if (o.impulses && !(std::fabs(o.impulses->db) <= kMaxAbsSnrDb))
        return "--impulses: the level must be within +-" + Number(kMaxAbsSnrDb) + " dB";
    if (o.pings.size() > static_cast<std::size_t>(kMaxPings)) return "at most " + std::to_string(kMaxPings) + " pings";
    int withPeak = 0;
    for (const PingOption& p : o.pings) {
        const std::string name = "--ping " + Number(p.at) + ":" + Number(p.length);
        if (p.at < 0.0) return name + ": starts before the output";
        if (!(p.length > kPingRiseSeconds)) return name + ": length must exceed the 0.005 s rise";
        if (p.peakDb && !(std::fabs(*p.peakDb) <= kMaxAbsSnrDb))
            return name + ": peak must be within +-" + Number(kMaxAbsSnrDb) + " dB";
        if (p.peakDb) ++withPeak;
    }
    // Without --snr, either every ping gives a peak or none does. Two pings of which one asks for
    // 10 dB would leave the other without a level; if none asks, there is no noise and all pass at
    // gain 1.
    if (!o.snrDb && withPeak > 0 && withPeak < static_cast<int>(o.pings.size()))
        return "a --ping without PEAK_DB takes the --snr figure, and no --snr was given";
    return {};
}

// Levels of the channel: noise deviation and signal gains, for a signal
// of mean power `signalPower` over its non-silent samples.
struct Levels {
    double noiseSigma = 0.0;
    double noisePowerIn2500 = 0.0;
    double signalPower = 0.0;

    bool Noisy() const { return noiseSigma > 0.0; }
    // Amplitude gain that satisfies gain² x signalPower = 10^(dB/10) x noisePowerIn2500. With a
    // noise power of 4000000 and a signal power of 1000000, 0 dB gives a gain of 2. Without noise
    // or without a figure the signal keeps its own level.
    double GainFor(std::optional<double> snrDb) const {
        if (!Noisy() || !snrDb) return 1.0;
        return std::sqrt(std::pow(10.0, *snrDb / 10.0) * noisePowerIn2500 / signalPower);
    }
};

// Splits the target power of 4096² between noise and the loudest signal. At 0 dB the band share is
// 2500 / 5512.5 = 0.4535, so the noise variance is 4096² / 1.4535, a deviation of about 3397, and
// the signal's RMS is about 2288; their powers add up to 4096² again.
Levels PlanLevels(const SimulateOptions& o, double signalPower) {
    Levels levels;
    levels.signalPower = signalPower;
    // The highest SNR in use sets the output scale.
    bool anySnr = false;
    double loudest = 0.0;
    const auto consider = [&](std::optional<double> snr) {
        if (!snr) return;
        // The first figure replaces the initial 0 instead of being compared with it; otherwise a
        // run at -10 dB would be scaled as if it were at 0 dB.
        loudest = anySnr ? std::max(loudest, *snr) : *snr;
        anySnr = true;
    };
    // With pings, --snr counts only through a ping that gives no peak of its own.
    if (o.pings.empty()) consider(o.snrDb);
    for (const PingOption& p : o.pings) consider(p.peakDb ? p.peakDb : o.snrDb);
    // Without any SNR there is no noise and no output scale, so interference does not turn the
    // signal down either.
    if (!anySnr) return levels;
    const double bandShare = kSnrBandwidthHz / (kDeviceSampleRate / 2.0);
    const double variance =
        kNoisyOutputRms * kNoisyOutputRms / (1.0 + std::pow(10.0, loudest / 10.0) * bandShare);
    levels.noiseSigma = std::sqrt(variance);
    levels.noisePowerIn2500 = variance * bandShare;
    // Interference turns everything down: the loudest signal, the noise and
    // the carrier together keep the RMS above, and a click's RMS stays at
    // kLoudestClickRms, so that its peaks practically never clip.
    const double reference = levels.GainFor(o.snrDb) * levels.GainFor(o.snrDb) * signalPower;
    double scale = 1.0;
    if (o.carrier) {
        const double carrierPower = reference * std::pow(10.0, o.carrier->db / 10.0);
        // A carrier as strong as signal and noise together doubles the power, so the scale becomes
        // 0.707 and the sum returns to 4096² .
        scale = std::sqrt(kNoisyOutputRms * kNoisyOutputRms / (kNoisyOutputRms * kNoisyOutputRms + carrierPower));
    }
    if (o.impulses) {
        // The click level is taken after the carrier's scaling, so the two reductions combine. A
        // click RMS of 16384 halves the scale; one of 8192 or less leaves it alone.
        const double clickRms = scale * std::sqrt(reference * std::pow(10.0, o.impulses->db / 10.0));
        if (clickRms > kLoudestClickRms) scale *= kLoudestClickRms / clickRms;
    }
    // Deviation is an amplitude and takes the scale once, power takes its square. GainFor uses the
    // root of noisePowerIn2500, so the gain for a given SNR shrinks by the same factor and the
    // ratio holds.
    levels.noiseSigma *= scale;
    levels.noisePowerIn2500 *= scale * scale;
    return levels;
}

// Reads the whole input once to measure its length and signal power.
bool MeasureInput(const SimulateOptions& o, std::int64_t& frames, double& power, std::string& note,
                  std::string& error) {
    AudioReader reader;
    if (!reader.Open(o.inPath, error, o.channel)) return false;
    note = reader.ConversionNote();
    SignalPowerMeter meter;
    std::array<std::int16_t, kBlockSize> slot{};
    frames = 0;
    for (;;) {
        // Checked once per slot, so an interrupt ends even a long measuring pass soon.
        if (TerminationPending()) {
            error = kInterruptedText;
            return false;
        }
        const int got = reader.ReadSlot(slot.data(), error);
        if (got < 0) return false;
        if (got == 0) break;
        meter.Add(slot.data(), got);
        frames += got;
    }
    power = meter.MeanPower();
    return true;
}

// The fading draws on its own generator, apart from the noise's.
constexpr std::uint64_t kFadingSeedMix = 0x9E3779B97F4A7C15ull;

// Splits at the first colon. A second colon ends up in the second number and makes it fail, so
// "1000:5:3" is rejected. `first` may already be set when this returns false.
bool ParsePair(const std::string& text, double& first, double& second) {
    const std::size_t colon = text.find(':');
    return colon != std::string::npos && ParseNumber(text.substr(0, colon), first) &&
           ParseNumber(text.substr(colon + 1), second);
}

// The signal path after the file: frequency shift, then the receiving
// sound card's clock, then the channel output.
class SignalPath {
public:
    // The shifter is given a pointer to the fading channel, so fading_ must stay declared before
    // shifter_: members are built in declaration order. `output` is held by reference and must
    // outlive the path.
    SignalPath(const SimulateOptions& o, ChannelOutput& output)
        : fading_(o.fadingHz ? std::make_unique<FadingChannel>(*o.fadingHz, o.fadingPaths,
                                                               o.pathDelayMs.value_or(kDefaultPathDelayMs),
                                                               kDeviceSampleRate, o.seed ^ kFadingSeedMix)
                             : nullptr),
          shifter_(o.freqOffsetHz, kDeviceSampleRate, fading_.get()),
          shifting_(o.freqOffsetHz != 0.0 || fading_ != nullptr),
          resampling_(o.clockPpm != 0.0), ppm_(o.clockPpm), output_(output) {}

    // Must succeed before the first Push. The ratio is output over input length: 100 ppm gives
    // 1.0001, and the allowed limits give 0.9 to 1.1.
    bool Open(std::string& error) {
        return !resampling_ || clock_.Open(1.0 + ppm_ * 1e-6, SRC_SINC_MEDIUM_QUALITY, error);
    }

    bool Push(const float* samples, int count, std::string& error) {
        if (!shifting_) return ToClock(samples, count, false, error);
        const int shifted = shifter_.Process(samples, count, shifted_.data());
        return ToClock(shifted_.data(), shifted, false, error);
    }

    // Called once, after the last Push. The shifter's held-back samples go first; the end flag is
    // passed on even when there are none, because the clock converter has to release its own tail
    // too.
    bool End(std::string& error) {
        int tail = 0;
        if (shifting_) tail = shifter_.Flush(shifted_.data());
        return ToClock(shifted_.data(), tail, true, error);
    }

private:
    bool ToClock(const float* samples, int count, bool end, std::string& error) {
        // Without a clock error the samples go straight out and `end` has no effect, since nothing
        // is held back here.
        if (!resampling_) return output_.Emit(samples, count, error);
        return clock_.Process(
            samples, count, end, [&](const float* piece, long made) { return output_.Emit(piece, made, error); },
            error);
    }

    // The fading gain is applied to the analytic signal, with the shift.
    std::unique_ptr<FadingChannel> fading_;
    FrequencyShifter shifter_;
    bool shifting_;
    bool resampling_;
    double ppm_;
    StreamResampler clock_;
    ChannelOutput& output_;
    std::array<float, FrequencyShifter::kMaxBlock> shifted_{};
};

}  // namespace

// Writes `ping` only once all the numbers have been read, so a failure leaves it unchanged. The
// error text is set up front and cleared on success, which lets every early return share it.
bool ParsePing(const std::string& text, PingOption& ping, std::string& error) {
    error = "--ping " + text + ": expected AT:LENGTH or AT:LENGTH:PEAK_DB (numbers)";
    const std::size_t first = text.find(':');
    if (first == std::string::npos) return false;
    const std::size_t second = text.find(':', first + 1);
    if (second != std::string::npos && text.find(':', second + 1) != std::string::npos) return false;
    double at = 0.0;
    double length = 0.0;
    double peak = 0.0;
    // For "2:0.5:10" the second colon is at 5, so three characters, "0.5", are the length. For
    // "2:0.5" `second` is npos; the count is then huge and substr stops at the end of the text.
    if (!ParseNumber(text.substr(0, first), at) || !ParseNumber(text.substr(first + 1, second - first - 1), length))
        return false;
    // An empty third field, as in "2:0.5:", is an error, not a missing peak.
    if (second != std::string::npos && !ParseNumber(text.substr(second + 1), peak)) return false;
    error.clear();
    ping.at = at;
    ping.length = length;
    ping.peakDb.reset();
    if (second != std::string::npos) ping.peakDb = peak;
    return true;
}

bool ParseCarrier(const std::string& text, CarrierOption& carrier, std::string& error) {
    error = "--carrier " + text + ": expected HZ:DB (numbers)";
    if (!ParsePair(text, carrier.hz, carrier.db)) return false;
    error.clear();
    return true;
}

bool ParseClicks(const std::string& text, ClicksOption& clicks, std::string& error) {
    error = "--impulses " + text + ": expected RATE:DB (numbers)";
    if (!ParsePair(text, clicks.perSecond, clicks.db)) return false;
    error.clear();
    return true;
}

// Option, path and length checks come before the output is created, so a rejected request writes
// nothing.
int RunSimulate(const SimulateOptions& options, std::ostream& err) {
    const std::string& out = options.outPath;
    if (const std::string problem = CheckOptions(options); !problem.empty()) return Fail(err, out, problem);
    if (const std::string problem = OutputProblem("--out", out, ".wav", {options.inPath}); !problem.empty())
        return Fail(err, out, problem);

    if (options.inPath == "-")
        return Fail(err, options.inPath, "simulate reads its input twice, so not from standard input; name a file");

    std::string error;
    std::int64_t frames = 0;
    double signalPower = 0.0;
    std::string note;
    if (!MeasureInput(options, frames, signalPower, note, error)) return Fail(err, options.inPath, error);
    if (!note.empty()) err << "quellmark-modem: " << options.inPath << ": note: " << note << '\n';

    const Levels levels = PlanLevels(options, signalPower);
    if (levels.Noisy() && signalPower == 0.0)
        return Fail(err, options.inPath, "holds only silence, so no signal-to-noise ratio can be set");

    // Both parts are rounded to whole samples: a lead of 0.5 s is 5513 samples, and 110250 input
    // samples at 100 ppm become 110261. The lead is not stretched by the clock error.
    const std::int64_t leadSamples = std::llround(options.leadSeconds * kDeviceSampleRate);
    const std::int64_t signalSamples =
        options.clockPpm == 0.0 ? frames : std::llround(static_cast<double>(frames) * (1.0 + options.clockPpm * 1e-6));
    const std::int64_t total = leadSamples + signalSamples;
    if (total > kMaxOutputSeconds * kDeviceSampleRate)
        return Fail(err, out, "the output would last more than " + std::to_string(kMaxOutputSeconds) +
                                  " seconds (24 hours)");
    const double seconds = static_cast<double>(total) / kDeviceSampleRate;
    // Ping times count from the start of the output, lead included. A ping may end exactly at the
    // end of the output, but not after it.
    for (const PingOption& p : options.pings)
        if (p.at + p.length > seconds)
            return Fail(err, out,
                        "--ping " + Number(p.at) + ":" + Number(p.length) + ": ends at " + Number(p.at + p.length) +
                            " s, after the end of the output (" + Number(seconds) + " s)");

    WavWriter writer;
    if (!writer.Create(out, error)) return Fail(err, out, error);
    auto channel = std::make_unique<ChannelOutput>(writer, total, options.seed, levels.noiseSigma);
    if (options.pings.empty()) channel->SetContinuousGain(levels.GainFor(options.snrDb));
    // Interference is set relative to the signal at --snr (without it, at
    // the input's own level).
    const double reference = levels.GainFor(options.snrDb) * levels.GainFor(options.snrDb) * signalPower;
    // The channel gets only this object's address, so it must live until channel->Finish has
    // returned.
    ChannelInterference interference(options.seed, kDeviceSampleRate);
    if (options.carrier)
        interference.SetCarrier(options.carrier->hz, std::sqrt(2.0 * reference * std::pow(10.0, options.carrier->db / 10.0)));
    if (options.impulses)
        interference.SetClicks(options.impulses->perSecond, std::sqrt(reference * std::pow(10.0, options.impulses->db / 10.0)));
    if (options.carrier || options.impulses) channel->SetInterference(&interference);
    for (const PingOption& p : options.pings)
        channel->AddPing({p.at, p.length}, levels.GainFor(p.peakDb ? p.peakDb : options.snrDb));

    auto path = std::make_unique<SignalPath>(options, *channel);
    if (!path->Open(error)) return Fail(err, out, error);
    AudioReader reader;
    if (!reader.Open(options.inPath, error, options.channel)) return Fail(err, options.inPath, error);
    // The lead goes to the channel directly, past the shifter and the clock converter, which
    // matches how `total` was counted.
    if (!channel->EmitSilence(leadSamples, error)) return Fail(err, out, error);
    std::array<std::int16_t, kBlockSize> slot{};
    std::array<float, kBlockSize> samples{};
    for (;;) {
        if (TerminationPending()) return Fail(err, out, kInterruptedText);
        const int count = reader.ReadSlot(slot.data(), error);
        if (count < 0) return Fail(err, options.inPath, error);
        if (count == 0) break;
        std::copy_n(slot.begin(), count, samples.begin());
        if (!path->Push(samples.data(), count, error)) return Fail(err, out, error);
    }
    // The order matters: End pushes the path's last samples into the channel, Finish completes the
    // channel, and only then is the file committed. A failure at one step skips the rest.
    if (!path->End(error) || !channel->Finish(error) || !writer.Commit(error)) return Fail(err, out, error);

    // Clipping is reported but does not change the exit status.
    if (channel->Clipped() > 0)
        err << "quellmark-modem: " << out << ": " << channel->Clipped() << " of " << total
            << " samples clipped\n";
    return 0;
}

}  // namespace quellmark
