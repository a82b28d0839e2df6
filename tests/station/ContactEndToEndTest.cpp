#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/OnAir.h"
#include "station/OperatingLoop.h"
#include "station/operating/AdifLog.h"
#include "station/operating/OperatingViews.h"
#include "tests/operating/FakeClock.h"
#include "tests/station/StationRig.h"

namespace quellmark {
namespace {

using fakes::Utc;

class QuietViews final : public OperatingViews {
public:
    void ShowPeriod(const PeriodDisplay&) override {}
    void ShowOnAir(bool) override {}
    void AddPing(const Ping&, std::string_view) override {}
    void WaterfallRowDrawn(UtcTime, bool) override {}
    void ShowInputLevel(const InputLevel&) override {}
    void ShowNotice(std::string_view text) override { notices.emplace_back(text); }
    void ShowMessageRow(const MessageRow& row, bool finished, bool, std::string_view) override {
        if (finished) rows.emplace_back(row.Text());
    }
    std::vector<std::string> notices;
    std::vector<std::string> rows;
};

// One station with its operating loop and its contact, in timed 15-s periods.
struct Operator {
    Operator(const char* call, TxPeriod tx, const fakes::FakeClock& clock) {
        station.StartWithConfig(std::string(call) + " NONE");
        OperatingChoices choices;
        choices.timed = true;
        choices.periodSeconds = 15;
        choices.txPeriod = tx;
        loop = std::make_unique<OperatingLoop>(*station, station.views, shown, clock, log,
                                               station.dir.File("recordings"), choices);
        ContactChoices contactChoices;
        contactChoices.autoSequence = true;
        contactChoices.seventyThreePeriods = 1;
        contact = std::make_unique<ContactSession>(call, contactChoices);
        loop->AttachContact(contact.get());
    }
    ~Operator() { loop.reset(); }
    // As the operator's click on a Tx button does.
    void Send(int message) {
        contact->Choose(message);
        station.views.SelectAll(TextView::Memo4);
        station.views.InsertText(TextView::Memo4, contact->Message(message));
    }

    fakes::StationRig station;
    QuietViews shown;
    StationLog log{station.dir.File("quellmark.log"), [](const std::string&) {}};
    std::unique_ptr<OperatingLoop> loop;
    std::unique_ptr<ContactSession> contact;
};

// What one station plays is what the other hears, block by block.
void Pass(Operator& from, Operator& to) {
    std::vector<std::int16_t> block(kBlockSize, 0);
    if (from.station->Transmitting() && from.station.output.FinishNext()) {
        block.assign(from.station.output.played.end() - kBlockSize, from.station.output.played.end());
    }
    to.station.input.Complete(block);  // refused while it transmits itself: its capture is closed
}

// G4XYZ calls CQ in the 1st periods with PA3ABC typed as the DX call;
// PA3ABC, listening in the 2nd periods, answers the CQ it hears as a
// double-click on it would. From then on both sequencers run the contact.
TEST(ContactEndToEnd, TwoSequencedStationsCompleteAContactAndLogIt) {
    fakes::FakeClock clock(Utc(12, 0, 14.0));
    Operator a("G4XYZ", TxPeriod::First, clock);
    Operator b("PA3ABC", TxPeriod::Second, clock);
    a.contact->SetDxCall("PA3ABC", clock.Now());
    a.Send(6);  // CQ G4XYZ
    a.loop->Button1Click();
    b.loop->Button1Click();
    bool answered = false;
    const Duration block = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kBlockSeconds));
    const UtcTime giveUp = Utc(12, 8, 0.0);
    while (clock.Now() < giveUp && (a.loop->Armed() || b.loop->Armed())) {
        clock.Advance(block);
        Pass(a, b);
        Pass(b, a);
        for (Operator* o : {&a, &b}) {
            o->loop->Tick();
            for (int i = 0; i < 4; ++i) o->station.Tick();
        }
        if (!answered) {
            for (const std::string& row : b.shown.rows) {
                const Answer answer = AnswerFrom(row, "PA3ABC", 0.5, 10, ReportScale{});
                if (row.rfind("CQ ", 0) != 0 || answer.dxCall.empty()) continue;
                b.contact->SetDxCall(answer.dxCall, clock.Now());
                b.contact->SetReportSent(answer.report);
                b.Send(1);
                answered = true;
            }
        }
    }
    ASSERT_TRUE(answered) << "PA3ABC never heard the CQ";
    EXPECT_EQ(a.contact->Tracker().State(), ContactState::Complete) << a.contact->Tracker().Describe();
    EXPECT_EQ(b.contact->Tracker().State(), ContactState::Complete) << b.contact->Tracker().Describe();
    EXPECT_EQ(a.contact->Tracker().ReportReceived(), "28");
    EXPECT_EQ(b.contact->Tracker().ReportReceived(), "26");
    EXPECT_FALSE(a.loop->Armed());  // each stopped by itself after its 73
    EXPECT_FALSE(b.loop->Armed());
    EXPECT_FALSE(a.station->Transmitting());
    EXPECT_FALSE(b.station->Transmitting());

    // Each logs the contact with what it sent and received.
    for (Operator* o : {&a, &b}) {
        const AdifLog adif(o->station.dir.File("quellmark_log.adi"), "0.1.0");
        ASSERT_EQ(adif.Append(o->contact->ToLog(clock.Now()), clock.Now()), "");
        const std::string text = o->station.dir.Read("quellmark_log.adi");
        EXPECT_NE(text.find("<QSO_COMPLETE:1>Y "), std::string::npos) << text;
        EXPECT_NE(text.find("<PROP_MODE:2>MS "), std::string::npos);
    }
    const std::string aLog = a.station.dir.Read("quellmark_log.adi");
    EXPECT_NE(aLog.find("<CALL:6>PA3ABC <"), std::string::npos);
    EXPECT_NE(aLog.find("<RST_SENT:2>26 <RST_RCVD:2>28 "), std::string::npos) << aLog;
    const std::string bLog = b.station.dir.Read("quellmark_log.adi");
    EXPECT_NE(bLog.find("<RST_SENT:2>28 <RST_RCVD:2>26 "), std::string::npos) << bLog;
    EXPECT_NE(a.station.dir.Read("quellmark.log").find("TX-ON by=sequencer"), std::string::npos);
}

}  // namespace
}  // namespace quellmark
