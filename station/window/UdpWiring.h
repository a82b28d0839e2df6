#pragma once
#include <string>

#include "station/network/UdpServer.h"

namespace quellmark {

class Clock;
class ContactPanel;
class ContactSession;
class OperatingLoop;
class OperatingPanel;
class Station;
class StationLog;
class TForm1;
struct LoggedContact;

// The station on the loggers' and maps' UDP protocol: what it hears, its
// state and its logged contacts go to the server; the server's requests
// (halt, free text, replay, reply, location) come back. Lives as long as
// the window; `Logged` is what the contact log calls.
struct UdpWiring {
    TForm1& form;
    OperatingPanel& operating;
    ContactPanel& contactPanel;
    ContactSession& session;
    OperatingLoop& loop;
    Station& station;
    StationLog& log;
    const Clock& clock;
    udp::Server server;
    std::string version;
};
class UdpLink;
UdpLink& WireUdp(const UdpWiring& wiring);
// A contact was logged: QSO Logged and Logged ADIF (`adif`: the ADI text as
// the log file holds it).
void UdpLogged(UdpLink& link, const LoggedContact& contact, const std::string& adif);

}  // namespace quellmark
