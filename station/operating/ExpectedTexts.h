#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quellmark {

// The reports a meteor-scatter contact exchanges: 26 to 59 (burst length
// 2 to 5, strength 6 to 9).
inline constexpr int kLowestReport = 26;
inline constexpr int kHighestReport = 59;

// What the other station may send next in a contact with us: the contact
// messages of both regions and both styles from its side (its call for
// %M, ours for %T), with every report from kLowestReport to kHighestReport
// and, when known, its grid. Each text once; none when a call is missing.
std::vector<std::string> ExpectedPartnerTexts(std::string_view myCall, std::string_view dxCall,
                                              std::string_view dxGrid = {});

}  // namespace quellmark
