/*
 * Turns the partner's message rows into a table of evidence and derives the contact's state from
 * it. Start clears the table; Add splits a row into words, decides whether the row belongs to this
 * contact, records what it shows through See and lets Advance work out the state. Tick ends a
 * contact that brings nothing new. NextMessage, Describe and ReportReceived read the table and
 * change nothing. Once given up, a contact ignores rows and time until the next Start.
 */
#include "station/operating/ContactTracker.h"

#include "station/operating/ContactWords.h"
#include "station/operating/UtcText.h"

namespace quellmark {

namespace {

// With atLeast 3, RRR and RRRR pass and RR does not.
bool AllOf(std::string_view word, char c, std::size_t atLeast) {
    if (word.size() < atLeast) return false;
    for (char w : word) {
        if (w != c) return false;
    }
    return true;
}

}  // namespace

std::string_view EvidenceWord(Evidence evidence) {
    switch (evidence) {
        case Evidence::Calls: return "calls";
        case Evidence::Report: return "report";
        case Evidence::RogerReport: return "R report";
        case Evidence::Rogers: return "RRR";
        case Evidence::SeventyThree: return "73";
        case Evidence::RepeatBoth: return "BBB";
        case Evidence::RepeatMine: return "MMM";
        case Evidence::RepeatYours: return "YYY";
        case Evidence::RepeatReport: return "SSS";
    }
    return "?";
}

std::string_view ContactStateWord(ContactState state) {
    switch (state) {
        case ContactState::Idle: return "no contact";
        case ContactState::Calling: return "calling";
        case ContactState::Calls: return "calls";
        case ContactState::Report: return "report";
        case ContactState::Roger: return "roger";
        case ContactState::Complete: return "complete";
        case ContactState::GivenUp: return "given up";
    }
    return "?";
}

// Settings survive a restart, evidence does not. The give-up time runs from now, as lastNew_
// begins there. With either call empty the state is Idle, in which Add and Tick do nothing.
void ContactTracker::Start(std::string_view myCall, std::string_view dxCall, UtcTime now) {
    myCall_ = myCall;
    dxCall_ = dxCall;
    items_ = {};
    started_ = lastNew_ = now;
    firstEvidence_ = completedAt_ = {};
    givenUpWhy_.clear();
    state_ = dxCall_.empty() || myCall_.empty() ? ContactState::Idle : ContactState::Calling;
}

namespace {

// Whether a word of the row's text lies in a slot that rests on copies of
// expected messages only.
bool OnExpectedCopies(const MessageRow& row, std::string_view word) {
    const char* line = row.line.data();
    // Slots are found by the word's address inside row.line. A word from elsewhere has no position
    // there, so the row as a whole is judged instead.
    if (word.empty() || word.data() < line || word.data() + word.size() > line + row.line.size())
        return ExpectedOnlySlots(row) > 0;
    const auto first = static_cast<std::size_t>(word.data() - line) / kPayloadLength;
    // The last character's own index is used, so a word that ends exactly at a slot's edge does
    // not touch the next slot. A word may span several slots, and one expected-only slot among
    // them is enough.
    const auto last = static_cast<std::size_t>(word.data() + word.size() - 1 - line) / kPayloadLength;
    for (std::size_t s = first; s <= last; ++s)
        if (row.expectedOnly[s]) return true;
    return false;
}

}  // namespace

// Records one sighting. The first sets the time the evidence was new; later ones move `last`, add
// pings and replace the value when they bring one. The callLess and expectedOnly marks can be
// cleared by a later, better sighting but are not set again before the next Start.
void ContactTracker::See(Evidence evidence, const MessageRow& row, bool callLess, std::string_view value,
                         std::initializer_list<std::string_view> words) {
    EvidenceItem& item = items_[static_cast<std::size_t>(evidence)];
    bool copied = false;
    for (std::string_view w : words) copied = copied || OnExpectedCopies(row, w);
    if (!item.seen) {
        item.seen = true;
        item.first = row.start;
        item.callLess = callLess;
        item.expectedOnly = copied;
        // Moved by a first sighting alone: a partner who repeats the same message does not put off
        // the give-up time.
        lastNew_ = row.start;
        if (firstEvidence_ == UtcTime{}) firstEvidence_ = row.start;
    }
    // A growing row is told again: its pings are counted once, at their most.
    if (item.last != row.start) item.pings += row.pings;
    else if (row.pings > 0) item.pings = std::max(item.pings, row.pings);
    // Has to follow the comparison above, which takes an equal start as the same row told again.
    item.last = row.start;
    if (!callLess) item.callLess = false;
    if (!copied) item.expectedOnly = false;
    if (!value.empty()) item.value = value;
}

bool ContactTracker::Add(const MessageRow& row) {
    // A complete contact still takes rows, since a later RRR, 73 or repeat request changes what
    // NextMessage answers.
    if (state_ == ContactState::Idle || state_ == ContactState::GivenUp) return false;
    const Words words = WholeWords(row.Text());
    bool mine = false, theirs = false;
    std::string_view otherCall;
    for (std::string_view w : words) {
        if (w == myCall_) mine = true;
        else if (w == dxCall_) theirs = true;
        else if (IsCallWord(w) && otherCall.empty()) otherCall = w;
    }
    // The partner's call beside a third station's, without ours, means the partner is working
    // someone else.
    if (theirs && !mine && !otherCall.empty()) {
        state_ = ContactState::GivenUp;
        givenUpWhy_ = dxCall_ + " heard calling " + std::string(otherCall) + " " +
                      std::string(FormatUtcClock(row.start).View());
        return false;
    }
    const bool calls = mine && theirs;
    // Without both calls a row is the partner's when it names the partner
    // alone, or names no call at all once both calls of this contact were
    // heard (R2's call-less messages). Our call without the partner's (a
    // tail-ender, a misread) or another station's call counts for nothing.
    const bool callLess = !mine && !theirs;
    const bool partnerAlone = theirs && !mine && otherCall.empty();
    const bool callLessAfterCalls = callLess && otherCall.empty() && Item(Evidence::Calls).seen;
    if (!calls && !partnerAlone && !callLessAfterCalls) return false;
    // See needs views into the row's own text to find the slots, so myCall_ and dxCall_ themselves
    // would not do.
    std::string_view myWord, theirWord;
    for (std::string_view w : words) {
        if (w == myCall_ && myWord.empty()) myWord = w;
        if (w == dxCall_ && theirWord.empty()) theirWord = w;
    }
    if (calls) See(Evidence::Calls, row, false, {}, {myWord, theirWord});
    const bool gridStyle = settings_.style == ContactStyle::Grid;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        // A bare report or grid counts only in a row with both calls. The rogered forms below need
        // no calls in their own row.
        if (calls && (gridStyle ? IsGridWord(w) : IsReportWord(w)) && w != dxCall_)
            See(Evidence::Report, row, false, w, {w});
        // R26 is stored as 26, so its value compares with that of a plain report.
        if (w.size() == 3 && w[0] == 'R' && IsReportWord(w.substr(1)))
            See(Evidence::RogerReport, row, callLess, w.substr(1), {w});
        if (gridStyle && w == "RR" && i + 1 < words.size() && IsGridWord(words[i + 1])) {
            See(Evidence::RogerReport, row, callLess, words[i + 1], {w, words[i + 1]});
        }
        // RR73 is evidence of two kinds, rogers here and 73 in the next test.
        if (AllOf(w, 'R', 3) || w == "RR73") See(Evidence::Rogers, row, callLess, {}, {w});
        if (w == "73" || w == "RR73") See(Evidence::SeventyThree, row, callLess, {}, {w});
        if (AllOf(w, 'B', 3)) See(Evidence::RepeatBoth, row, callLess, {}, {w});
        if (AllOf(w, 'M', 3)) See(Evidence::RepeatMine, row, callLess, {}, {w});
        if (AllOf(w, 'Y', 3)) See(Evidence::RepeatYours, row, callLess, {}, {w});
        if (AllOf(w, 'S', 3)) See(Evidence::RepeatReport, row, callLess, {}, {w});
    }
    // Runs once the whole row is read. Both calls and R26 in a single row thus lead from Calling
    // straight to Complete, with no state between.
    Advance(row.start);
    return true;
}

// Works the state out afresh from the table, where later matches override earlier ones.
// RogerReport counts both as the report and as the confirmation; RRR without a report gives Roger,
// and a report heard afterwards completes the contact. Evidence stored before both calls were
// heard leaves the state at Calling.
void ContactTracker::Advance(UtcTime at) {
    const bool calls = Item(Evidence::Calls).seen;
    const bool report = Item(Evidence::Report).seen || Item(Evidence::RogerReport).seen;
    const bool confirmed = Item(Evidence::RogerReport).seen || Item(Evidence::Rogers).seen;
    ContactState next = ContactState::Calling;
    if (calls) next = ContactState::Calls;
    if (calls && report) next = ContactState::Report;
    if (calls && !report && Item(Evidence::Rogers).seen) next = ContactState::Roger;
    if (calls && report && confirmed) next = ContactState::Complete;
    // Later rows of a complete contact must not move its end time.
    if (next == ContactState::Complete && state_ != ContactState::Complete) completedAt_ = at;
    state_ = next;
}

void ContactTracker::Tick(UtcTime now) {
    if (state_ == ContactState::Idle || state_ == ContactState::GivenUp || state_ == ContactState::Complete) return;
    const Duration limit = settings_.scheduled ? settings_.scheduledGiveUp : settings_.randomGiveUp;
    // The limit itself is enough: with 10 minutes, a Tick exactly 10 minutes after the last new
    // evidence gives up.
    if (now - lastNew_ < limit) return;
    state_ = ContactState::GivenUp;
    givenUpWhy_ = "nothing new from " + dxCall_ + " for " +
                  std::to_string(std::chrono::duration_cast<std::chrono::minutes>(limit).count()) + " minutes";
}

// The rogered report wins over the plain one. The result is empty when neither was seen, and the
// reference follows later rows and Start.
const std::string& ContactTracker::ReportReceived() const {
    const EvidenceItem& roger = Item(Evidence::RogerReport);
    return roger.seen ? roger.value : Item(Evidence::Report).value;
}

std::string ContactTracker::Describe() const {
    if (state_ == ContactState::Idle) return "no contact";
    if (state_ == ContactState::GivenUp) return "given up: " + givenUpWhy_;
    if (state_ == ContactState::Calling) {
        return "calling " + dxCall_ + " since " + std::string(FormatUtcClock(started_).View());
    }
    // The newest evidence tells why the contact stands where it does.
    const EvidenceItem* newest = nullptr;
    Evidence which = Evidence::Calls;
    for (int i = 0; i < kEvidenceKinds; ++i) {
        const EvidenceItem& item = items_[static_cast<std::size_t>(i)];
        // On equal times the later kind in the enum wins: calls and R26 first seen in one row are
        // described by the R report.
        if (item.seen && (newest == nullptr || item.first >= newest->first)) {
            newest = &item;
            which = static_cast<Evidence>(i);
        }
    }
    std::string text = std::string(ContactStateWord(state_)) + ": " + std::string(EvidenceWord(which));
    // Not null here: Advance leaves Calling only when Calls has been seen.
    if (!newest->value.empty()) text += " " + newest->value;
    text += " seen " + std::string(FormatUtcClock(newest->first).View()) + " in " + std::to_string(newest->pings) +
            (newest->pings == 1 ? " ping" : " pings");
    if (newest->callLess) text += " (without calls)";
    if (newest->expectedOnly) text += " (expected copies only)";
    return text;
}

int ContactTracker::NextMessage() const {
    // A repeat request newer than everything else is answered first.
    const auto newer = [this](Evidence request) {
        const EvidenceItem& r = Item(request);
        if (!r.seen) return false;
        // Relies on the enum's order, with the repeat requests from RepeatBoth on. SSS at 12:00:30
        // is dropped once RRR comes at 12:01:30, while evidence from the same row as the request
        // does not cancel it.
        for (int i = 0; i < static_cast<int>(Evidence::RepeatBoth); ++i) {
            const EvidenceItem& item = items_[static_cast<std::size_t>(i)];
            if (item.seen && item.last > r.last) return false;
        }
        return true;
    };
    if (newer(Evidence::RepeatBoth) || newer(Evidence::RepeatMine) || newer(Evidence::RepeatYours)) return 1;
    if (newer(Evidence::RepeatReport)) return 2;
    switch (state_) {
        case ContactState::Calls: return 2;
        case ContactState::Report: return 3;
        case ContactState::Roger: return 3;
        case ContactState::Complete:
            // After R26 alone the partner still needs our rogers, message 4. Once RRR or 73 is
            // heard, message 5 follows.
            return Item(Evidence::Rogers).seen || Item(Evidence::SeventyThree).seen ? 5 : 4;
        default: return 0;
    }
}

std::string_view ContactTracker::CompleteFlag() const {
    if (state_ == ContactState::Complete) return "Y";
    if (state_ == ContactState::GivenUp) return "N";
    return "?";
}

}  // namespace quellmark
