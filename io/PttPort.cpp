#include "io/PttPort.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "io/serial/ComPortName.h"

namespace quellmark {

void PttPort::OpenPttPort(std::string_view portName) {
    if (!lines_.KeysThroughComPort()) {
        // A rig keyed through Hamlib: the port name plays no part.
        if (!lines_.Open("") || !lines_.SetLines(false, false)) {
            faults_.Report(lines_.LastError());
            lines_.Close();
            boxes_.Warning(lines_.OpenFailure(), kDrimbleCaption);
            return;
        }
        open_ = true;
        return;
    }
    if (ComPortIndex(portName) < 0) {
        std::array<char, 160> detail{};
        std::snprintf(detail.data(), detail.size(),
                      "PTT port \"%.*s\" is not one of COM1 to COM4 (NONE for no keying); no port was opened",
                      static_cast<int>(std::min<std::size_t>(portName.size(), 40)), portName.data());
        faults_.Report(detail.data());
        boxes_.Warning(kCannotOpenComPort, kDrimbleCaption);
        return;
    }
    const std::array<char, 5> name{portName[0], portName[1], portName[2], portName[3], '\0'};
    if (!lines_.Open(name.data())) {
        faults_.Report(lines_.LastError());
        boxes_.Warning(lines_.OpenFailure(), kDrimbleCaption);
        return;
    }
    // A port that cannot lower its lines cannot be trusted to key or release.
    if (!lines_.SetLines(false, false)) {
        faults_.Report(lines_.LastError());
        lines_.Close();
        boxes_.Warning(kCannotOpenComPort, kDrimbleCaption);
        return;
    }
    open_ = true;
}

void PttPort::OpenForSetUpChoice(std::string_view portName) {
    if (lines_.KeysThroughComPort() && portName == "NONE") return;
    OpenPttPort(portName);
}

bool PttPort::ChangeLines(bool keyed) {
    if (!open_) return true;
    if (lines_.SetLines(keyed, keyed)) return true;
    faults_.Report(lines_.LastError());
    return false;
}

bool PttPort::KeyPtt() { return ChangeLines(true); }

bool PttPort::ReleasePtt() { return ChangeLines(false); }

void PttPort::ClosePttPort() {
    if (!open_) return;
    ChangeLines(false);
    open_ = false;
    lines_.Close();
}

}  // namespace quellmark
