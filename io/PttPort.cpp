#include "io/PttPort.h"

#include <array>

namespace quellmark {

bool IsPttPortName(std::string_view portName) {
    return portName == "COM1" || portName == "COM2" || portName == "COM3" || portName == "COM4";
}

void PttPort::OpenPttPort(std::string_view portName) {
    if (!IsPttPortName(portName)) {
        boxes_.Warning("Cannot open COM Port", kDrimbleCaption);
        return;
    }
    const std::array<char, 5> name{portName[0], portName[1], portName[2], portName[3], '\0'};
    if (!lines_.Open(name.data())) {
        boxes_.Warning("Cannot open COM Port", kDrimbleCaption);
        return;
    }
    lines_.SetLines(false, false);
    PttPortOpen = true;
}

void PttPort::KeyPtt() {
    if (!PttPortOpen) return;
    lines_.SetLines(true, true);
}

void PttPort::ReleasePtt() {
    if (!PttPortOpen) return;
    lines_.SetLines(false, false);
}

void PttPort::ClosePttPort() {
    if (!PttPortOpen) return;
    lines_.SetLines(false, false);
    PttPortOpen = false;
    lines_.Close();
}

}  // namespace quellmark
