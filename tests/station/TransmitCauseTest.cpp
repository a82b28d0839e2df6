// Every start and stop of a transmission reaches the observer with its
// cause, whichever way it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

// Keeps starts and stops in one list, so the tests check their order as well as their causes.
class CauseLog final : public StationObserver {
public:
    void BlockReceived(const std::int16_t*, const BlockReport&) override {}
    void TransmitStarted(TxCause cause) override { calls.push_back({true, cause}); }
    void TransmitStopped(TxCause cause) override { calls.push_back({false, cause}); }

    struct Call {
        bool started;
        TxCause cause;
        // Lets EXPECT_EQ compare whole lists of calls.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

class TransmitCause : public ::testing::Test {
protected:
    void SetUp() override {
        rig.StartWithConfig("G4XYZ COM1");
        // Attached after the start-up, so the log holds only what the test itself sets off.
        rig->SetObserver(&log);
    }
    // The log is declared after the rig and so destroyed before it; detaching here keeps the
    // station from calling an observer that is gone.
    void TearDown() override { rig->SetObserver(nullptr); }
    fakes::StationRig rig;
    CauseLog log;
};

// The click starts as Operator. The Watchdog press finds Tx OFF on the button and stops, then the
// first Schedule press starts and the second stops.
TEST_F(TransmitCause, TheButtonSwitchesByItsCaptionWithTheCauseGiven) {
    rig->Button1Click();
    rig->PressTxButton(TxCause::Watchdog);
    rig->PressTxButton(TxCause::Schedule);
    EXPECT_EQ(rig.views.button1Caption, "Tx OFF");
    rig->PressTxButton(TxCause::Schedule);
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_EQ(log.calls, (std::vector<CauseLog::Call>{{true, TxCause::Operator},
                                                      {false, TxCause::Watchdog},
                                                      {true, TxCause::Schedule},
                                                      {false, TxCause::Schedule}}));
}

// The start is reported before the keying has succeeded, so a failed one leaves a pair: the start
// with the cause asked for, the stop with KeyingFailure.
TEST_F(TransmitCause, AStartThatCannotKeyEndsAsAKeyingFailure) {
    rig.serial.failLines = true;
    rig->PressTxButton(TxCause::Schedule);
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_EQ(log.calls, (std::vector<CauseLog::Call>{{true, TxCause::Schedule}, {false, TxCause::KeyingFailure}}));
}

TEST_F(TransmitCause, TheRadioSettingsEndATransmissionWithTheirCause) {
    rig->Button1Click();
    rig->WithPttClosed([] {});
    EXPECT_FALSE(rig->Transmitting());
    EXPECT_EQ(rig.views.button1Caption, "Tx ON");
    EXPECT_EQ(log.calls, (std::vector<CauseLog::Call>{{true, TxCause::Operator}, {false, TxCause::RadioSettings}}));
    rig->WithPttClosed([] {});
    EXPECT_EQ(log.calls.size(), 2u) << "nothing to end while receiving";
}

}  // namespace
}  // namespace quellmark
