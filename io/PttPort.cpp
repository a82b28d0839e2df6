/*
 * Opening ends with a trial release, and open_ is set only once that succeeds; from then on
 * keying, releasing and closing go through ChangeLines, which reports a refused change.
 */
#include "io/PttPort.h"

namespace quellmark {

void PttPort::OpenPttPort(std::string_view portName) {
    line_.ChoosePort(portName);
    Open();
}

void PttPort::OpenForSetUpChoice(std::string_view portName) {
    line_.ChoosePort(portName);
    if (line_.Wanted()) Open();
}

void PttPort::Open() {
    if (!line_.Open()) {
        faults_.Report(line_.LastError());
        boxes_.Warning(line_.OpenFailure(), kDrimbleCaption);
        return;
    }
    // A line that cannot release PTT cannot be trusted to key or release.
    if (!line_.Key(false)) {
        faults_.Report(line_.LastError());
        line_.Close();
        boxes_.Warning(line_.OpenFailure(), kDrimbleCaption);
        return;
    }
    open_ = true;
}

bool PttPort::ChangeLines(bool keyed) {
    if (!open_) return true;
    if (line_.Key(keyed)) return true;
    faults_.Report(line_.LastError());
    return false;
}

bool PttPort::KeyPtt() { return ChangeLines(true); }

bool PttPort::ReleasePtt() { return ChangeLines(false); }

void PttPort::ClosePttPort() {
    if (!open_) return;
    // The result is dropped on purpose: ChangeLines has reported a refused release, and the line
    // is closed all the same.
    ChangeLines(false);
    open_ = false;
    line_.Close();
}

}  // namespace quellmark
