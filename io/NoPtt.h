#pragma once
#include "io/PttLine.h"

namespace quellmark {

// Keying left to the radio's VOX: nothing is opened and nothing is keyed,
// whatever COM port Set Up names.
class NoPtt final : public PttLine {
public:
    bool Open() override { return true; }
    bool Key(bool) override { return true; }
    void Close() override {}
    const char* LastError() const override { return ""; }
    std::string_view OpenFailure() const override { return ""; }
};

}  // namespace quellmark
