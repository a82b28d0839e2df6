/*
 * Holds the data of one contact and ties it to a ContactTracker. The setters keep calls, grids,
 * templates and choices, and hand the tracker the ones it works with. RowChanged feeds received
 * rows to the tracker and counts their pings, NextPeriod turns the tracker's state into the
 * message to send, and ToLog takes a snapshot for the log. A new partner call clears the contact,
 * so the partner's grid has to be set after the call.
 */
#include "station/operating/ContactSession.h"

#include <algorithm>

#include "station/operating/ContactWords.h"

namespace quellmark {

Answer AnswerFrom(std::string_view text, std::string_view myCall, double pingSeconds, double pingDb,
                  const ReportScale& scale) {
    Answer answer;
    for (const std::string_view word : WholeWords(text)) {
        if (word == myCall) continue;
        // IsCallWord refuses grids, so a grid standing ahead of the call is not taken for it. The
        // first match wins for both fields.
        if (answer.dxCall.empty() && IsCallWord(word)) answer.dxCall = word;
        else if (answer.dxGrid.empty() && IsGridWord(word, true)) answer.dxGrid = word;
    }
    if (!answer.dxCall.empty()) answer.report = ReportFromPing(pingSeconds, pingDb, scale);
    return answer;
}

ContactSession::ContactSession(std::string myCall, ContactChoices choices)
    : myCall_(std::move(myCall)), choices_(std::move(choices)) {
    // The give-up times keep their defaults. The tracker stays idle until SetDxCall names a
    // partner.
    tracker_.SetSettings({choices_.region, choices_.style, choices_.scheduled});
}

void ContactSession::SetMyCall(std::string_view call, UtcTime now) {
    // Start wipes the tracker's evidence, so setting the same call again must not get that far.
    if (call == myCall_) return;
    myCall_ = call;
    ++revision_;
    tracker_.Start(myCall_, dxCall_, now);
}

void ContactSession::SetDxCall(std::string_view call, UtcTime now) {
    if (call == dxCall_) return;
    dxCall_ = call;
    ++revision_;
    dxGrid_.clear();
    seventyThreesSent_ = 0;
    partnerPings_ = 0;
    longestPing_ = 0;
    lastRowStart_ = {};
    lastRowPings_ = 0;
    tracker_.Start(myCall_, dxCall_, now);
}

void ContactSession::SetProcedure(ContactRegion region, ContactStyle style) {
    choices_.region = region;
    choices_.style = style;
    // This replaces edited templates too, so SetTemplate has to come after it.
    choices_.templates = DefaultTemplates(region, style);
    ++revision_;
    // Starting from the current settings keeps the scheduled flag and the give-up times.
    TrackerSettings settings = tracker_.Settings();
    settings.region = region;
    settings.style = style;
    tracker_.SetSettings(settings);
}

void ContactSession::SetTemplate(int message, std::string_view text) {
    if (message < 1 || message > kContactMessages) return;
    choices_.templates[static_cast<std::size_t>(message - 1)] = text;
    ++revision_;
}

void ContactSession::SetScheduled(bool scheduled) {
    choices_.scheduled = scheduled;
    TrackerSettings settings = tracker_.Settings();
    settings.scheduled = scheduled;
    tracker_.SetSettings(settings);
}

std::string ContactSession::Message(int message) const {
    if (message < 1 || message > kContactMessages) return {};
    return ExpandTemplate(choices_.templates[static_cast<std::size_t>(message - 1)],
                          {myCall_, dxCall_, choices_.reportSent, choices_.myGrid});
}

void ContactSession::RowChanged(const MessageRow& row) {
    if (!tracker_.Add(row)) return;
    // A growing row is told again and again: its pings count once.
    if (row.start != lastRowStart_) {
        lastRowStart_ = row.start;
        lastRowPings_ = 0;
    }
    // Adds the growth alone: a row told with 2 pings and then with 5 adds 2, then 3.
    partnerPings_ += row.pings - lastRowPings_;
    lastRowPings_ = row.pings;
    longestPing_ = std::max(longestPing_, row.longestPingSeconds);
}

SequencerStep ContactSession::NextPeriod() {
    SequencerStep step;
    if (!choices_.autoSequence || dxCall_.empty()) return step;
    if (tracker_.State() == ContactState::GivenUp) {
        step.stop = true;
        step.why = "Auto sequence stopped: " + tracker_.Describe() + ".";
        return step;
    }
    const int next = tracker_.NextMessage();
    if (next == 5) {
        // With seventyThreePeriods at 2, two calls return message 5 and the third one stops. The
        // count rises on the call itself, so call this once per own period.
        if (seventyThreesSent_ >= choices_.seventyThreePeriods) {
            step.stop = true;
            step.why = "Auto sequence stopped: contact with " + dxCall_ + " complete, 73 sent " +
                       std::to_string(seventyThreesSent_) + " times.";
            return step;
        }
        ++seventyThreesSent_;
    }
    // A 0 leaves the earlier choice standing.
    if (next > 0) chosen_ = next;
    step.message = next;
    return step;
}

LoggedContact ContactSession::ToLog(UtcTime now) const {
    LoggedContact contact;
    contact.call = dxCall_;
    contact.grid = dxGrid_;
    contact.myCall = myCall_;
    contact.myGrid = choices_.myGrid;
    contact.rstSent = choices_.reportSent;
    contact.rstRcvd = tracker_.ReportReceived();
    // UtcTime{} stands for a time that was not set.
    contact.start = tracker_.FirstEvidence() == UtcTime{} ? now : tracker_.FirstEvidence();
    contact.end = tracker_.CompletedAt() == UtcTime{} ? now : tracker_.CompletedAt();
    contact.random = !choices_.scheduled;
    contact.pings = partnerPings_;
    contact.longestPingSeconds = longestPing_;
    contact.complete = tracker_.CompleteFlag();
    contact.dialHz = dialHz_;
    return contact;
}

}  // namespace quellmark
