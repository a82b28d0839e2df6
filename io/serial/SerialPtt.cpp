/*
 * Passes the chosen port on to the serial lines only when its name is COM1 to COM4.
 */
#include "io/serial/SerialPtt.h"

#include <algorithm>
#include <cstdio>

#include "io/serial/ComPortName.h"

namespace quellmark {

// "NONE" is refused here too; Wanted tells it apart.
PttRefusal SerialPtt::Refusal() const {
    return ComPortIndex(port_) < 0 ? PttRefusal::NotAComPort : PttRefusal::None;
}

bool SerialPtt::Open() {
    // Set afresh on each call, as LastError picks its text by it.
    refused_ = Refusal() != PttRefusal::None;
    if (refused_) {
        std::snprintf(refusal_.data(), refusal_.size(),
                      "PTT port \"%.*s\" is not one of COM1 to COM4 (NONE for no keying); no port was opened",
                      static_cast<int>(std::min<std::size_t>(port_.size(), 40)), port_.data());
        return false;
    }
    return lines_.Open(port_.c_str());
}

}  // namespace quellmark
