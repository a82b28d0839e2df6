/*
 * Passes each timer request to the form's timer of that id, which alone holds the running state.
 */
#include "station/window/QtStationTimers.h"

#include <QTimer>

#include "station/window/TForm1.h"

namespace quellmark {

// Starting a timer that already runs restarts its interval.
void QtStationTimers::Start(TimerId timer) { form_.Timer(timer).start(); }

void QtStationTimers::Stop(TimerId timer) { form_.Timer(timer).stop(); }

bool QtStationTimers::Running(TimerId timer) const { return form_.Timer(timer).isActive(); }

}  // namespace quellmark
