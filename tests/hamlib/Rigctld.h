#pragma once
#include <string>

namespace quellmark::testing_support {

// Hamlib's rig daemon with its dummy rig (`rigctld -m 1 -P RIG`) on a free
// local port, started for one test and stopped with it; and a second client
// that asks it whether PTT is on, as a station operator's other program
// would.
class Rigctld {
public:
    Rigctld();
    ~Rigctld();
    Rigctld(const Rigctld&) = delete;
    Rigctld& operator=(const Rigctld&) = delete;

    // Started and accepting connections (it is given 20 s, for a busy machine).
    bool Running() const { return pid_ > 0 && accepting_; }
    std::string Address() const { return "localhost:" + std::to_string(port_); }
    int Port() const { return port_; }
    // 1 keyed, 0 released, -1 when the daemon does not answer.
    int Ptt() const;
    // Sets the dummy rig's dial, as the operator turning its knob would.
    bool SetDial(double hz, const char* mode) const;

    // A local port with nothing listening on it.
    static int FreePort();

private:
    void Start();

    int port_ = 0;
    int pid_ = -1;
    bool accepting_ = false;
};

}  // namespace quellmark::testing_support
