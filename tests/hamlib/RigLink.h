#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quellmark::testing_support {

// A local TCP address in place of a rig daemon's: it accepts every
// connection and, with a daemon's port given, passes the bytes both ways
// until told to fall silent, when it holds what comes and answers nothing
// (a rig link that stopped answering); with none, it never answers at all.
class RigLink {
public:
    explicit RigLink(int daemonPort = 0);
    ~RigLink();
    RigLink(const RigLink&) = delete;
    RigLink& operator=(const RigLink&) = delete;

    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
    void SetSilent(bool silent) { silent_ = silent; }

private:
    void Serve();
    void Pump(int client);

    int daemonPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> silent_{false};
    std::atomic<bool> stop_{false};
    std::thread server_;
    std::vector<std::thread> pumps_;
};

}  // namespace quellmark::testing_support
