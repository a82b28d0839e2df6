#include "io/serial/LinuxSerialLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quellmark {

LinuxSerialLines::LinuxSerialLines(const SerialPortMap& ports, ModemLineControl& lines)
    : ports_(ports), lines_(lines) {}

LinuxSerialLines::~LinuxSerialLines() { Close(); }

bool LinuxSerialLines::Open(const char* portName) {
    Close();
    const char* path = ports_.PathOf(portName);
    if (path == nullptr) {
        std::snprintf(lastError_.data(), lastError_.size(), "\"%s\" is not a serial port name (COM1 to COM4)",
                      portName != nullptr ? portName : "");
        return false;
    }
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot open %s (%s): %s", portName, path,
                      std::strerror(errno));
        return false;
    }
    // TIOCEXCL keeps other (unprivileged) openers out; the lock makes a
    // second holder fail even when it may override TIOCEXCL.
    if (ioctl(fd, TIOCEXCL) != 0) {
        if (errno == ENOTTY) {
            std::snprintf(lastError_.data(), lastError_.size(), "%s (%s) is not a serial device", portName, path);
        } else {
            std::snprintf(lastError_.data(), lastError_.size(), "cannot take %s (%s) exclusively: %s", portName,
                          path, std::strerror(errno));
        }
        ::close(fd);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::snprintf(lastError_.data(), lastError_.size(), "%s (%s) is in use by another program: %s", portName,
                      path, std::strerror(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    // Opening a serial device raises DTR and RTS; the transmitter must not
    // stay keyed, so both go down at once.
    lines_.Clear(fd_, TIOCM_DTR | TIOCM_RTS);
    lastError_[0] = '\0';
    return true;
}

void LinuxSerialLines::SetLines(bool dtr, bool rts) {
    if (fd_ < 0) return;
    const int on = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    const int off = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    if (on != 0) lines_.Set(fd_, on);
    if (off != 0) lines_.Clear(fd_, off);
}

void LinuxSerialLines::Close() {
    if (fd_ < 0) return;
    ::close(fd_);  // also drops the lock
    fd_ = -1;
}

}  // namespace quellmark
