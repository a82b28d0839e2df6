#include "tools/Stream.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/OnAir.h"
#include "rx/choice/MakeReceiver.h"
#include "rx/DiscardingViews.h"
#include "tools/CommandLine.h"
#include "tools/ExpectOption.h"
#include "tools/Interruption.h"
#include "tools/StreamEvents.h"

namespace quellmark {
namespace {

constexpr const char* kInput = "-";


Duration BlocksDuration(std::int64_t blocks) {
    return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(static_cast<double>(blocks) * kBlockSeconds));
}

// The time of each block's first sample. With a start given, counted in
// samples from it. Live, counted in samples from the arrival of the first
// slot; when the input stalls (a gap of more than a second, as when a server
// pauses its audio) the count moves forward to the clock again. Time never
// runs back, so a stream piped faster than real time keeps its own timing.
class StreamTimes {
public:
    StreamTimes(std::optional<UtcTime> start, const Clock& clock) : start_(start), clock_(clock) {}

    UtcTime Next() {
        const std::int64_t block = blocks_++;
        if (!start_) start_ = clock_.Now() - BlocksDuration(1);
        const UtcTime counted = *start_ + BlocksDuration(block);
        if (fixed_) return counted;
        const UtcTime arrived = clock_.Now() - BlocksDuration(1);
        if (arrived - counted > std::chrono::seconds(1)) {
            start_ = arrived - BlocksDuration(block);
            return arrived;
        }
        return counted;
    }
    void Fix() { fixed_ = true; }

private:
    std::optional<UtcTime> start_;
    const Clock& clock_;
    bool fixed_ = false;
    std::int64_t blocks_ = 0;
};

}  // namespace

long DescriptorSource::Read(char* buffer, std::size_t size, std::string& error) {
    for (;;) {
        if (TerminationPending()) return 0;
        pollfd waiting{fd_, POLLIN, 0};
        // Termination signals are held while the tool runs, so the wait is
        // cut short now and then to look for one.
        const int ready = poll(&waiting, 1, 200);
        if (ready < 0 && errno != EINTR) {
            error = std::string("read error (") + std::strerror(errno) + ")";
            return -1;
        }
        if (ready <= 0) continue;
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR || errno == EAGAIN) continue;
        error = std::string("read error (") + std::strerror(errno) + ")";
        return -1;
    }
}

std::optional<UtcTime> ParseUtcTime(const std::string& text) {
    std::tm fields{};
    int consumed = 0;
    char separator = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &separator, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &consumed) != 7)
        return std::nullopt;
    if (separator != 'T' && separator != ' ') return std::nullopt;
    std::string_view rest(text.c_str() + consumed);
    int millis = 0;
    if (!rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        int digits = 0;
        while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
            if (digits < 3) millis = millis * 10 + (rest.front() - '0');
            ++digits;
            rest.remove_prefix(1);
        }
        if (digits == 0) return std::nullopt;
        for (; digits < 3; ++digits) millis *= 10;
    }
    if (rest == "Z") rest.remove_prefix(1);
    if (!rest.empty()) return std::nullopt;
    if (fields.tm_mon < 1 || fields.tm_mon > 12 || fields.tm_mday < 1 || fields.tm_mday > 31 || fields.tm_hour > 23 ||
        fields.tm_min > 59 || fields.tm_sec > 60)
        return std::nullopt;
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    const std::time_t seconds = timegm(&fields);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

int RunStream(const StreamOptions& options, ByteSource& in, const Clock& clock, std::ostream& out,
              std::ostream& err) {
    if (const std::string problem = ToleranceProblem(options.toleranceHz); !problem.empty())
        return Fail(err, kInput, problem);
    std::optional<UtcTime> start;
    if (options.start) {
        start = ParseUtcTime(*options.start);
        if (!start) return Fail(err, kInput, "--start must be a UTC time, YYYY-MM-DDTHH:MM:SS[.fff][Z]");
    }
    std::string error;
    PcmSlots slots;
    if (!slots.Open(options.rate, options.format, error)) return Fail(err, kInput, error);

    if (!options.expect.empty() && options.receiver != ReceiverChoice::Enhanced)
        return Fail(err, kInput, "--expect needs --receiver enhanced");
    const std::unique_ptr<BlockReceiver> receiver = MakeReceiver(options.receiver, options.techniques);
    receiver->SetFrequencyTolerance(options.toleranceHz);
    ExpectFrom(*receiver, options.expect);
    // The events come from the block reports; what the receiver writes to
    // its views is not kept, so that a run without end stays the same size.
    DiscardingViews views;
    StreamEvents events(out);
    StreamTimes times(start, clock);
    if (start) times.Fix();
    UtcTime next = start.value_or(UtcTime{});
    const auto decode = [&](const std::int16_t* slot) {
        const UtcTime blockStart = times.Next();
        next = blockStart + BlocksDuration(1);
        events.Block(receiver->ProcessSlot(slot, views), blockStart);
        return events.Healthy();
    };

    std::array<char, 8192> buffer{};
    for (;;) {
        const long got = in.Read(buffer.data(), buffer.size(), error);
        if (got < 0) return Fail(err, kInput, error);
        if (got == 0) break;
        if (!slots.Add(buffer.data(), static_cast<std::size_t>(got), decode, error) && !events.Healthy()) break;
        if (!error.empty()) return Fail(err, kInput, error);
    }
    if (events.Healthy() && slots.Finish(decode, error)) events.Finish(receiver->FinishInput(views), next);
    if (!error.empty()) return Fail(err, kInput, error);
    if (!events.Healthy()) {
        err << "quellmark-modem: stream: cannot write the events to standard output\n";
        return 1;
    }
    return 0;
}

}  // namespace quellmark
