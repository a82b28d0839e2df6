#pragma once
#include <string>

namespace quellmark {

// The window needs a display. Without one the toolkit ends the process with
// an abort and a message about reinstalling it; the program says instead that
// no display was found and how to run it, and ends with exit status 2.

// The line to print when nothing names a display: no DISPLAY, no
// WAYLAND_DISPLAY and no QT_QPA_PLATFORM. Empty when one of them is set.
std::string MissingDisplayMessage();

// While it lives, a fatal message from the toolkit (its platform plugin could
// not open the display that was named) prints the program's own line and ends
// the process with exit status 2; other messages are printed as usual.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace quellmark
