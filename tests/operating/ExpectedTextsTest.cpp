/*
 * Tests the list of texts a partner station may be expected to send, built from the two callsigns
 * and an optional grid locator. Samples of wanted and unwanted texts are looked up in the list, as
 * its full contents are not spelled out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "station/operating/ExpectedTexts.h"

namespace quellmark {
namespace {

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(ExpectedTexts, AreThePartnersMessagesOfBothRegionsWithEveryReport) {
    // The first call goes in as lower case, yet the texts looked up below hold it in capitals.
    const std::vector<std::string> texts = ExpectedPartnerTexts("pa3abc", "G4XYZ");
    for (const char* text : {"PA3ABC G4XYZ", "PA3ABC G4XYZ 26 26", "PA3ABC G4XYZ R59 R59", "RRRR RRRR G4XYZ",
                             "73 G4XYZ", "CQ G4XYZ", "PA3ABC G4XYZ 37", "R26", "R59", "RRR", "73"})
        EXPECT_TRUE(Has(texts, text)) << text;
    for (const char* text : {"G4XYZ PA3ABC", "PA3ABC G4XYZ 25 25", "PA3ABC G4XYZ 60", "CQ PA3ABC", "RR "})
        EXPECT_FALSE(Has(texts, text)) << text;
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << "each text once";
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.find("RR ") == 0; }))
        << "no grid messages without the grid";
}

TEST(ExpectedTexts, TakeTheGridWhenKnownAndNothingWithoutBothCalls) {
    // Six characters of locator go in, but the messages carry the first four, IO91.
    const std::vector<std::string> texts = ExpectedPartnerTexts("PA3ABC", "G4XYZ", "IO91wm");
    for (const char* text : {"PA3ABC G4XYZ IO91", "PA3ABC G4XYZ RR IO91", "RR IO91", "PA3ABC G4XYZ 26 26"})
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_TRUE(ExpectedPartnerTexts("", "G4XYZ").empty());
    EXPECT_TRUE(ExpectedPartnerTexts("PA3ABC", "").empty());
}

}  // namespace
}  // namespace quellmark
