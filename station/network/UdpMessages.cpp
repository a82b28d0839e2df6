/*
 * Turns the station's outgoing messages into byte vectors and incoming datagrams into typed
 * values. Each encoder starts from the same header, appends its fields in a fixed order and hands
 * over the finished bytes. The schema number is only written into the header; it does not change
 * which fields follow. Parsing reads the same header back, then picks the fields by message type
 * and returns either a complete message or nothing. No state is kept between calls.
 */
#include "station/network/UdpMessages.h"

namespace quellmark::udp {
namespace {

// The writer is returned still open, so the caller's fields follow directly after the id.
// ParseInbound reads these four values in the same order, so a change here needs one there.
WireWriter Header(MessageType type, const std::string& id, std::uint32_t schema) {
    WireWriter out;
    out.U32(kMagic);
    out.U32(schema);
    out.U32(static_cast<std::uint32_t>(type));
    out.Utf8(id);
    return out;
}

}  // namespace

std::vector<std::uint8_t> Encode(const std::string& id, const Heartbeat& message, std::uint32_t schema) {
    WireWriter out = Header(MessageType::Heartbeat, id, schema);
    out.U32(message.maxSchema);
    out.Utf8(message.version);
    out.Utf8(message.revision);
    return out.Take();
}

// The fields carry no names or tags, so their position and width alone tell a reader what they
// are. A field inserted or widened midway shifts all that follow; an addition belongs at the end.
std::vector<std::uint8_t> Encode(const std::string& id, const Status& m, std::uint32_t schema) {
    WireWriter out = Header(MessageType::Status, id, schema);
    out.U64(m.dialHz);
    out.Utf8(m.mode);
    out.Utf8(m.dxCall);
    out.Utf8(m.report);
    out.Utf8(m.txMode);
    out.Bool(m.txEnabled);
    out.Bool(m.transmitting);
    out.Bool(m.decoding);
    out.U32(m.rxDf);
    out.U32(m.txDf);
    out.Utf8(m.deCall);
    out.Utf8(m.deGrid);
    out.Utf8(m.dxGrid);
    out.Bool(m.txWatchdog);
    out.OptionalUtf8(m.subMode);
    out.Bool(m.fastMode);
    out.U8(m.specialOperation);
    out.U32(m.frequencyTolerance);
    out.U32(m.trPeriodSeconds);
    out.Utf8(m.configurationName);
    out.Utf8(m.txMessage);
    return out.Take();
}

std::vector<std::uint8_t> Encode(const std::string& id, const Decode& m, std::uint32_t schema) {
    WireWriter out = Header(MessageType::Decode, id, schema);
    out.Bool(m.isNew);
    out.TimeOfDay(m.millisOfDay);
    out.I32(m.snr);
    out.Double(m.deltaTime);
    out.U32(m.deltaFrequency);
    out.Utf8(m.mode);
    out.Utf8(m.message);
    out.Bool(m.lowConfidence);
    out.Bool(m.offAir);
    return out.Take();
}

std::vector<std::uint8_t> Encode(const std::string& id, const QsoLogged& m, std::uint32_t schema) {
    WireWriter out = Header(MessageType::QsoLogged, id, schema);
    out.DateTime(m.timeOff);
    out.Utf8(m.dxCall);
    out.Utf8(m.dxGrid);
    out.U64(m.txFrequencyHz);
    out.Utf8(m.mode);
    out.Utf8(m.reportSent);
    out.Utf8(m.reportReceived);
    out.Utf8(m.txPower);
    out.Utf8(m.comments);
    out.Utf8(m.name);
    out.DateTime(m.timeOn);
    out.Utf8(m.operatorCall);
    out.Utf8(m.myCall);
    out.Utf8(m.myGrid);
    out.Utf8(m.exchangeSent);
    out.Utf8(m.exchangeReceived);
    out.Utf8(m.propagationMode);
    return out.Take();
}

std::vector<std::uint8_t> EncodeLoggedAdif(const std::string& id, const std::string& adif, std::uint32_t schema) {
    WireWriter out = Header(MessageType::LoggedAdif, id, schema);
    out.Utf8(adif);
    return out.Take();
}

// The header is the whole message: the type alone says it.
std::vector<std::uint8_t> EncodeClose(const std::string& id, std::uint32_t schema) {
    return Header(MessageType::Close, id, schema).Take();
}

std::optional<Inbound> ParseInbound(const std::uint8_t* data, std::size_t size) {
    WireReader in(data, size);
    // The read comes before Ok(), which can then tell a datagram too short to hold the magic
    // number from one that holds it.
    if (in.U32() != kMagic || !in.Ok()) return std::nullopt;
    // Schema 1 was never read right by anyone; later ones only append.
    if (in.U32() < 2) return std::nullopt;
    const std::uint32_t type = in.U32();
    Inbound inbound;
    inbound.id = in.Utf8();
    switch (static_cast<MessageType>(type)) {
        case MessageType::HaltTx:
            inbound.message = HaltTx{in.Bool()};
            break;
        case MessageType::FreeText: {
            FreeText text;
            text.text = in.Utf8();
            text.send = in.Bool();
            inbound.message = std::move(text);
            break;
        }
        case MessageType::Replay:
            inbound.message = Replay{};
            break;
        case MessageType::Reply: {
            Reply reply;
            reply.millisOfDay = in.U32();
            reply.snr = in.I32();
            reply.deltaTime = in.Double();
            reply.deltaFrequency = in.U32();
            reply.mode = in.Utf8();
            reply.message = in.Utf8();
            reply.lowConfidence = in.Bool();
            // A later addition: a server older than it stops before.
            if (!in.AtEnd()) reply.modifiers = in.U8();
            inbound.message = std::move(reply);
            break;
        }
        case MessageType::Location:
            inbound.message = Location{in.Utf8()};
            break;
        case MessageType::HighlightCallsign: {
            HighlightCallsign highlight;
            highlight.callsign = in.Utf8();
            highlight.background = in.QtColour();
            highlight.foreground = in.QtColour();
            highlight.highlightLast = in.Bool();
            inbound.message = std::move(highlight);
            break;
        }
        // Types with no case above are dropped, including those this file encodes, such as Status
        // and Decode.
        default:
            return std::nullopt;
    }
    // The id and the fields are read without checks of their own, so this test decides for them
    // all: a message cut short is dropped whole, not passed on half filled. Bytes left over after
    // the known fields do not reject it, which lets a later schema append more.
    if (!in.Ok()) return std::nullopt;
    return inbound;
}

}  // namespace quellmark::udp
