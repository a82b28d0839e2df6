/*
 * Splits a HOST:PORT text into a Server, or returns nothing and puts the cause in `reason`; the
 * multicast TTL keeps its default.
 */
#include "station/network/UdpServer.h"

#include <charconv>

namespace quellmark::udp {

std::optional<Server> ParseServer(std::string_view text, std::string& reason) {
    // The last colon divides the two, so "[::1]:2237" gives the host "[::1]" and the port "2237".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size()) {
        reason = "must be HOST:PORT, e.g. 127.0.0.1:2237";
        return std::nullopt;
    }
    std::string_view host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string_view portText = text.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is no digit, so without the end check "2237x"
    // would pass as 2237.
    if (error != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) {
        reason = "the port must be 1 to 65535";
        return std::nullopt;
    }
    if (host.empty() || host.find_first_of(" \t[]") != std::string_view::npos) {
        reason = "must be HOST:PORT, e.g. 127.0.0.1:2237";
        return std::nullopt;
    }
    Server server;
    server.host = std::string(host);
    server.port = port;
    return server;
}

}  // namespace quellmark::udp
