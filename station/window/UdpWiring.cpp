/*
 * Links the station to logging and mapping programs over one UDP socket. Outward go heartbeats,
 * status changes, complete decodes and logged contacts; inward come requests to halt, to set the
 * transmit text, to replay or answer decodes, to set the grid and to highlight a callsign. Sending
 * begins once the server's address is known and ends with a close message when the application
 * quits. Decodes already sent are kept for a while, because replays and replies refer back to
 * them. Everything runs on the event loop, through timers, socket signals and the loop's row
 * listener.
 */
#include "station/window/UdpWiring.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTextDocument>
#include <QTimer>
#include <QUdpSocket>

#include <cmath>
#include <deque>
#include <optional>
#include <variant>

#include "station/OperatingLoop.h"
#include "station/Station.h"
#include "station/network/DoubtfulCopy.h"
#include "station/network/ListenerText.h"
#include "station/network/UdpMessages.h"
#include "station/operating/AdifRecord.h"
#include "station/operating/ContactSession.h"
#include "station/operating/LogLine.h"
#include "station/operating/StationLog.h"
#include "station/window/ContactPanel.h"
#include "station/window/OperatingPanel.h"
#include "station/window/TForm1.h"

namespace quellmark {

namespace {

// The name listeners know the station by, and its mode.
constexpr const char* kId = "Quellmark";
constexpr const char* kMode = "QUELLMARK";
// The middle tone, where the signal sits in the audio passband.
constexpr std::uint32_t kAudioHz = 1378;
constexpr int kHeartbeatMs = 15000;
// Status is polled, so a change that nothing else reports waits about a quarter of a second at the
// longest while the event loop is free.
constexpr int kStatusPollMs = 250;
// Bounds the memory used, and with it how far back a replay or a reply can reach: the 65th decode
// pushes out the first.
constexpr std::size_t kKeptDecodes = 64;

}  // namespace

class UdpLink final : public QObject {
public:
    explicit UdpLink(const UdpWiring& w) : QObject(&w.form), w_(w), socket_(this) {
        // Port 0 lets the system choose a free port. Listeners send their requests back to that
        // port, so the socket is bound before the first datagram leaves.
        socket_.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        QObject::connect(&socket_, &QUdpSocket::readyRead, this, [this] { Receive(); });
        // Text that is not a numeric address gives a null QHostAddress, which is how a name is
        // told from a literal.
        const QHostAddress literal(QString::fromStdString(w_.server.host));
        if (!literal.isNull()) {
            Resolved(literal);
        } else {
            // A name is looked up off the window thread.
            QHostInfo::lookupHost(QString::fromStdString(w_.server.host), this, [this](const QHostInfo& info) {
                // The socket is bound to IPv4, so an IPv4 address is taken even when an IPv6 one
                // stands before it in the list.
                for (const QHostAddress& address : info.addresses()) {
                    if (address.protocol() == QAbstractSocket::IPv4Protocol) return Resolved(address);
                }
                if (!info.addresses().isEmpty()) return Resolved(info.addresses().first());
                // After a failed lookup address_ stays null and the timers never start, so nothing
                // is sent in this run.
                Note("unresolved", info.errorString().toStdString());
            });
        }
        // With a literal address both timers were already started above, still at interval 0.
        // Setting the interval of a running timer restarts it with the new one, and no timeout is
        // delivered before the event loop runs again.
        heartbeat_.setInterval(kHeartbeatMs);
        QObject::connect(&heartbeat_, &QTimer::timeout, this, [this] { SendHeartbeat(); });
        statusPoll_.setInterval(kStatusPollMs);
        QObject::connect(&statusPoll_, &QTimer::timeout, this, [this] { SendStatusIfChanged(); });
        w_.loop.SetRowListener([this](const MessageRow& row, PeriodMessages::Change, std::string_view file) {
            Row(row, !file.empty());
        });
        // The close message has to leave while the socket still exists, so it hangs on the
        // quitting application and not on the destructor.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { Close(); });
    }

    // Sends each contact twice, as separate fields and as ADIF text, for listeners that read only
    // one of the two. The mode here is MFSK, which ADIF knows, and not the kMode of status and
    // decodes.
    void Logged(const LoggedContact& c, const std::string& adif) {
        udp::QsoLogged logged;
        logged.timeOff = c.end;
        logged.timeOn = c.start;
        logged.dxCall = c.call;
        logged.dxGrid = c.grid;
        // An unknown dial frequency goes out as 0.
        logged.txFrequencyHz = c.dialHz ? static_cast<std::uint64_t>(std::llround(*c.dialHz)) : 0;
        logged.mode = "MFSK";
        logged.reportSent = c.rstSent;
        logged.reportReceived = c.rstRcvd;
        logged.comments = c.comment;
        logged.myCall = c.myCall;
        logged.myGrid = c.myGrid;
        logged.propagationMode = "MS";
        Send(udp::Encode(kId, logged));
        Send(udp::EncodeLoggedAdif(kId, adif));
    }

private:
    // Runs inside the constructor for a literal address and later, from the lookup's callback, for
    // a name.
    void Resolved(const QHostAddress& address) {
        address_ = address;
        if (address.isMulticast())
            socket_.setSocketOption(QAbstractSocket::MulticastTtlOption, w_.server.multicastTtl);
        Note("started", address.toString().toStdString() + ":" + std::to_string(w_.server.port));
        // A heartbeat first, then the state, so that listeners take the decodes that follow.
        SendHeartbeat();
        SendStatusIfChanged();
        heartbeat_.start();
        statusPoll_.start();
    }

    void Note(std::string_view what, const std::string& detail) {
        LogLine line(w_.clock.Now(), "UDP");
        line.Word("event", what).Text("detail", detail);
        w_.log.Append(line);
    }

    // Datagrams are dropped, not queued, before the address is known and after Close.
    void Send(const std::vector<std::uint8_t>& datagram) {
        if (closed_ || address_.isNull()) return;
        socket_.writeDatagram(reinterpret_cast<const char*>(datagram.data()), static_cast<qint64>(datagram.size()),
                              address_, static_cast<quint16>(w_.server.port));
    }

    void SendHeartbeat() { Send(udp::Encode(kId, udp::Heartbeat{udp::kSchema, w_.version, ""})); }

    // The state as listeners see it, into `s` (its strings keep their
    // room, so a poll that finds nothing changed allocates nothing).
    void ReadStatus(udp::Status& s) {
        const auto& dial = w_.loop.Dial();
        s.dialHz = dial ? static_cast<std::uint64_t>(std::llround(dial->hz)) : 0;
        s.mode = kMode;
        s.txMode = kMode;
        s.dxCall = w_.session.DxCall();
        s.report = w_.session.Choices().reportSent;
        s.transmitting = w_.station.Transmitting();
        // Armed but not yet on the air counts as enabled too.
        s.txEnabled = s.transmitting || w_.loop.Armed();
        s.decoding = !s.transmitting;
        s.rxDf = kAudioHz;
        s.txDf = kAudioHz;
        s.deCall = w_.station.Config().Callsign();
        s.deGrid = w_.session.Choices().myGrid;
        s.dxGrid = w_.session.DxGrid();
        s.trPeriodSeconds = static_cast<std::uint32_t>(w_.loop.Choices().periodSeconds);
        // The transmit buffer is read again only when it changed, without
        // the padding a scheduled start adds to it.
        QPlainTextEdit& buffer = w_.form.Memo(TextView::Memo4);
        const int revision = buffer.document()->revision();
        // An unchanged revision leaves the text of the last reading in `s`, so the same status
        // object must be passed in every time. The stored revision starts at -1, which makes the
        // first call read the buffer.
        if (revision != bufferRevision_) {
            bufferRevision_ = revision;
            std::string text = buffer.toPlainText().toStdString();
            // For a text of spaces only, the search gives npos; npos + 1 wraps to 0 and the whole
            // text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            s.txMessage = std::move(text);
        }
    }

    // The address is tested here as well as in Send: otherwise sentStatus_ would record a state
    // that was dropped, and the first real status would be held back as unchanged.
    void SendStatusIfChanged() {
        if (closed_ || address_.isNull()) return;  // the first goes out once the server is known
        ReadStatus(status_);
        if (sentStatus_ && Same(status_, *sentStatus_)) return;
        Send(udp::Encode(kId, status_));
        sentStatus_ = status_;
    }

    // The two audio tones are not compared, since ReadStatus always sets them to the same
    // constant. A field that can change must be added here, or its changes alone send nothing.
    static bool Same(const udp::Status& a, const udp::Status& b) {
        return a.dialHz == b.dialHz && a.mode == b.mode && a.txMode == b.txMode && a.dxCall == b.dxCall &&
               a.report == b.report && a.transmitting == b.transmitting && a.txEnabled == b.txEnabled &&
               a.decoding == b.decoding && a.deCall == b.deCall && a.deGrid == b.deGrid && a.dxGrid == b.dxGrid &&
               a.trPeriodSeconds == b.trPeriodSeconds && a.txMessage == b.txMessage;
    }

    // One Decode per distinct text per period, as soon as a row holds the
    // whole message: no gaps, and its last slot ends in the padding that
    // every message is sent with.
    void Row(const MessageRow& row, bool fromFile) {
        if (row.start != period_) {
            period_ = row.start;
            sentTexts_.clear();
        }
        for (int slot = 0; slot < row.slots; ++slot)
            if (!row.Filled(slot)) return;
        if (row.Text().empty() || row.Text().back() != ' ') return;
        const std::string text = udp::ListenerText(row.Text(), kGapCharacter);
        if (text.empty()) return;
        // Compares the converted texts, so two rows that read alike to listeners give one decode.
        // The same text in the next period is sent again, as the list was cleared.
        for (const std::string& sent : sentTexts_)
            if (sent == text) return;
        sentTexts_.push_back(text);
        udp::Decode decode;
        decode.millisOfDay = udp::MillisOfDay(row.start);
        decode.snr = static_cast<std::int32_t>(std::lround(row.strongestDb));
        decode.deltaFrequency = kAudioHz;
        decode.mode = kMode;
        decode.message = text;
        decode.offAir = fromFile;
        // Rows from a file are never marked doubtful; they are marked as off air instead.
        decode.lowConfidence = !fromFile && udp::DoubtfulCopy(w_.session.Tracker(), row);
        // Listeners read a decode against the latest status, for instance its dial frequency, so a
        // change since the last poll must go out first.
        SendStatusIfChanged();
        Send(udp::Encode(kId, decode));
        kept_.push_back({decode, row.start, row.longestPingSeconds, row.strongestDb});
        if (kept_.size() > kKeptDecodes) kept_.pop_front();
    }

    void Receive() {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket_.receiveDatagram(65536);
            const QByteArray data = datagram.data();
            const auto inbound =
                udp::ParseInbound(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()));
            if (!inbound || inbound->id != kId) continue;  // foreign, cut, unknown or for another program
            // Picks the Take overload for the message's type; a new type in the variant needs its
            // own overload to compile.
            std::visit([this](const auto& message) { Take(message); }, inbound->message);
        }
    }

    void Take(const udp::HaltTx&) {
        Note("halt-tx", "");
        w_.loop.Halt(TxCause::Network);
        // Reports the new state at once, without waiting for the next poll.
        SendStatusIfChanged();
    }
    void Take(const udp::FreeText& text) {
        // An empty text leaves the transmit buffer as it is.
        if (text.text.empty()) return;
        Note("free-text", text.text);
        w_.form.Memo(TextView::Memo4).setPlainText(QString::fromStdString(text.text));
        w_.loop.OperatorActivity();
        SendStatusIfChanged();
    }
    // Repeats the kept decodes oldest first, marked as not new so that listeners can tell them
    // from fresh ones.
    void Take(const udp::Replay&) {
        for (const KeptDecode& kept : kept_) {
            udp::Decode again = kept.decode;
            again.isNew = false;
            Send(udp::Encode(kId, again));
        }
    }
    void Take(const udp::Reply& reply) {
        // Only to a CQ this station sent on: as a double-click on it.
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            // The time of day comes round again every day, so the search runs from the newest
            // decode and takes the latest match.
            if (it->decode.message != reply.message || it->decode.millisOfDay != reply.millisOfDay) continue;
            // Tests the start of the text: "CQ G4XYZ" passes, "G4XYZ CQ " does not.
            if (reply.message.rfind("CQ ", 0) != 0) return;
            Note("reply", reply.message);
            OperatingPanel::Heard heard;
            heard.text = QString::fromStdString(reply.message);
            heard.start = it->start;
            heard.pingSeconds = it->longestPingSeconds;
            heard.pingDb = it->strongestDb;
            heard.fromFile = it->decode.offAir;
            Q_EMIT w_.operating.HeardDoubleClicked(heard);
            return;
        }
    }
    void Take(const udp::Location& location) {
        if (location.grid.empty()) return;
        Note("location", location.grid);
        // The field and the session are both set, so that what the operator sees agrees with what
        // the session uses.
        w_.contactPanel.MyGrid().setText(QString::fromStdString(location.grid));
        w_.session.SetMyGrid(location.grid);
        SendStatusIfChanged();
    }
    void Take(const udp::HighlightCallsign& highlight) {
        const auto colour = [](const udp::WireReader::Colour& c) {
            // A colour that was not sent becomes an invalid QColor.
            return c.valid ? QColor(c.red, c.green, c.blue) : QColor();
        };
        Note("highlight", highlight.callsign);
        w_.operating.HighlightCallsign(QString::fromStdString(highlight.callsign), colour(highlight.background),
                                       colour(highlight.foreground), highlight.highlightLast);
    }

    void Close() {
        if (closed_) return;
        // Must come before closed_ is set, because Send drops everything after that.
        Send(udp::EncodeClose(kId));
        closed_ = true;
        heartbeat_.stop();
        statusPoll_.stop();
    }

    // Holds what a reply needs beyond the datagram: the full start time, where the decode has only
    // the time of day, and the unrounded level.
    struct KeptDecode {
        udp::Decode decode;
        UtcTime start;
        double longestPingSeconds;
        double strongestDb;
    };

    UdpWiring w_;
    QUdpSocket socket_;
    QHostAddress address_;
    QTimer heartbeat_;
    QTimer statusPoll_;
    udp::Status status_;
    // Empty until a status has gone out, so the first one is sent whatever it holds.
    std::optional<udp::Status> sentStatus_;
    int bufferRevision_ = -1;
    UtcTime period_{};
    std::vector<std::string> sentTexts_;
    std::deque<KeptDecode> kept_;
    bool closed_ = false;
};

// The form is the link's parent and deletes it; the caller gets a reference that must not be used
// after the form is gone.
UdpLink& WireUdp(const UdpWiring& wiring) { return *new UdpLink(wiring); }

// UdpLink is defined only here, so callers elsewhere report a contact through this function.
void UdpLogged(UdpLink& link, const LoggedContact& contact, const std::string& adif) { link.Logged(contact, adif); }

}  // namespace quellmark
