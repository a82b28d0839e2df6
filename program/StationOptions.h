#pragma once
#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "io/radio/PttSettings.h"
#include "io/portaudio/PortAudioDevices.h"
#include "io/serial/SerialPortMap.h"
#include "io/radio/RadioOverrides.h"

namespace quellmark {

// What the command line asks of the station program: which devices it drives
// and the diagnostic hooks that let a script run it unattended.
struct StationOptions {
    bool listDevices = false;
    std::string inputDevice;   // empty: the system's default input device
    std::string outputDevice;  // empty: the system's default output device
    std::string captureFile;   // replayed instead of the sound card's input
    std::string playbackFile;  // recorded instead of the sound card's output
    SerialPortMap ports;       // COM1..COM4 to device files
    std::array<bool, SerialPortMap::kPorts> comGiven{};  // which of them --com named
    RadioOverrides radio;      // PTT method, rig, device rate, Tx level for this run

    // The operating loop, for this run only (not saved): timed periods of
    // this many seconds (0 = off), which period to send in, which receive
    // periods to record; and the station data folder.
    std::optional<int> timedSeconds;
    std::optional<bool> txFirst;
    std::string save;        // none, pinged or all; empty: as saved
    std::string stationDir;  // empty: chosen by the folder rule
    std::string dxCall;      // the contact's partner at start, empty: none
    std::string udp;         // HOST:PORT of the loggers' UDP server for this run, empty: as saved

    // Diagnostics.
    bool printValidated = false;  // the validated-data view on stdout whenever it changes
    double exitAfterSeconds = 0;  // 0: run until the window is closed
    bool reportCapture = false;   // capture figures on stderr at exit
    std::string transmitText;     // typed into the transmit buffer, then "Tx ON"
    std::string screenshotFile;   // the window as a PNG, taken just before --exit-after closes it
    double failAfterSeconds = 0;  // 0: never; else an error escapes the event loop then
};

// How the program goes on after reading its command line.
struct OptionsVerdict {
    bool run = false;    // open the window
    int exitStatus = 0;  // when not running: 0 after --help, 2 for a bad command line
};

constexpr int kBadStartExitStatus = 2;

// Reads the command line into `options`. Help goes to `out`; a bad command
// line is one line on `err`. Devices and files are not looked at here.
OptionsVerdict ParseStationOptions(int argc, const char* const* argv, StationOptions& options, std::ostream& out,
                                   std::ostream& err);

// Checks that a capture file can be replayed: any audio file the replay
// device reads. False with the reason otherwise; `conversion`, when given,
// gets how the file is converted ("" when it is played as it is).
bool CheckCaptureFile(const std::string& path, std::string& reason, std::string* conversion = nullptr);

// Checks what the options name before any window opens: the capture file,
// and each device name against `devices` (PortAudio's list, needed only when
// a name is given). False with a one-line reason for the first problem.
bool CheckStationOptions(const StationOptions& options, const std::vector<AudioDeviceEntry>& devices,
                         std::string& reason, std::string* conversion = nullptr);

}  // namespace quellmark
