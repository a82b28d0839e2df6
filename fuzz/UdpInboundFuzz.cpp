// The parser of the datagrams loggers and maps send to the station: any
// bytes as one datagram. A message that parses is taken apart as the
// station takes it, so every field it hands over is read.
#include <cstddef>
#include <cstdint>
#include <variant>

#include "station/network/ListenerText.h"
#include "station/network/UdpMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto inbound = quellmark::udp::ParseInbound(data, size);
    if (!inbound) return 0;
    std::size_t seen = inbound->id.size();
    std::visit(
        [&seen](const auto& message) {
            using Message = std::decay_t<decltype(message)>;
            if constexpr (std::is_same_v<Message, quellmark::udp::FreeText>)
                seen += quellmark::udp::ListenerText(message.text).size();
            if constexpr (std::is_same_v<Message, quellmark::udp::Reply>)
                seen += quellmark::udp::ListenerText(message.message).size();
        },
        inbound->message);
    return seen == static_cast<std::size_t>(-1) ? 1 : 0;
}
