#pragma once
#include <string_view>

#include "io/radio/PttSettings.h"

namespace quellmark {

// The option that starts the program as the station's PTT guardian; it is
// for the station itself and is not listed in --help.
inline constexpr std::string_view kPttGuardianOption = "--ptt-guardian";

// A small process started with the station that releases a rig keyed
// through Hamlib (CAT or CM108) when the station dies without saying
// goodbye: a SIGKILL, SIGSEGV or abort ends the station where no handler
// can call Hamlib safely, and the rig would stay keyed. The station tells
// it, through a pipe, every rig setting a line is made for; the pipe's end
// without "bye" is the station's death. Serial lines need no guardian: the
// station opens them with HUPCL, so the kernel drops DTR and RTS at the
// port's last close, however the process ends.
class PttGuardian {
public:
    // Starts the guardian (this program again, with kPttGuardianOption).
    // Without one (it could not be started) the station runs as before.
    PttGuardian();
    // Says goodbye: the station has released what it keyed.
    ~PttGuardian();
    PttGuardian(const PttGuardian&) = delete;
    PttGuardian& operator=(const PttGuardian&) = delete;

    bool Running() const { return pipe_ >= 0; }
    // A line is made for these settings (only CAT and CM108 are kept).
    void Watch(const PttSettings& settings);
    // The clean end: the guardian leaves everything alone. Safe to call
    // more than once.
    void Goodbye();

private:
    int pipe_ = -1;
    int pid_ = -1;
};

// The guardian's own main: reads the station's pipe on standard input and,
// at its end without "bye", releases every rig it was told of.
int RunPttGuardian();

}  // namespace quellmark
