// Records from the default input (or a named one) for a long time the way the
// station does, eight 2048-sample buffers handed back from a 2 ms loop, and
// reports buffers lost on the way: samples that found no buffer queued,
// overflows PortAudio reported, and buffers missing against the clock.
//
//   capture_soak [seconds] [device name]
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "io/portaudio/PortAudioCapture.h"

namespace {

using namespace quellmark;

constexpr std::uint32_t kBlock = 2048;
constexpr double kRate = 11025.0;

// Completed buffer numbers, in order, for the hand-off loop.
class NumberQueue : public AudioCompletionSink {
public:
    void BufferDone(const AudioBufferHeader& header) override {
        std::lock_guard<std::mutex> guard(lock_);
        if (count_ < numbers_.size()) numbers_[count_++] = header.userValue;
        else ++overrun_;
        ++total_;
    }
    // Moves the waiting numbers out; returns how many.
    std::size_t Take(std::array<std::uint32_t, 64>& out) {
        std::lock_guard<std::mutex> guard(lock_);
        const std::size_t n = count_;
        for (std::size_t i = 0; i < n; ++i) out[i] = numbers_[i];
        count_ = 0;
        return n;
    }
    std::uint64_t Total() {
        std::lock_guard<std::mutex> guard(lock_);
        return total_;
    }

private:
    std::mutex lock_;
    std::array<std::uint32_t, 64> numbers_{};
    std::size_t count_ = 0;
    std::uint64_t overrun_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    const char* device = argc > 2 ? argv[2] : "";
    if (seconds <= 0.0) {
        std::fprintf(stderr, "usage: capture_soak [seconds] [device name]\n");
        return 2;
    }

    NumberQueue done;
    PortAudioCapture capture(device);
    if (!capture.Open(AudioFormat{}, done)) {
        std::fprintf(stderr, "capture_soak: %s\n", capture.LastError());
        return 1;
    }
    std::vector<std::int16_t> block(8 * kBlock, 0);
    std::array<AudioBufferHeader, 8> headers{};
    for (std::uint32_t i = 0; i < 8; ++i) {
        headers[i].data = block.data() + i * kBlock;
        headers[i].lengthBytes = kBlock * 2;
        headers[i].userValue = i;
        capture.Prepare(headers[i]);
        capture.Queue(headers[i]);
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    capture.Start();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::array<std::uint32_t, 64> numbers{};
    std::uint32_t expectedNext = 0;
    std::uint64_t outOfOrder = 0;
    std::uint64_t nextReport = 60;
    while (Clock::now() < end) {
        const std::size_t n = done.Take(numbers);
        for (std::size_t i = 0; i < n; ++i) {
            if (numbers[i] != expectedNext) ++outOfOrder;
            expectedNext = (numbers[i] + 1) % 8;
            capture.Queue(headers[numbers[i]]);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= static_cast<double>(nextReport)) {
            std::printf("%6.0f s: %llu buffers\n", elapsed, static_cast<unsigned long long>(done.Total()));
            std::fflush(stdout);
            nextReport += 60;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    capture.Reset();
    capture.Close();

    const std::uint64_t delivered = done.Total();
    const double expected = elapsed * kRate / kBlock;
    // The device starts a little late and the last buffer may be half full.
    const double missing = expected - static_cast<double>(delivered) - 2.0;
    const std::uint64_t droppedBuffers = capture.DroppedSamples() / kBlock;
    std::printf("capture_soak: %.1f s, %llu buffers delivered of %.1f by the clock, %llu samples found no buffer "
                "(%llu buffers), %llu input overflows, %llu out of order\n",
                elapsed, static_cast<unsigned long long>(delivered), expected,
                static_cast<unsigned long long>(capture.DroppedSamples()),
                static_cast<unsigned long long>(droppedBuffers),
                static_cast<unsigned long long>(capture.InputOverflows()),
                static_cast<unsigned long long>(outOfOrder));
    const bool lost = missing > 0.0 || capture.DroppedSamples() > 0 || capture.InputOverflows() > 0 || outOfOrder > 0;
    std::printf("capture_soak: %s\n", lost ? "LOST BUFFERS" : "no buffer lost");
    return lost ? 1 : 0;
}
