#include "io/serial/LinuxSerialLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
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
    // HUPCL: the kernel drops DTR and RTS at the port's last close, so a
    // station that dies keyed (a SIGKILL, a crash) leaves it released.
    termios modes{};
    if (tcgetattr(fd, &modes) != 0 || ((modes.c_cflag |= HUPCL), tcsetattr(fd, TCSANOW, &modes) != 0)) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot set %s (%s) to drop its lines on close: %s",
                      portName, path, std::strerror(errno));
        ::close(fd);
        return false;
    }
    fd_ = fd;
    std::snprintf(portName_.data(), portName_.size(), "%s", portName);
    // Opening a serial device raises DTR and RTS; the transmitter must not
    // stay keyed, so both go down at once.
    lines_.Clear(fd_, TIOCM_DTR | TIOCM_RTS);
    lastError_[0] = '\0';
    return true;
}

bool LinuxSerialLines::SetLines(bool dtr, bool rts) {
    if (fd_ < 0) {
        std::snprintf(lastError_.data(), lastError_.size(), "no serial port is open");
        return false;
    }
    const int on = (dtr ? TIOCM_DTR : 0) | (rts ? TIOCM_RTS : 0);
    const int off = (dtr ? 0 : TIOCM_DTR) | (rts ? 0 : TIOCM_RTS);
    // Both requests are made even when the first fails, so that a release
    // lowers whatever line still can be lowered.
    bool changed = true;
    int failure = 0;
    if (on != 0 && !lines_.Set(fd_, on)) {
        changed = false;
        failure = errno;
    }
    if (off != 0 && !lines_.Clear(fd_, off)) {
        if (changed) failure = errno;
        changed = false;
    }
    if (!changed) {
        std::snprintf(lastError_.data(), lastError_.size(), "cannot %s DTR and RTS of %s (%s): %s",
                      on != 0 ? "raise" : "lower", portName_.data(), ports_.PathOf(portName_.data()),
                      std::strerror(failure));
    }
    return changed;
}

void LinuxSerialLines::Close() {
    if (fd_ < 0) return;
    ::close(fd_);  // also drops the lock
    fd_ = -1;
}

}  // namespace quellmark
