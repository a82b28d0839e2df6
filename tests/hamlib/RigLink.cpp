/*
 * Relays bytes between local clients and a daemon: one thread accepts connections on a port the
 * kernel picked, and each accepted client gets its own thread that copies in both directions. The
 * threads look at two atomic flags between short waits, one for falling silent and one for ending.
 */
#include "tests/hamlib/RigLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quellmark::testing_support {
namespace {

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

// Passes what `from` has ready on to `to`; false when `from` has closed.
bool Pass(int from, int to) {
    char buffer[4096];
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) return false;
    // A short or failed write ends the relay too, since the bytes left over are not kept for
    // another try.
    return write(to, buffer, static_cast<std::size_t>(got)) == got;
}

}  // namespace

RigLink::RigLink(int daemonPort) : daemonPort_(daemonPort) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    // Port 0 let the kernel choose, so the number to hand to clients has to be read back from the
    // bound socket.
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    server_ = std::thread(&RigLink::Serve, this);
}

RigLink::~RigLink() {
    stop_ = true;
    shutdown(listener_, SHUT_RDWR);
    // Serve appends to pumps_, so its thread has to end before the vector is walked and its
    // threads joined.
    server_.join();
    for (std::thread& pump : pumps_) pump.join();
    close(listener_);
}

void RigLink::Serve() {
    while (!stop_) {
        pollfd ready{listener_, POLLIN, 0};
        if (poll(&ready, 1, 50) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        pumps_.emplace_back(&RigLink::Pump, this, client);
    }
}

void RigLink::Pump(int client) {
    int daemon = -1;
    if (daemonPort_ > 0) {
        daemon = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(daemonPort_);
        if (connect(daemon, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(daemon);
            daemon = -1;
        }
    }
    bool open = true;
    while (open && !stop_) {
        if (daemon < 0 || silent_) {
            // Holds the connection and reads nothing: the client's commands
            // wait unanswered.
            usleep(10000);
            continue;
        }
        pollfd ready[2] = {{client, POLLIN, 0}, {daemon, POLLIN, 0}};
        if (poll(ready, 2, 20) <= 0) continue;
        // A hangup is read like data: read then returns 0, Pass gives false and the loop ends. The
        // second copy is skipped once the first has found its end closed.
        if ((ready[0].revents & (POLLIN | POLLHUP)) != 0) open = Pass(client, daemon);
        if (open && (ready[1].revents & (POLLIN | POLLHUP)) != 0) open = Pass(daemon, client);
    }
    if (daemon >= 0) close(daemon);
    close(client);
}

}  // namespace quellmark::testing_support
