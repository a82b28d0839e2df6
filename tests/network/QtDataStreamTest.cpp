// The protocol is Qt's data stream at its Qt 5.4 version: what the station
// writes without the toolkit must be what Qt itself writes, and what Qt
// writes the station must read.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QTime>
#include <QTimeZone>

#include <vector>

#include "station/network/UdpMessages.h"

namespace quellmark::udp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole range is copied, so zero bytes inside the array are kept, as nearly all length words
// need, and both sides of a comparison become the same vector type.
Bytes Of(const QByteArray& array) { return Bytes(array.begin(), array.end()); }

// Utf8("") is empty but not null, and Qt writes it as a length of 0. A default QByteArray() is
// null and goes out as the length 0xffffffff, so the two cannot be exchanged in an expected
// message.
QByteArray Utf8(const char* text) { return QByteArray(text); }

// Builds the expected or incoming bytes with Qt's own stream: the constructor writes the header
// and id, the caller adds the fields in wire order through operator*, and Done copies out what has
// been written.
class QtMessage {
public:
    QtMessage(quint32 type, const char* id) : stream_(&bytes_, QIODevice::WriteOnly) {
        // Must come before the first write: a QDataStream otherwise uses the newest format of the
        // Qt it is linked with, and the bytes would depend on the toolkit installed.
        stream_.setVersion(QDataStream::Qt_5_4);
        // The type of each operand decides how many bytes are written, so the casts keep the
        // header words at four bytes whatever type the constants have.
        stream_ << quint32(kMagic) << quint32(kSchema) << type << Utf8(id);
    }
    QDataStream& operator*() { return stream_; }
    Bytes Done() { return Of(bytes_); }

private:
    // Must stay declared before stream_, which is given its address: members are constructed in
    // the order of their declaration.
    QByteArray bytes_;
    QDataStream stream_;
};

TEST(QtDataStream, SentMessagesAreWhatQtWrites) {
    Status status;
    status.dialHz = 144'370'000;
    status.mode = "~";
    status.dxCall = "PA3ABC";
    status.report = "26";
    status.txMode = "~";
    status.txEnabled = true;
    status.decoding = true;
    status.rxDf = 1378;
    status.txDf = 1378;
    status.deCall = "G4XYZ";
    status.deGrid = "IO91";
    status.dxGrid = "JO22";
    status.trPeriodSeconds = 30;
    status.configurationName = "Quellmark";
    status.txMessage = "PA3ABC G4XYZ 26";
    // Fields not set in status are written all the same: a false after txEnabled, and after dxGrid
    // a false, a null array, another false, a zero byte and 0xffffffff.
    QtMessage qtStatus(1, "QUELLMARK");
    *qtStatus << quint64(144'370'000) << Utf8("~") << Utf8("PA3ABC") << Utf8("26") << Utf8("~") << true << false
              << true << quint32(1378) << quint32(1378) << Utf8("G4XYZ") << Utf8("IO91") << Utf8("JO22") << false
              << QByteArray() << false << quint8(0) << quint32(0xffffffffu) << quint32(30) << Utf8("Quellmark")
              << Utf8("PA3ABC G4XYZ 26");
    EXPECT_EQ(Encode("QUELLMARK", status), qtStatus.Done());

    Decode decode;
    decode.millisOfDay = 23'430'250;
    decode.snr = -4;
    decode.deltaTime = 0.5;
    decode.deltaFrequency = 1378;
    decode.mode = "~";
    decode.message = "CQ G4XYZ IO91";
    // 23'430'250 ms is 06:30:30.250. Qt writes a QTime as its milliseconds since midnight, so the
    // plain count in decode must give the same four bytes.
    QtMessage qtDecode(2, "QUELLMARK");
    *qtDecode << true << QTime::fromMSecsSinceStartOfDay(23'430'250) << qint32(-4) << 0.5 << quint32(1378)
              << Utf8("~") << Utf8("CQ G4XYZ IO91") << false << false;
    EXPECT_EQ(Encode("QUELLMARK", decode), qtDecode.Done());

    QsoLogged logged;
    logged.timeOn = std::chrono::sys_days(std::chrono::year(2027) / 1 / 3) + std::chrono::hours(6) +
                    std::chrono::minutes(30);
    // 1'234'567 ms is 20 min 34.567 s, so the contact ends at 06:50:34.567 and the milliseconds
    // must survive the encoding.
    logged.timeOff = logged.timeOn + std::chrono::milliseconds(1'234'567);
    logged.dxCall = "PA3ABC";
    logged.dxGrid = "JO22";
    logged.txFrequencyHz = 144'370'000;
    logged.mode = "MFSK";
    logged.reportSent = "26";
    logged.reportReceived = "27";
    logged.comments = "two pings";
    logged.myCall = "G4XYZ";
    logged.myGrid = "IO91";
    logged.propagationMode = "MS";
    // Qt writes the time spec after the date and time, so a local time here would give other
    // bytes.
    const QDateTime on(QDate(2027, 1, 3), QTime(6, 30), Qt::UTC);
    // The end of the contact is the first field and its start comes only after nine others. Unset
    // texts go out here as length 0, not as null arrays.
    QtMessage qtLogged(5, "QUELLMARK");
    *qtLogged << on.addMSecs(1'234'567) << Utf8("PA3ABC") << Utf8("JO22") << quint64(144'370'000) << Utf8("MFSK")
              << Utf8("26") << Utf8("27") << Utf8("") << Utf8("two pings") << Utf8("") << on << Utf8("")
              << Utf8("G4XYZ") << Utf8("IO91") << Utf8("") << Utf8("") << Utf8("MS");
    EXPECT_EQ(Encode("QUELLMARK", logged), qtLogged.Done());

    QtMessage qtHeartbeat(0, "QUELLMARK");
    *qtHeartbeat << quint32(3) << Utf8("0.1.0") << Utf8("");
    EXPECT_EQ(Encode("QUELLMARK", Heartbeat{3, "0.1.0", ""}), qtHeartbeat.Done());
}

TEST(QtDataStream, WhatQtWritesIsRead) {
    // Qt stores colour components in 16 bits, 128 as 0x8080, and the parser must return 8-bit
    // ones. The invalid QColor() still writes all its components, so the parser has to step over
    // them to find the closing true.
    QtMessage highlight(13, "QUELLMARK");
    *highlight << Utf8("PA3ABC") << QColor(255, 128, 0) << QColor() << true;
    const Bytes bytes = highlight.Done();
    const auto parsed = ParseInbound(bytes.data(), bytes.size());
    ASSERT_TRUE(parsed);
    // std::get throws if the datagram was parsed as another type, which fails the test too.
    const auto& h = std::get<HighlightCallsign>(parsed->message);
    EXPECT_EQ(h.callsign, "PA3ABC");
    EXPECT_TRUE(h.background.valid);
    EXPECT_EQ(h.background.red, 255);
    EXPECT_EQ(h.background.green, 128);
    EXPECT_EQ(h.background.blue, 0);
    EXPECT_FALSE(h.foreground.valid);
    EXPECT_TRUE(h.highlightLast);

    QtMessage reply(4, "QUELLMARK");
    *reply << QTime(6, 30, 15) << qint32(7) << 0.2 << quint32(1378) << Utf8("~") << Utf8("CQ PA3ABC JO22") << false
           << quint8(0x04);
    const Bytes replyBytes = reply.Done();
    const auto parsedReply = ParseInbound(replyBytes.data(), replyBytes.size());
    ASSERT_TRUE(parsedReply);
    EXPECT_EQ(std::get<Reply>(parsedReply->message).millisOfDay, 23'415'000u);
    EXPECT_EQ(std::get<Reply>(parsedReply->message).message, "CQ PA3ABC JO22");
    EXPECT_EQ(std::get<Reply>(parsedReply->message).modifiers, 0x04);
}

}  // namespace
}  // namespace quellmark::udp
