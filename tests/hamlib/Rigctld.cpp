/*
 * Starts a rigctld process on a free loopback port, waits until the daemon proves to be its own,
 * and then talks to it as a Hamlib network client. Construction repeats Start with a new port only
 * while no child is held; a child that runs but never answers is kept and not retried. Each dial
 * or PTT request opens its own connection and closes it again.
 */
#include "tests/hamlib/Rigctld.h"

#include <arpa/inet.h>
#include <hamlib/rig.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "io/hamlib/HamlibLocale.h"

extern char** environ;

namespace quellmark::testing_support {
namespace {

bool Accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

// Binding to port 0 makes the kernel pick a port, which getsockname reads back. The socket is
// closed before returning so that the daemon can bind the number. A failure of either call gives
// 0.
int Rigctld::FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}

Rigctld::Rigctld() {
    // A port found free may be taken before rigctld binds it, and rigctld
    // then ends at once: another port is tried.
    for (int attempt = 0; attempt < 5 && !accepting_ && pid_ <= 0; ++attempt) Start();
}

void Rigctld::Start() {
    port_ = FreePort();
    const std::string port = std::to_string(port_);
    std::vector<const char*> argv{"rigctld", "-m", "1", "-P", "RIG", "-T", "127.0.0.1", "-t", port.c_str(), nullptr};
    pid_t pid = 0;
    // A failed spawn leaves pid_ at -1, so the constructor goes on to its next attempt.
    if (posix_spawnp(&pid, "rigctld", nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0) return;
    pid_ = pid;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(accepting_ = Accepts(port_)) && std::chrono::steady_clock::now() < giveUp) {
        // With WNOHANG this returns the pid only once the child has ended, and reaps it. The
        // number may then be given to another process, so pid_ is dropped before the destructor
        // could signal it.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // What accepts may be another test's daemon that took the same port
    // first (ours then ends at once, unable to bind it): only a daemon that
    // answers a rig command while ours still runs is ours.
    while (accepting_ && Ptt() < 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Looked at after the PTT answer: if our child has ended by now, the answer came from some
    // other daemon on that port, and the constructor may try again.
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        accepting_ = false;
    } else if (accepting_ && Ptt() < 0) {
        accepting_ = false;
    }
}

Rigctld::~Rigctld() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool Rigctld::SetDial(double hz, const char* mode) const {
    rig_set_debug(RIG_DEBUG_NONE);
    RIG* rig = rig_init(RIG_MODEL_NETRIGCTL);
    if (rig == nullptr) return false;
    const std::string address = Address();
    rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), address.c_str());
    bool set = false;
    if (OpenRigInCNumericLocale(rig) == RIG_OK) {
        set = InCNumericLocale([&] {
            return rig_set_freq(rig, RIG_VFO_CURR, hz) == RIG_OK &&
                   rig_set_mode(rig, RIG_VFO_CURR, rig_parse_mode(mode), RIG_PASSBAND_NORMAL) == RIG_OK;
        });
        // rig_close belongs to a successful open only, while rig_cleanup must follow every
        // rig_init that gave a handle.
        rig_close(rig);
    }
    rig_cleanup(rig);
    return set;
}

int Rigctld::Ptt() const {
    rig_set_debug(RIG_DEBUG_NONE);
    RIG* rig = rig_init(RIG_MODEL_NETRIGCTL);
    if (rig == nullptr) return -1;
    const std::string address = Address();
    rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), address.c_str());
    int result = -1;
    if (OpenRigInCNumericLocale(rig) == RIG_OK) {
        ptt_t ptt = RIG_PTT_OFF;
        // The result stays -1 unless the daemon answers RIG_OK. Any PTT state other than off
        // counts as keyed, including Hamlib's separate microphone and data states.
        if (rig_get_ptt(rig, RIG_VFO_CURR, &ptt) == RIG_OK) result = ptt == RIG_PTT_OFF ? 0 : 1;
        rig_close(rig);
    }
    rig_cleanup(rig);
    return result;
}

}  // namespace quellmark::testing_support
