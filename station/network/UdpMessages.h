#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "station/network/WireStream.h"
#include "station/operating/Clock.h"

namespace quellmark::udp {

// The loggers' and maps' UDP protocol: every datagram starts with the magic
// number, the schema number and the message type, then the sender's id.
// Fields are only ever appended to a message, so a reader takes what it
// knows and ignores what follows; a type it does not know it ignores.
inline constexpr std::uint32_t kMagic = 0xadbccbdau;
// Schema 3: Qt's data stream at its Qt 5.4 version.
inline constexpr std::uint32_t kSchema = 3;

enum class MessageType : std::uint32_t {
    Heartbeat = 0,
    Status = 1,
    Decode = 2,
    Clear = 3,
    Reply = 4,
    QsoLogged = 5,
    Close = 6,
    Replay = 7,
    HaltTx = 8,
    FreeText = 9,
    Location = 11,
    LoggedAdif = 12,
    HighlightCallsign = 13,
};

// What is sent.
struct Heartbeat {
    std::uint32_t maxSchema = kSchema;
    std::string version;
    std::string revision;
};

struct Status {
    std::uint64_t dialHz = 0;  // 0: not known
    std::string mode;
    std::string dxCall;
    std::string report;
    std::string txMode;
    bool txEnabled = false;
    bool transmitting = false;
    bool decoding = false;
    std::uint32_t rxDf = 0;
    std::uint32_t txDf = 0;
    std::string deCall;
    std::string deGrid;
    std::string dxGrid;
    bool txWatchdog = false;
    std::optional<std::string> subMode;  // null: none
    bool fastMode = false;
    std::uint8_t specialOperation = 0;
    std::uint32_t frequencyTolerance = 0xffffffffu;  // not applicable
    std::uint32_t trPeriodSeconds = 0;
    std::string configurationName;
    std::string txMessage;
};

struct Decode {
    bool isNew = true;
    std::uint32_t millisOfDay = 0;
    std::int32_t snr = 0;
    double deltaTime = 0;
    std::uint32_t deltaFrequency = 0;
    std::string mode;
    std::string message;
    bool lowConfidence = false;
    bool offAir = false;
};

struct QsoLogged {
    UtcTime timeOff{};
    std::string dxCall;
    std::string dxGrid;
    std::uint64_t txFrequencyHz = 0;
    std::string mode;
    std::string reportSent;
    std::string reportReceived;
    std::string txPower;
    std::string comments;
    std::string name;
    UtcTime timeOn{};
    std::string operatorCall;
    std::string myCall;
    std::string myGrid;
    std::string exchangeSent;
    std::string exchangeReceived;
    std::string propagationMode;
};

// Each whole datagram, with the header of `schema`.
std::vector<std::uint8_t> Encode(const std::string& id, const Heartbeat& message, std::uint32_t schema = kSchema);
std::vector<std::uint8_t> Encode(const std::string& id, const Status& message, std::uint32_t schema = kSchema);
std::vector<std::uint8_t> Encode(const std::string& id, const Decode& message, std::uint32_t schema = kSchema);
std::vector<std::uint8_t> Encode(const std::string& id, const QsoLogged& message, std::uint32_t schema = kSchema);
std::vector<std::uint8_t> EncodeLoggedAdif(const std::string& id, const std::string& adif,
                                           std::uint32_t schema = kSchema);
std::vector<std::uint8_t> EncodeClose(const std::string& id, std::uint32_t schema = kSchema);

// What is taken in.
struct HaltTx {
    bool autoOnly = false;
};
struct FreeText {
    std::string text;
    bool send = false;
};
struct Replay {};
struct Reply {
    std::uint32_t millisOfDay = 0;
    std::int32_t snr = 0;
    double deltaTime = 0;
    std::uint32_t deltaFrequency = 0;
    std::string mode;
    std::string message;
    bool lowConfidence = false;
    std::uint8_t modifiers = 0;
};
struct Location {
    std::string grid;
};
struct HighlightCallsign {
    std::string callsign;
    WireReader::Colour background;
    WireReader::Colour foreground;
    bool highlightLast = false;
};

struct Inbound {
    std::string id;  // whom it is for
    std::variant<HaltTx, FreeText, Replay, Reply, Location, HighlightCallsign> message;
};

// The message of one datagram, or nothing: for a foreign or cut datagram, a
// type not taken in and a type that is sent, not taken. Bytes after the
// fields known are ignored.
std::optional<Inbound> ParseInbound(const std::uint8_t* data, std::size_t size);

}  // namespace quellmark::udp
