// Per-block cost of the receive chain and the transmit feed, with the
// real-time factor (185.76 ms of audio per block / time per block).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"
#include "tx/Transmitter.h"

namespace quellmark {
namespace {

// Times six kinds of work, among them both receivers, the transmit feed and a bare transform, one
// block per loop iteration. Audio and priming are prepared before each timed loop, so only the
// per-block call and light bookkeeping are measured. The receivers draw into a stand-alone view
// object that keeps pixels in memory and counts text. After the loop, the audio benchmarks turn
// their iteration count into a real-time factor.
constexpr double kBlockSeconds = static_cast<double>(kBlockSize) / kDeviceSampleRate;

// A strip kept as a ring of rows, so that scrolling costs one row copy
// instead of moving the whole image: the chain's own cost is what is measured.
template <int W, int H>
struct RingStrip {
    // Row-major; visible row y lives in stored row (top + y) % H.
    std::array<Colour, W * H> pixels{};
    int top = 0;
    void Scroll() {
        // With H = 20 and top = 0, stored row 19 is copied over stored row 0 and top becomes 1.
        // The new bottom line therefore starts as a copy of the previous one until Set overwrites
        // it.
        const int oldBottom = (top + H - 1) % H;
        top = (top + 1) % H;
        const int newBottom = (top + H - 1) % H;  // the old top row, now reused
        std::copy_n(&pixels[oldBottom * W], W, &pixels[newBottom * W]);
    }
    // Neither coordinate is checked: an x of W or more would land in the next stored row.
    void Set(int x, int y, Colour c) { pixels[((top + y) % H) * W + x] = c; }
};

struct BenchViews : ReceiverViews {
    RingStrip<512, 20> waterfall;
    RingStrip<16, 281> symbols;
    std::size_t textBytes = 0;
    void InsertText(TextView, std::string_view t) override { textBytes += t.size(); }
    void ClearText(TextView) override {}
    void ScrollStrip(Strip s) override { s == Strip::Waterfall ? waterfall.Scroll() : symbols.Scroll(); }
    void SetPixel(Strip s, int x, int y, Colour c) override {
        s == Strip::Waterfall ? waterfall.Set(x, y, c) : symbols.Set(x, y, c);
    }
    void SetIndicator(Indicator, bool) override {}
};

// Renders the audio ahead of timing. One transmitter fills all the blocks in order, so its state
// carries over from each block to the next.
std::vector<std::int16_t> Signal(int blocks) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames("CQ CQ DE QUELLMARK BENCH        ");
    std::vector<std::int16_t> audio(static_cast<std::size_t>(blocks) * kBlockSize);
    for (int b = 0; b < blocks; ++b) tx->FillPlaybackBlock(&audio[static_cast<std::size_t>(b) * kBlockSize]);
    return audio;
}

void SetRealTimeFactor(benchmark::State& state) {
    // The value is seconds of audio, and kIsRate divides it by the measured time: 1000 blocks are
    // 185.76 s, so a run of 0.5 s shows about 371. Call this after the loop, when iterations()
    // covers the whole run.
    state.counters["realtime_x"] = benchmark::Counter(kBlockSeconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_ReceiveChainInSync(benchmark::State& state) {
    constexpr int kBlocks = 256;
    const auto audio = Signal(kBlocks);
    auto rx = std::make_unique<Receiver>();
    BenchViews views;
    for (int b = 0; b < 8; ++b) rx->ProcessSlot(&audio[static_cast<std::size_t>(b) * kBlockSize], views);
    // An error raised before the loop makes the loop run zero times, so no timing is taken from a
    // receiver still searching.
    if (!rx->Channels().inSync) state.SkipWithError("receiver did not synchronise");
    int block = 8;
    int decodedBlocks = 0;
    for (auto _ : state) {
        const BlockReport r = rx->ProcessSlot(&audio[static_cast<std::size_t>(block) * kBlockSize], views);
        decodedBlocks += rx->Channels().inSync ? 1 : 0;
        benchmark::DoNotOptimize(r);
        // Wraps from block 255 to 8, leaving out the priming blocks. The audio jumps at that
        // point, and in_sync_fraction shows whether sync was held throughout.
        block = block + 1 == kBlocks ? 8 : block + 1;
    }
    // Counts blocks after which the receiver reported sync, not characters decoded; 1.0 means that
    // the timing describes the synchronised state alone.
    state.counters["in_sync_fraction"] = static_cast<double>(decodedBlocks) / static_cast<double>(state.iterations());
    SetRealTimeFactor(state);
}
BENCHMARK(BM_ReceiveChainInSync);

void BM_ReceiveChainNoSignal(benchmark::State& state) {
    std::vector<std::int16_t> silence(kBlockSize, 0);
    auto rx = std::make_unique<Receiver>();
    BenchViews views;
    for (auto _ : state) benchmark::DoNotOptimize(rx->ProcessSlot(silence.data(), views));
    SetRealTimeFactor(state);
}
BENCHMARK(BM_ReceiveChainNoSignal);

// The enhanced receiver on a clean signal (every element decided, frames
// read and the message combined) and on noise alone (the same work, nothing found).
void BM_EnhancedReceiverSignal(benchmark::State& state) {
    constexpr int kBlocks = 256;
    const auto audio = Signal(kBlocks);
    auto rx = std::make_unique<EnhancedReceiver>();
    BenchViews views;
    constexpr int kPrime = 16;
    for (int b = 0; b < kPrime; ++b) rx->ProcessSlot(&audio[static_cast<std::size_t>(b) * kBlockSize], views);
    // Text is the evidence of decoding here: InsertText must have delivered at least one byte
    // during the 16 priming blocks.
    if (views.textBytes == 0) state.SkipWithError("the enhanced receiver decoded nothing");
    int block = kPrime;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rx->ProcessSlot(&audio[static_cast<std::size_t>(block) * kBlockSize], views));
        block = block + 1 == kBlocks ? kPrime : block + 1;
    }
    SetRealTimeFactor(state);
}
BENCHMARK(BM_EnhancedReceiverSignal);

void BM_EnhancedReceiverNoise(benchmark::State& state) {
    constexpr int kBlocks = 64;
    // The fixed seed gives repeated runs of one build the same noise.
    std::mt19937 engine(7);
    std::normal_distribution<double> gauss(0.0, 3000.0);
    std::vector<std::int16_t> noise(static_cast<std::size_t>(kBlocks) * kBlockSize);
    // Full scale is nearly 11 standard deviations away (32767 / 3000), so the conversion to 16
    // bits practically never meets a value out of range.
    for (auto& s : noise) s = static_cast<std::int16_t>(gauss(engine));
    auto rx = std::make_unique<EnhancedReceiver>();
    BenchViews views;
    int block = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rx->ProcessSlot(&noise[static_cast<std::size_t>(block) * kBlockSize], views));
        block = (block + 1) % kBlocks;
    }
    SetRealTimeFactor(state);
}
BENCHMARK(BM_EnhancedReceiverNoise);

void BM_TransmitFeed(benchmark::State& state) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames("CQ CQ DE QUELLMARK BENCH        ");
    std::array<std::int16_t, kBlockSize> buffer{};
    for (auto _ : state) {
        tx->FillPlaybackBlock(buffer.data());
        benchmark::DoNotOptimize(buffer.data());
    }
    SetRealTimeFactor(state);
}
BENCHMARK(BM_TransmitFeed);

void BM_Fft2048(benchmark::State& state) {
    // Built outside the loop, so the bit-reversal and twiddle tables are not part of the time.
    const FftPlan<kBlockSize> plan(+1);
    std::vector<float> buffer(2 * kBlockSize, 0.25f);
    for (auto _ : state) {
        plan.Run(buffer.data());
        benchmark::DoNotOptimize(buffer.data());
        // Run works in place without scaling, so feeding its output back would make the values
        // grow until they overflow. This refill is inside the timed loop and its cost is included.
        for (auto& v : buffer) v = 0.25f;
    }
}
BENCHMARK(BM_Fft2048);

}  // namespace
}  // namespace quellmark

BENCHMARK_MAIN();
