#include "io/DeviceWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <thread>

#include "tests/support/CallGate.h"

namespace quellmark {
namespace {

// An operation that waits at a gate, as a call into a sound server that
// stopped answering waits, and counts how often it ran and was undone.
struct GatedCall {
    fakes::CallGate gate;
    std::atomic<int> runs{0};
    std::atomic<int> undos{0};
    static void Run(void* self) {
        auto* call = static_cast<GatedCall*>(self);
        call->gate.PassThrough();
        ++call->runs;
    }
    static void Undo(void* self) { ++static_cast<GatedCall*>(self)->undos; }
    DeviceWorker::Operation Operation() { return {&GatedCall::Run, &GatedCall::Undo, this}; }
};

TEST(DeviceWorker, AnOperationThatReturnsIsWaitedForAndNotUndone) {
    GatedCall call;
    DeviceWorker worker(std::chrono::milliseconds(5000));
    EXPECT_TRUE(worker.Run(call.Operation(), worker.Limit()));
    EXPECT_EQ(call.runs.load(), 1);
    EXPECT_EQ(call.undos.load(), 0);
    EXPECT_FALSE(worker.Stuck());
}

TEST(DeviceWorker, AnOperationThatOverrunsIsLeftBehindAndUndoneWhenItReturns) {
    GatedCall call;
    GatedCall next;
    DeviceWorker worker(std::chrono::milliseconds(20));
    call.gate.Hold();
    EXPECT_FALSE(worker.Run(call.Operation(), worker.Limit()));
    EXPECT_TRUE(worker.Stuck());
    EXPECT_FALSE(worker.Run(next.Operation(), worker.Limit())) << "refused while the first is still inside";
    EXPECT_FALSE(worker.WaitUntilFree(std::chrono::milliseconds(20)));
    call.gate.Release();
    ASSERT_TRUE(worker.WaitUntilFree(std::chrono::milliseconds(5000)));
    EXPECT_EQ(call.runs.load(), 1);
    EXPECT_EQ(call.undos.load(), 1);
    EXPECT_EQ(next.runs.load(), 0);
    EXPECT_TRUE(worker.Run(next.Operation(), worker.Limit()));
    EXPECT_EQ(next.runs.load(), 1);
}

TEST(DeviceWorker, DestroyingItWhileAnOperationIsStuckDoesNotWait) {
    auto call = std::make_unique<GatedCall>();
    call->gate.Hold();
    {
        DeviceWorker worker(std::chrono::milliseconds(20));
        EXPECT_FALSE(worker.Run(call->Operation(), worker.Limit()));
    }  // returns although the operation is still inside
    call->gate.Release();
    // The thread left behind finishes by itself; give it the chance before
    // the call it runs goes away.
    for (int i = 0; i < 5000 && call->undos.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(call->undos.load(), 1);
}

}  // namespace
}  // namespace quellmark
