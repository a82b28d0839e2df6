#pragma once

namespace quellmark {

class Station;
class TForm1;

// Connects the window's controls, menu, timers, key filters and first
// activation to the station's handlers, and the closing of the window to the
// station's shutdown.
void WireStation(TForm1& form, Station& station);

}  // namespace quellmark
