/*
 * Checks the encoding and parsing of the station's datagrams without Qt, against a capture file,
 * bytes written out in hex and bytes put together with WireWriter. Outgoing messages are filled in
 * as structs, encoded and compared as byte vectors. For the other direction Inbound puts a header
 * before the fields that a lambda writes, and Parse hands the result to ParseInbound, which
 * returns an empty optional for a datagram it does not take. WireWriter is the station's own code,
 * so the captures and the hex texts are what tie the format to something outside it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "station/network/UdpMessages.h"
#include "station/network/WireStream.h"

namespace quellmark::udp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads words separated by white space, so line breaks in the text do not matter. A word that is
// not hex makes std::stoul throw, one of more than two digits would keep its low byte only, and an
// empty text gives no bytes.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    for (std::string pair; in >> pair;) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

// tests/data/udp-captures.txt: "name:" then hex bytes over any lines, "#" comments.
std::map<std::string, Bytes> Captures() {
    // The macro must expand to a string literal, since it is joined to the file name by placing
    // the two side by side.
    std::ifstream file(QUELLMARK_TEST_DATA_DIR "/udp-captures.txt");
    // ASSERT_TRUE cannot be used in a function that returns a value. With an unreadable file the
    // map comes back empty, and the caller's check of its size ends the test.
    EXPECT_TRUE(file) << "udp-captures.txt";
    std::map<std::string, std::string> hex;
    std::string name;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Bytes may follow the colon on the same line: "heartbeat: ad bc" sets the name and leaves
        // " ad bc" to be stored. The name then holds for the lines below until the next colon.
        // Bytes before the first name would be filed under an empty one and spoil the count of
        // captures.
        if (const auto colon = line.find(':'); colon != std::string::npos) {
            name = line.substr(0, colon);
            line = line.substr(colon + 1);
        }
        // The space keeps the last byte of one line apart from the first of the next: "ff" and
        // "01" would otherwise be read as the one word "ff01".
        hex[name] += " " + line;
    }
    std::map<std::string, Bytes> captures;
    for (const auto& [key, text] : hex) captures[key] = Hex(text);
    return captures;
}

Bytes Tail(WireWriter& writer) { return writer.Take(); }

// The published captures, sent with their schema 2 header: the Heartbeat
// byte for byte, the Status as their prefix followed by exactly the fields
// appended to it since.
TEST(UdpMessages, ThePublishedCapturesComeOutByteForByte) {
    const auto captures = Captures();
    // Ends the test here if a capture is absent, before at() would throw for its name.
    ASSERT_EQ(captures.size(), 2u);
    // The closing 2 is the schema in the header, while the 3 is a field of the heartbeat's body;
    // the two are independent.
    EXPECT_EQ(Encode("WSJT-X", Heartbeat{3, "2.0.1", "7ddcb7"}, 2), captures.at("heartbeat"));

    Status status;
    status.dialHz = 14074000;
    status.mode = "FT8";
    status.dxCall = "K4HVF";
    status.report = "-10";
    status.txMode = "FT8";
    status.decoding = true;
    status.rxDf = 1216;
    status.txDf = 1843;
    status.deCall = "K9OX";
    status.deGrid = "CN85pl";
    status.dxGrid = "EM63";
    status.trPeriodSeconds = 30;
    status.configurationName = "Default";
    status.txMessage = "CQ K9OX CN85";
    const Bytes sent = Encode("WSJT-X", status, 2);
    const Bytes& capture = captures.at("status");
    // Must be an ASSERT: the iterators below go capture.size() bytes into sent, which would be
    // undefined if sent were shorter.
    ASSERT_GT(sent.size(), capture.size());
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(capture.size())), capture);
    // The appended part is 36 bytes: 1 + 4 + 4 for the numbers, 4 + 7 for "Default" and 4 + 12 for
    // the message, each text having a count of four bytes before it.
    WireWriter appended;
    appended.U8(0);             // special operation: none
    appended.U32(0xffffffffu);  // frequency tolerance: not applicable
    appended.U32(30);
    appended.Utf8(std::string_view("Default"));
    appended.Utf8(std::string_view("CQ K9OX CN85"));
    EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(capture.size()), sent.end()), Tail(appended));
}

TEST(UdpMessages, DecodeCloseAndAdifGoldenBytes) {
    Decode decode;
    // This is 23'430'000, the 01 65 83 70 in the bytes below.
    decode.millisOfDay = (6 * 3600 + 30 * 60 + 30) * 1000;
    decode.snr = 12;
    decode.deltaFrequency = 1378;
    decode.mode = "~";
    decode.message = "CQ G4XYZ IO91";
    decode.lowConfidence = true;
    // After the header and the id with its count of 9 come a flag of 1, the time, 0c for the snr,
    // eight zero bytes for the unset deltaTime, 05 62 for 1378, and the two texts with counts 1
    // and 13. The last two bytes are lowConfidence, set here, and a flag left at false.
    EXPECT_EQ(Encode("QUELLMARK", decode),
              Hex("ad bc cb da 00 00 00 03 00 00 00 02 00 00 00 09 51 55 45 4c 4c 4d 41 52 4b 01 01 65 83 70 00 00 00 "
                  "0c 00 00 00 00 00 00 00 00 00 00 05 62 00 00 00 01 7e 00 00 00 0d 43 51 20 47 34 58 59 5a 20 49 "
                  "4f 39 31 01 00"));
    // A close message has no fields, so it ends with the id.
    EXPECT_EQ(EncodeClose("Q"), Hex("ad bc cb da 00 00 00 03 00 00 00 06 00 00 00 01 51"));
    EXPECT_EQ(EncodeLoggedAdif("Q", "<EOR>"),
              Hex("ad bc cb da 00 00 00 03 00 00 00 0c 00 00 00 01 51 00 00 00 05 3c 45 4f 52 3e"));
}

TEST(UdpMessages, QsoLoggedGoldenBytes) {
    QsoLogged logged;
    logged.timeOn = std::chrono::sys_days(std::chrono::year(2027) / 1 / 3) + std::chrono::hours(6) +
                    std::chrono::minutes(30);
    // The extra 61.5 s cross a minute and leave half a second, so a time cut to whole seconds or
    // minutes would show.
    logged.timeOff = logged.timeOn + std::chrono::milliseconds(61'500);
    logged.dxCall = "PA3ABC";
    logged.txFrequencyHz = 144'370'000;
    logged.mode = "MFSK";
    logged.reportSent = "26";
    logged.myCall = "G4XYZ";
    logged.propagationMode = "MS";
    const Bytes sent = Encode("Q", logged);
    WireWriter want;
    // The header by hand: magic, schema 3, type 5. The u suffixes are needed because the elements
    // of the list must have one type.
    for (const std::uint32_t word : {kMagic, 3u, 5u}) want.U32(word);
    want.Utf8(std::string_view("Q"));
    // 2027-01-03 is Julian day 2461409 (0x258ee1); 06:31:01.500 is 23461500 ms.
    want.U64(0x258ee1);
    want.U32(23'461'500);
    // The time spec as Qt writes it: 1 is UTC.
    want.U8(1);
    for (const char* text : {"PA3ABC", ""}) want.Utf8(std::string_view(text));
    want.U64(144'370'000);
    // An unset text still takes its four count bytes; leaving one out would shift the start time
    // and everything after it.
    for (const char* text : {"MFSK", "26", "", "", "", ""}) want.Utf8(std::string_view(text));
    want.U64(0x258ee1);
    want.U32(23'400'000);
    want.U8(1);
    for (const char* text : {"", "G4XYZ", "", "", "", "MS"}) want.Utf8(std::string_view(text));
    EXPECT_EQ(sent, want.Take());
}

// Taking the type through a cast lets the tests send numbers that MessageType does not name. The
// header and id are complete before fields runs, so the lambdas write the body alone.
Bytes Inbound(MessageType type, const std::function<void(WireWriter&)>& fields, std::uint32_t schema = 3) {
    WireWriter out;
    out.U32(kMagic);
    out.U32(schema);
    out.U32(static_cast<std::uint32_t>(type));
    out.Utf8(std::string_view("QUELLMARK"));
    fields(out);
    return out.Take();
}

// The return type needs its udp:: because plain Inbound finds the function above first.
std::optional<udp::Inbound> Parse(const Bytes& bytes) { return ParseInbound(bytes.data(), bytes.size()); }

// Writes the 11 bytes of a QColor in Qt's format: the spec, 1 for RGB or 0 for invalid, then
// alpha, red, green, blue and padding as 16-bit words, high byte first.
void Colour(WireWriter& out, std::uint8_t spec, std::uint16_t red, std::uint16_t green, std::uint16_t blue) {
    out.U8(spec);
    for (const std::uint16_t v : {std::uint16_t{0xffff}, red, green, blue, std::uint16_t{0}}) {
        out.U8(static_cast<std::uint8_t>(v >> 8));
        out.U8(static_cast<std::uint8_t>(v));
    }
}

TEST(UdpMessages, EveryInboundTypeIsParsed) {
    const auto halt = Parse(Inbound(MessageType::HaltTx, [](WireWriter& w) { w.Bool(true); }));
    ASSERT_TRUE(halt);
    EXPECT_EQ(halt->id, "QUELLMARK");
    EXPECT_TRUE(std::get<HaltTx>(halt->message).autoOnly);

    const auto text = Parse(Inbound(MessageType::FreeText, [](WireWriter& w) {
        w.Utf8(std::string_view("PA3ABC G4XYZ 26"));
        w.Bool(true);
    }));
    ASSERT_TRUE(text);
    EXPECT_EQ(std::get<FreeText>(text->message).text, "PA3ABC G4XYZ 26");
    EXPECT_TRUE(std::get<FreeText>(text->message).send);

    EXPECT_TRUE(std::holds_alternative<Replay>(Parse(Inbound(MessageType::Replay, [](WireWriter&) {}))->message));

    const auto reply = Parse(Inbound(MessageType::Reply, [](WireWriter& w) {
        w.U32(23'400'000);
        w.I32(-3);
        // 0.25 has an exact binary form, so the result can be compared with EXPECT_EQ.
        w.Double(0.25);
        w.U32(1378);
        w.Utf8(std::string_view("~"));
        w.Utf8(std::string_view("CQ PA3ABC JO22"));
        w.Bool(false);
        w.U8(0x02);
    }));
    ASSERT_TRUE(reply);
    const Reply& r = std::get<Reply>(reply->message);
    EXPECT_EQ(r.millisOfDay, 23'400'000u);
    EXPECT_EQ(r.snr, -3);
    EXPECT_EQ(r.deltaTime, 0.25);
    EXPECT_EQ(r.deltaFrequency, 1378u);
    EXPECT_EQ(r.message, "CQ PA3ABC JO22");
    EXPECT_EQ(r.modifiers, 0x02);

    const auto location = Parse(Inbound(MessageType::Location, [](WireWriter& w) { w.Utf8(std::string_view("IO91wm")); }));
    ASSERT_TRUE(location);
    EXPECT_EQ(std::get<Location>(location->message).grid, "IO91wm");

    const auto highlight = Parse(Inbound(MessageType::HighlightCallsign, [](WireWriter& w) {
        w.Utf8(std::string_view("PA3ABC"));
        // The 16-bit components come back as 8-bit ones: 0xffff as 0xff and 0x8080 as 0x80.
        Colour(w, 1, 0xffff, 0x8080, 0x0000);
        Colour(w, 0, 0, 0, 0);  // invalid: no foreground colour
        w.Bool(true);
    }));
    ASSERT_TRUE(highlight);
    const HighlightCallsign& h = std::get<HighlightCallsign>(highlight->message);
    EXPECT_EQ(h.callsign, "PA3ABC");
    EXPECT_TRUE(h.background.valid);
    EXPECT_EQ(h.background.red, 0xff);
    EXPECT_EQ(h.background.green, 0x80);
    EXPECT_EQ(h.background.blue, 0x00);
    EXPECT_FALSE(h.foreground.valid);
    EXPECT_TRUE(h.highlightLast);
}

TEST(UdpMessages, TrailingFieldsOlderRepliesAndOtherSchemasAreTolerated) {
    const auto longer = Parse(Inbound(MessageType::HaltTx, [](WireWriter& w) {
        w.Bool(false);
        w.U32(77);  // fields a later schema appends
        w.Utf8(std::string_view("more"));
    }));
    ASSERT_TRUE(longer);
    EXPECT_FALSE(std::get<HaltTx>(longer->message).autoOnly);
    // The modifiers byte is the one field a Reply may lack, and it then reads as 0.
    const auto older = Parse(Inbound(MessageType::Reply, [](WireWriter& w) {
        w.U32(0);
        w.I32(0);
        w.Double(0);
        w.U32(0);
        w.Utf8(std::string_view("~"));
        w.Utf8(std::string_view("CQ PA3ABC"));
        w.Bool(false);  // no modifiers byte
    }));
    ASSERT_TRUE(older);
    EXPECT_EQ(std::get<Reply>(older->message).modifiers, 0);
    // Schemas 2 and 9 are taken, one below and one above the helper's usual 3; the next test shows
    // that schema 1 is refused.
    EXPECT_TRUE(Parse(Inbound(MessageType::Replay, [](WireWriter&) {}, 2)));
    EXPECT_TRUE(Parse(Inbound(MessageType::Replay, [](WireWriter&) {}, 9)));
}

TEST(UdpMessages, UnknownForeignAndCutDatagramsAreIgnored) {
    // Types not taken in: sent ones, ones this station has no use for, unknown ones.
    for (const std::uint32_t type : {0u, 1u, 2u, 3u, 5u, 6u, 10u, 12u, 14u, 15u, 16u, 99u, 0xffffffffu})
        EXPECT_FALSE(Parse(Inbound(static_cast<MessageType>(type), [](WireWriter& w) { w.U32(0); }))) << type;
    EXPECT_FALSE(Parse(Inbound(MessageType::HaltTx, [](WireWriter& w) { w.Bool(true); }, 1))) << "schema 1";
    Bytes foreign = Inbound(MessageType::HaltTx, [](WireWriter& w) { w.Bool(true); });
    // Flips one bit of the first magic byte, 0xad to 0xac, and leaves the rest as a message that
    // would be taken.
    foreign[0] ^= 0x01;
    EXPECT_FALSE(Parse(foreign)) << "magic";
    // Every cut of every inbound message, and a string whose count runs past the end.
    const Bytes full = Inbound(MessageType::HighlightCallsign, [](WireWriter& w) {
        w.Utf8(std::string_view("PA3ABC"));
        Colour(w, 1, 1, 2, 3);
        Colour(w, 1, 4, 5, 6);
        w.Bool(true);
    });
    // The message has 58 bytes: 12 of header, 13 for the id, 10 for the call, 22 for two colours
    // and 1 flag. The cuts of 0 to 57 bytes thus end in each of these parts. A Reply would not do
    // here, since it is taken without its last byte.
    for (std::size_t size = 0; size < full.size(); ++size)
        EXPECT_FALSE(ParseInbound(full.data(), size)) << size;
    EXPECT_TRUE(ParseInbound(full.data(), full.size()));
    // A count of 0x7fffffff with no bytes after it: the parser has to compare a count with what is
    // left before using it.
    const Bytes runaway = Inbound(MessageType::Location, [](WireWriter& w) { w.U32(0x7fffffff); });
    EXPECT_FALSE(Parse(runaway));
    // A null pointer with size 0 must be refused without being read.
    EXPECT_FALSE(ParseInbound(nullptr, 0));
}

}  // namespace
}  // namespace quellmark::udp
