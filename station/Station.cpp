/*
 * Joins the audio devices and the keying line to shared message boxes and one fault report, and
 * releases them when the station ends.
 */
#include "station/Station.h"

#include <filesystem>
#include <utility>

namespace quellmark {

// The devices get boxes_, not the caller's boxes, so what they show passes through the same
// wrapper on which the station calls Hold() and Resume().
Station::Station(OperatorViews& views, StationTimers& timers, MessageBoxes& boxes, FaultReport& faults,
                 Desktop& desktop,
                 AudioInputService& input, AudioOutputService& output, PttLine& ptt,
                 std::string workingDirectory, std::string programDataDirectory, DeviceLimits limits)
    : views_(views),
      timers_(timers),
      boxes_(boxes),
      faults_(faults),
      desktop_(desktop),
      workingDirectory_(std::move(workingDirectory)),
      programDataDirectory_(std::move(programDataDirectory)),
      transmitter_(std::make_unique<Transmitter>()),
      captureRing_(std::make_unique<CaptureRing>()),
      limits_(limits),
      deviceWorker_(limits.operation, limits.open),
      capture_(input, boxes_, faults, deviceWorker_),
      playback_(output, boxes_, faults, deviceWorker_),
      ptt_(ptt, boxes_, faults) {}

// The window may already be gone here, so only the devices are touched.
Station::~Station() { ReleaseDevices(); }

// An absolute name replaces the folder: "/srv/st" with "a.log" gives "/srv/st/a.log", but with
// "/tmp/a.log" just "/tmp/a.log".
std::string Station::PathInWorkingDirectory(std::string_view name) const {
    return (std::filesystem::path(workingDirectory_) / name).string();
}

}  // namespace quellmark
