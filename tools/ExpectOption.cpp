/*
 * Turns the names given with --expect into the texts the other station may send and hands them to
 * the receiver.
 */
#include "tools/ExpectOption.h"

#include <string_view>

#include "rx/BlockReceiver.h"
#include "station/operating/ExpectedTexts.h"

namespace quellmark {

void ExpectFrom(BlockReceiver& receiver, const std::vector<std::string>& expect) {
    // A name left out becomes an empty view, so short or empty lists are never indexed past their
    // end.
    const auto part = [&expect](std::size_t i) { return i < expect.size() ? std::string_view(expect[i]) : std::string_view(); };
    const std::vector<std::string> texts = ExpectedPartnerTexts(part(0), part(1), part(2));
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    receiver.SetExpectedTexts(views);  // the receiver keeps its own copy
}

}  // namespace quellmark
