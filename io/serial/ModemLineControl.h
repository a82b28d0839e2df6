#pragma once

namespace quellmark {

// The two modem-line requests the PTT port makes of the kernel, behind a
// seam so that tests can watch which lines change. `bits` are TIOCM_* bits.
class ModemLineControl {
public:
    virtual ~ModemLineControl() = default;
    virtual bool Clear(int fd, int bits) = 0;  // TIOCMBIC
    virtual bool Set(int fd, int bits) = 0;    // TIOCMBIS
};

// The real requests.
class IoctlModemLines final : public ModemLineControl {
public:
    bool Clear(int fd, int bits) override;
    bool Set(int fd, int bits) override;
};

}  // namespace quellmark
