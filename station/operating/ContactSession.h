#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "station/operating/AdifRecord.h"
#include "station/operating/Clock.h"
#include "station/operating/ContactMessages.h"
#include "station/operating/ContactReport.h"
#include "station/operating/ContactTracker.h"
#include "station/operating/PeriodMessages.h"

namespace quellmark {

// The operator's contact choices, kept in the settings.
struct ContactChoices {
    std::string myGrid;
    std::string reportSent = "26";
    ContactRegion region = ContactRegion::R1;
    ContactStyle style = ContactStyle::Report;
    ContactTemplates templates = DefaultTemplates(ContactRegion::R1, ContactStyle::Report);
    bool autoSequence = false;
    int seventyThreePeriods = 2;  // 73 periods the sequencer sends before it stops
    bool autoLog = false;         // log a completed contact without asking
    bool scheduled = false;       // a sked, not a random contact
    ReportScale reportScale;
};

// What a double-click on a heard message or ping gives the contact: the
// other station's call, its grid when the text holds one, and the report
// from the ping.
struct Answer {
    std::string dxCall;  // empty: the text holds no call other than ours
    std::string dxGrid;
    std::string report;
};
Answer AnswerFrom(std::string_view text, std::string_view myCall, double pingSeconds, double pingDb,
                  const ReportScale& scale);

// What the sequencer does at the start of an own period.
struct SequencerStep {
    int message = 0;    // 1..6: send this one; 0: the buffer as it is
    bool stop = false;  // disarm instead of sending
    std::string why;    // for the operator and the log
};

// One contact at a time, as the contact panel shows it: the other station,
// the generated messages Tx1..Tx6, which one is chosen, the tracker that
// follows the exchange, and the sequencer that picks the next message from
// the evidence when it is on. The sequencer never starts a contact by
// itself: with nothing of the partner heard it keeps the operator's choice.
// Toolkit-free.
class ContactSession {
public:
    ContactSession(std::string myCall, ContactChoices choices);

    // The own call (read from the station's setup, which may change it).
    void SetMyCall(std::string_view call, UtcTime now);
    // A new partner (empty: none) starts a new contact.
    void SetDxCall(std::string_view call, UtcTime now);
    void SetDxGrid(std::string_view grid) { dxGrid_ = grid; }
    void SetMyGrid(std::string_view grid) {
        choices_.myGrid = grid;
        ++revision_;
    }
    void SetReportSent(std::string_view report) {
        choices_.reportSent = report;
        ++revision_;
    }
    // Region and style bring their own templates.
    void SetProcedure(ContactRegion region, ContactStyle style);
    void SetTemplate(int message, std::string_view text);
    void SetAutoSequence(bool on) { choices_.autoSequence = on; }
    void SetScheduled(bool scheduled);
    // The rig's dial as last read back (for the log's band and frequency).
    void SetDialHz(double hz) { dialHz_ = hz; }

    const ContactChoices& Choices() const { return choices_; }
    const std::string& MyCall() const { return myCall_; }
    const std::string& DxCall() const { return dxCall_; }
    const std::string& DxGrid() const { return dxGrid_; }

    // Counts the changes of what the messages are made of (calls, grid,
    // report, procedure, templates), for a view that shows them.
    unsigned Revision() const { return revision_; }
    // Message 1..6 with the fields filled in, and its cost on air.
    std::string Message(int message) const;
    MessageCost Cost(int message) const { return CostOfMessage(Message(message)); }
    int Chosen() const { return chosen_; }
    void Choose(int message) { chosen_ = message; }

    // The other station's message rows and the passing time.
    void RowChanged(const MessageRow& row);
    void Tick(UtcTime now) { tracker_.Tick(now); }
    const ContactTracker& Tracker() const { return tracker_; }
    // The partner's pings that carried messages of this contact, and the
    // longest of them (for the log).
    int PartnerPings() const { return partnerPings_; }
    double LongestPingSeconds() const { return longestPing_; }

    // At the start of an own period with the sequencer on.
    SequencerStep NextPeriod();

    // The contact as it would be logged now: start at the first evidence and
    // end at completion (now, for a contact that has neither).
    LoggedContact ToLog(UtcTime now) const;

private:
    std::string myCall_;
    ContactChoices choices_;
    std::string dxCall_;
    std::string dxGrid_;
    int chosen_ = 0;
    ContactTracker tracker_;
    int seventyThreesSent_ = 0;
    int partnerPings_ = 0;
    double longestPing_ = 0;
    UtcTime lastRowStart_{};
    int lastRowPings_ = 0;
    std::optional<double> dialHz_;
    unsigned revision_ = 0;
};

}  // namespace quellmark
