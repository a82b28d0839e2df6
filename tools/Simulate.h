#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "io/audiofile/AudioReader.h"

namespace quellmark {

// The noise is white from 0 to 5512.5 Hz; an SNR is the signal power over the
// noise power in 2500 Hz of that band, that is over total noise power x
// 2500 / 5512.5.
inline constexpr double kSnrBandwidthHz = 2500.0;
// With noise, the output is scaled so that the loudest signal (the highest
// SNR asked for) plus the noise has this RMS: -18 dBFS, so that Gaussian
// peaks practically never clip.
inline constexpr double kNoisyOutputRms = 4096.0;

inline constexpr double kMaxLeadSeconds = 3600.0;
inline constexpr double kMaxFreqOffsetHz = 2000.0;
inline constexpr double kMaxClockPpm = 100000.0;
inline constexpr double kMaxAbsSnrDb = 80.0;
// With clicks, the output is turned down so that a click's RMS is at most
// this (-12 dBFS).
inline constexpr double kLoudestClickRms = 8192.0;

struct PingOption {
    double at = 0.0;      // seconds from the start of the output
    double length = 0.0;  // seconds until the ping is cut
    std::optional<double> peakDb;
};

inline constexpr double kDefaultPathDelayMs = 2.0;

// A steady carrier at HZ, DB above the signal (its power over the signal's).
struct CarrierOption {
    double hz = 0.0;
    double db = 0.0;
};
// Clicks, RATE a second on average, each DB above the signal while it lasts.
struct ClicksOption {
    double perSecond = 0.0;
    double db = 0.0;
};

struct SimulateOptions {
    std::string inPath;
    std::string outPath;
    std::optional<double> snrDb;
    std::vector<PingOption> pings;
    double freqOffsetHz = 0.0;
    double clockPpm = 0.0;
    std::optional<double> fadingHz;  // Rayleigh fading with this two-sided Doppler spread
    int fadingPaths = 1;             // paths that fade independently (1 or 2)
    std::optional<double> pathDelayMs;  // the second path's delay (default kDefaultPathDelayMs)
    double leadSeconds = 0.0;
    std::optional<CarrierOption> carrier;
    std::optional<ClicksOption> impulses;
    std::uint64_t seed = 1;
    ChannelChoice channel = ChannelChoice::Mix;
};

// Reads "AT:LENGTH" or "AT:LENGTH:PEAK_DB"; on failure `error` says why.
bool ParsePing(const std::string& text, PingOption& ping, std::string& error);
// Read "HZ:DB" and "RATE:DB"; on failure `error` says why.
bool ParseCarrier(const std::string& text, CarrierOption& carrier, std::string& error);
bool ParseClicks(const std::string& text, ClicksOption& clicks, std::string& error);

// Passes a recording (converted to 16-bit mono at 11025 samples/s) through the simulated
// channel and writes the result in the same format. Returns the exit status;
// all diagnostics (and the clipping count) go to `err`.
int RunSimulate(const SimulateOptions& options, std::ostream& err);

}  // namespace quellmark
