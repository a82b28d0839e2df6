#pragma once

namespace quellmark {

struct StationOptions;
class TForm1;
class QtMessageBoxes;

// The diagnostic options of the command line, for running the station from
// scripts: printing the validated-data view as it changes, pasting a text and
// pressing "Tx ON" once start-up has run, and closing the window after a
// time, even while a message box waits (it is closed and no further box
// waits). Call after the window is wired to the station.
void InstallDiagnosticHooks(const StationOptions& options, TForm1& form, QtMessageBoxes& boxes);

}  // namespace quellmark
