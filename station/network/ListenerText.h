#pragma once
#include <string>
#include <string_view>

namespace quellmark::udp {

// A period's message row as the loggers and maps read a decode: one
// repetition of each word, in order, without "DE", and without the words a
// gap (an unfilled slot) cuts into. A message sent as "CQ CQ DE G4XYZ IO91"
// reads "CQ G4XYZ IO91", "PA3ABC G4XYZ 26 26" reads "PA3ABC G4XYZ 26", and a
// text repeated whole ("G4XYZ PA3ABC G4XYZ PA3ABC") reads once. Listeners
// take the first word after "CQ" or the first two words as the calls and the
// last grid-like word as the grid.
std::string ListenerText(std::string_view row, char gap = '_');

}  // namespace quellmark::udp
