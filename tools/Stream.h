#pragma once
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rx/ReceiverChoice.h"
#include "rx/enhanced/EnhancedTechniques.h"
#include "rx/enhanced/FrequencySearch.h"
#include "station/operating/Clock.h"
#include "tools/PcmSlots.h"

namespace quellmark {

struct StreamOptions {
    int rate = 12000;
    PcmFormat format = PcmFormat::S16;
    ReceiverChoice receiver = ReceiverChoice::Standard;
    EnhancedTechniques techniques;
    int toleranceHz = FrequencySearch::kDefaultToleranceHz;
    std::vector<std::string> expect;  // own call, the other station's call and grid: its expected messages
    // The UTC time of the first sample (a replayed stream), as given.
    std::optional<std::string> start;
};

// Where the stream's bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes: how many were read, 0 at the end of the input, -1
    // with `error` on failure.
    virtual long Read(char* buffer, std::size_t size, std::string& error) = 0;
};

// A file descriptor (standard input), read as soon as anything arrives. A
// held termination signal ends the input as its end would.
class DescriptorSource final : public ByteSource {
public:
    explicit DescriptorSource(int fd) : fd_(fd) {}
    long Read(char* buffer, std::size_t size, std::string& error) override;

private:
    int fd_;
};

// "YYYY-MM-DDTHH:MM:SS[.fff][Z]" (or a space for the T) as a UTC time.
std::optional<UtcTime> ParseUtcTime(const std::string& text);

// Decodes the stream until its end, writing the events (see StreamEvents)
// to `out`. Block times run from `--start` when given, else from the clock
// at the arrival of the first samples (see StreamTimes). Returns the exit
// status: 0 at the end of the input, whatever part of a block or a sample
// was left; diagnostics go to `err`.
int RunStream(const StreamOptions& options, ByteSource& in, const Clock& clock, std::ostream& out,
              std::ostream& err);

}  // namespace quellmark
