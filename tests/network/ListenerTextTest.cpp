/*
 * Checks how a decoded row becomes short text: padding, the word DE and words with gap characters
 * go, and a message sent several times over is kept once.
 */
#include <gtest/gtest.h>

#include "station/network/ListenerText.h"

namespace quellmark::udp {
namespace {

TEST(ListenerText, OneRepetitionOfTheWordsWithoutDeOrGaps) {
    struct Case {
        const char* row;
        const char* text;
    };
    // "26 26" shrinks to one 26, and two equal pairs of calls to one pair. Five words in the
    // pattern A B A B A stay, as no shorter run fills them evenly.
    for (const Case& c : {
             Case{"CQ CQ DE G4XYZ IO91      ", "CQ G4XYZ IO91"},
             Case{"PA3ABC G4XYZ 26 26     ", "PA3ABC G4XYZ 26"},
             Case{"PA3ABC DE G4XYZ R26     ", "PA3ABC G4XYZ R26"},
             Case{"PA3ABC G4XYZ R26 R26", "PA3ABC G4XYZ R26"},
             Case{"RRRR RRRR G4XYZ ", "RRRR G4XYZ"},
             Case{"G4XYZ PA3ABC G4XYZ PA3ABC ", "G4XYZ PA3ABC"},
             Case{"73 G4XYZ", "73 G4XYZ"},
             Case{"PA3ABC G4X________ 26  ", "PA3ABC 26"},
             Case{"________________", ""},
             Case{"", ""},
             Case{"   DE   ", ""},
             Case{"G4XYZ/P PA3ABC 27", "G4XYZ/P PA3ABC 27"},
             Case{"CQ G4XYZ CQ G4XYZ CQ", "CQ G4XYZ CQ G4XYZ CQ"},  // not a whole repetition
         })
        EXPECT_EQ(ListenerText(c.row), c.text) << '"' << c.row << '"';
}

}  // namespace
}  // namespace quellmark::udp
