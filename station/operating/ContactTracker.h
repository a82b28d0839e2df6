#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "station/operating/Clock.h"
#include "station/operating/ContactMessages.h"
#include "station/operating/PeriodMessages.h"

namespace quellmark {

// What the other station's messages have shown so far in a contact.
enum class Evidence : std::uint8_t {
    Calls,        // both calls in one message
    Report,       // a report (26..59) or, in grid style, a grid, after the calls
    RogerReport,  // R and a report (R26), or RR and a grid
    Rogers,       // RRR (or more R), also RR73
    SeventyThree, // 73
    RepeatBoth,   // BBB: both calls needed
    RepeatMine,   // MMM: my call needed
    RepeatYours,  // YYY: your call needed
    RepeatReport, // SSS: your report needed
};
inline constexpr int kEvidenceKinds = 9;
std::string_view EvidenceWord(Evidence evidence);  // "calls", "report", "R report", "RRR", "73", "BBB", ...

struct EvidenceItem {
    bool seen = false;
    UtcTime first{};
    UtcTime last{};
    int pings = 0;         // pings of the messages that showed it
    bool callLess = false; // only ever seen in messages without a call (R2 style)
    bool expectedOnly = false;  // only ever seen in words copied from expected messages, none read on its own
    std::string value;     // the report or grid received, for Report and RogerReport
};

// Where a contact stands, seen from this station.
enum class ContactState : std::uint8_t {
    Idle,      // no partner
    Calling,   // partner known, nothing of this contact heard yet
    Calls,     // both calls copied
    Report,    // and a report
    Roger,     // and a confirmation of ours (R report)
    Complete,  // both calls, a report and a confirmation: a valid contact
    GivenUp,   // the partner works another station, or nothing new for too long
};
std::string_view ContactStateWord(ContactState state);

struct TrackerSettings {
    ContactRegion region = ContactRegion::R1;
    ContactStyle style = ContactStyle::Report;
    bool scheduled = false;
    Duration randomGiveUp = std::chrono::minutes(10);
    Duration scheduledGiveUp = std::chrono::minutes(60);
};

// Follows one contact from the other station's message rows (PeriodMessages):
// each row's whole words are read as evidence with the row's time and pings,
// and the state follows the meteor-scatter procedure: calls, report, R and
// report, rogers, 73. A contact is complete, as the regions define a valid
// one, once both calls, a report and a confirmation (R and the report, or
// RRR) have been copied. Call-less messages (the R2 procedure's R26, RRR,
// 73) count only after both calls of this partner were heard, and are marked.
// Toolkit-free; allocates only when a partner is set.
class ContactTracker {
public:
    explicit ContactTracker(TrackerSettings settings = {}) : settings_(std::move(settings)) {}

    void SetSettings(const TrackerSettings& settings) { settings_ = settings; }
    const TrackerSettings& Settings() const { return settings_; }

    // A new contact with `dxCall` (empty: none), from `now`.
    void Start(std::string_view myCall, std::string_view dxCall, UtcTime now);
    // A message row of the other station's period (finished or growing);
    // true when it was taken as the partner's.
    bool Add(const MessageRow& row);
    // Gives up a contact with no new evidence for the settings' time.
    void Tick(UtcTime now);

    ContactState State() const { return state_; }
    const EvidenceItem& Item(Evidence evidence) const { return items_[static_cast<std::size_t>(evidence)]; }
    const std::string& DxCall() const { return dxCall_; }
    const std::string& ReportReceived() const;
    // The first period with evidence, and when the contact completed.
    UtcTime FirstEvidence() const { return firstEvidence_; }
    UtcTime CompletedAt() const { return completedAt_; }
    // Why the state is what it is, for the operator: "RRR seen 12:34:30 in 2 pings".
    std::string Describe() const;
    // The message (1..6) this station sends next by the procedure, 0 for none.
    int NextMessage() const;
    // ADIF's QSO_COMPLETE: Y, N, or ? while it may still complete.
    std::string_view CompleteFlag() const;

private:
    // `words` are the row's words that show it (views into the row's text).
    void See(Evidence evidence, const MessageRow& row, bool callLess, std::string_view value = {},
             std::initializer_list<std::string_view> words = {});
    void Advance(UtcTime at);

    TrackerSettings settings_;
    std::string myCall_;
    std::string dxCall_;
    ContactState state_ = ContactState::Idle;
    std::array<EvidenceItem, kEvidenceKinds> items_{};
    UtcTime started_{};
    UtcTime lastNew_{};
    UtcTime firstEvidence_{};
    UtcTime completedAt_{};
    std::string givenUpWhy_;
};

}  // namespace quellmark
