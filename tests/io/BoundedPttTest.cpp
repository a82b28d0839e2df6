// A keying line whose calls may hang (a rig that stopped answering) behind
// the bounded line: the caller never waits past the limit, and whatever it
// asked for meanwhile reaches the line once the hung call returns.
#include "io/BoundedPtt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/CallGate.h"

namespace quellmark {
namespace {

using std::chrono::milliseconds;

// Logs its calls; `gate` held makes the next call hang until released.
class HangingLine final : public PttLine {
public:
    // Kept apart from the line, which only refers to it, so a test can still read the calls after
    // the line has been handed over to BoundedPtt or left behind.
    struct Log {
        std::mutex lock;
        std::vector<std::string> calls;
        fakes::CallGate gate;
        void Add(const std::string& call) {
            // The gate comes before the lock and the entry: a hung call shows up in the log only
            // once it is let go, and Calls() can be read while it hangs.
            gate.PassThrough();
            std::lock_guard<std::mutex> guard(lock);
            calls.push_back(call);
        }
        std::vector<std::string> Calls() {
            std::lock_guard<std::mutex> guard(lock);
            return calls;
        }
    };
    explicit HangingLine(Log& log) : log_(log) {}
    bool Open() override {
        log_.Add("open");
        return true;
    }
    bool Key(bool on) override {
        log_.Add(on ? "key" : "release");
        return true;
    }
    void Close() override { log_.Add("close"); }
    std::optional<DialReading> ReadDial() override {
        log_.Add("read");
        return DialReading{144'370'000.0, "USB", std::chrono::steady_clock::now()};
    }
    const char* LastError() const override { return "no error"; }
    std::string_view OpenFailure() const override { return "Cannot key the rig"; }

private:
    Log& log_;
};

class Bounded : public ::testing::Test {
protected:
    // Declared before the line so that it is destroyed after it, as HangingLine holds a reference
    // to it.
    HangingLine::Log log;
    BoundedPtt line{std::make_unique<HangingLine>(log), BoundedPtt::Limits{milliseconds(100), milliseconds(50)}};
};

TEST_F(Bounded, CallsThatAnswerPassStraightThrough) {
    EXPECT_TRUE(line.Open());
    EXPECT_TRUE(line.Key(true));
    EXPECT_TRUE(line.Key(false));
    line.Close();
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"open", "key", "release", "close"}));
}

// The held gate stops the first key inside the line, so the release asked next is refused at once,
// yet it is remembered. When the gate opens, the log gains "key" and then one "release" that no
// further call from the test asked for.
TEST_F(Bounded, AKeyThatHangsFailsWithinItsLimitAndTheLineEndsReleased) {
    ASSERT_TRUE(line.Open());
    log.gate.Hold();
    EXPECT_FALSE(line.Key(true));
    EXPECT_STREQ(line.LastError(), "the rig did not answer within 0.1 s");  // 50 ms, to a tenth
    EXPECT_FALSE(line.Key(false)) << "busy: fails at once";
    EXPECT_NE(std::string(line.LastError()).find("PTT is released as soon as it does"), std::string::npos);
    log.gate.Release();
    // The late release does not run on this thread, so the log is complete, and the next key
    // accepted, only after this wait.
    ASSERT_TRUE(line.WaitUntilFree(milliseconds(5000)));
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"open", "key", "release"}));
    EXPECT_TRUE(line.Key(true)) << "free again";
}

// The caller has already been told that opening failed, so a late success must not leave the line
// open: it is released and closed without being asked.
TEST_F(Bounded, AnOpenThatAnswersTooLateIsReleasedAndClosedAgain) {
    log.gate.Hold();
    EXPECT_FALSE(line.Open());
    EXPECT_EQ(line.OpenFailure(), "Cannot key the rig:\nthe rig did not answer within 0.1 s");
    log.gate.Release();
    ASSERT_TRUE(line.WaitUntilFree(milliseconds(5000)));
    EXPECT_EQ(log.Calls(), (std::vector<std::string>{"open", "release", "close"}));
}

TEST(BoundedPttEnd, ALineStillHungAtTheEndIsReleasedAndClosedWhenItReturns) {
    // Outside the block below, because the thread left behind still writes to the log after the
    // bounded line is gone.
    HangingLine::Log log;
    {
        BoundedPtt line(std::make_unique<HangingLine>(log), BoundedPtt::Limits{milliseconds(100), milliseconds(50)});
        ASSERT_TRUE(line.Open());
        ASSERT_TRUE(line.Key(true));
        log.gate.Hold();
        EXPECT_FALSE(line.Key(false));
    }  // the thread is left behind with the line
    log.gate.Release();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Five calls are awaited: open, key, the hung release, and the release and close that end the
    // line. The checks look only at the last two, so they also hold for four calls, where the hung
    // release is the last one before the close.
    while (log.Calls().size() < 5 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(milliseconds(5));
    }
    const std::vector<std::string> calls = log.Calls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.back(), "close");
    EXPECT_EQ(calls[calls.size() - 2], "release");
}

TEST_F(Bounded, ADialReadingIsAskedOnTheLinesThreadAndNeverStandsInAKeysWay) {
    EXPECT_FALSE(line.ReadDial().has_value()) << "nothing read before the line is open";
    ASSERT_TRUE(line.Open());
    EXPECT_FALSE(line.ReadDial().has_value()) << "answers at once: nothing read yet";
    ASSERT_TRUE(line.WaitUntilFree(milliseconds(5000)));
    // Hands back what the earlier request fetched, since a reading is collected by a later call
    // and not by the one that asked for it.
    const std::optional<DialReading> dial = line.ReadDial();
    ASSERT_TRUE(dial.has_value());
    EXPECT_EQ(dial->hz, 144'370'000.0);
    EXPECT_EQ(dial->mode, "USB");
    // The call above may have started a reading of its own. Waiting for it makes sure the gate
    // holds the reading asked for below.
    ASSERT_TRUE(line.WaitUntilFree(milliseconds(5000)));
    // A reading the rig is slow to answer: a key asked meanwhile waits for it
    // (within its own limit) instead of failing as busy.
    log.gate.Hold();
    line.ReadDial();
    std::thread answer([this] {
        // 20 ms is well inside the key's limit of 50 ms, so the key has time left once the reading
        // returns.
        std::this_thread::sleep_for(milliseconds(20));
        log.gate.Release();
    });
    EXPECT_TRUE(line.Key(true)) << line.LastError();
    answer.join();
    EXPECT_TRUE(line.Key(false));
    const std::vector<std::string> calls = log.Calls();
    // At least open, two readings, key and release. Only the last three are compared, as the
    // number of earlier readings is left open.
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[calls.size() - 3], "read");
    EXPECT_EQ(calls[calls.size() - 2], "key");
    EXPECT_EQ(calls.back(), "release");
    EXPECT_STREQ(line.LastError(), "no error") << "a reading's outcome is not the caller's";
}

}  // namespace
}  // namespace quellmark
