#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace quellmark::udp {

// Where the station sends its datagrams: the loggers' server, by default on
// this computer's loopback address.
struct Server {
    std::string host = "127.0.0.1";  // an address or name; a multicast group is sent to with the TTL
    int port = 2237;
    int multicastTtl = 1;
};

// "HOST:PORT" (an IPv6 address in brackets: "[::1]:2237"); on failure
// `reason` says what is wrong.
std::optional<Server> ParseServer(std::string_view text, std::string& reason);

}  // namespace quellmark::udp
