#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "io/portaudio/CaptureQueue.h"
#include "tests/devices/CollectingSink.h"

namespace quellmark {
namespace {

using testing::BufferSet;

// Hands every completed buffer back from another thread, as the station's
// hand-off tick does while the audio thread keeps filling.
class HandBackSink : public AudioCompletionSink {
public:
    void BufferDone(const AudioBufferHeader& header) override {
        std::lock_guard<std::mutex> guard(lock_);
        waiting_.push_back(header.userValue);
        order_.push_back(header.userValue);
        delivered_ += header.lengthBytes / 2;
    }
    std::vector<std::uint32_t> TakeWaiting() {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<std::uint32_t> taken;
        taken.swap(waiting_);
        return taken;
    }
    std::vector<std::uint32_t> Order() {
        std::lock_guard<std::mutex> guard(lock_);
        return order_;
    }
    std::uint64_t Delivered() {
        std::lock_guard<std::mutex> guard(lock_);
        return delivered_;
    }

private:
    std::mutex lock_;
    std::vector<std::uint32_t> waiting_;
    std::vector<std::uint32_t> order_;
    std::uint64_t delivered_ = 0;
};

TEST(CaptureQueueThreads, EverySampleIsEitherDeliveredOrCountedAsDropped) {
    constexpr std::uint32_t kBlock = 512;
    constexpr unsigned long kChunk = 97;
    constexpr int kChunks = 4000;
    BufferSet buffers(8, kBlock);
    CaptureQueue queue;
    HandBackSink sink;
    for (auto& header : buffers.headers) queue.Queue(header);

    std::atomic<bool> finished{false};
    std::thread audio([&] {
        std::vector<std::int16_t> chunk(kChunk, 7);
        for (int i = 0; i < kChunks; ++i) queue.Fill(chunk.data(), kChunk, &sink);
        finished = true;
    });
    std::vector<std::uint32_t> handedBack;
    while (!finished) {
        for (const std::uint32_t n : sink.TakeWaiting()) {
            queue.Queue(buffers.headers[n]);
            handedBack.push_back(n);
        }
        std::this_thread::yield();
    }
    audio.join();
    for (const std::uint32_t n : sink.TakeWaiting()) handedBack.push_back(n);

    // The partly filled head buffer holds the rest.
    const std::uint64_t fed = static_cast<std::uint64_t>(kChunk) * kChunks;
    const std::uint64_t accounted = sink.Delivered() + queue.DroppedSamples();
    EXPECT_LE(accounted, fed);
    EXPECT_GT(accounted + kBlock, fed);
    // Buffers come back in the order they were queued: the first eight in
    // turn, then in the order they were handed back.
    const auto order = sink.Order();
    ASSERT_GE(order.size(), 8u);
    for (std::uint32_t i = 0; i < 8; ++i) EXPECT_EQ(order[i], i);
    for (std::size_t i = 8; i < order.size(); ++i) ASSERT_EQ(order[i], handedBack[i - 8]) << "completion " << i;
}

}  // namespace
}  // namespace quellmark
