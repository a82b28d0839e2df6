#pragma once
#include "io/AudioService.h"

namespace quellmark {

// Keying left to the radio's VOX: nothing is opened and nothing is keyed,
// whatever COM port Set Up names.
class NoPttLines final : public SerialLines {
public:
    bool Open(const char*) override { return true; }
    bool SetLines(bool, bool) override { return true; }
    void Close() override {}
    const char* LastError() const override { return ""; }
    bool KeysThroughComPort() const override { return false; }
};

}  // namespace quellmark
