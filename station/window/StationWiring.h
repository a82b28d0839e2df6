#pragma once
#include <functional>

namespace quellmark {

class Station;
class TForm1;

// Connects the window's controls, menu, timers, key filters and first
// activation to the station's handlers, and the closing of the window to the
// station's shutdown. "Tx ON"/"Tx OFF" runs `onTransmitButton`: the operating
// loop's handler, which arms the schedule or presses the station's button.
void WireStation(TForm1& form, Station& station, std::function<void()> onTransmitButton);

}  // namespace quellmark
