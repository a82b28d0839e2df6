#pragma once
#include <functional>
#include <string>

namespace quellmark {

class AdifLog;
class Clock;
class ContactPanel;
class ContactSession;
class OperatingLoop;
class OperatingPanel;
class SettingsFile;
class Station;
class StationLog;
class TForm1;
struct LoggedContact;

// Puts the contact panel below the designed controls (which keep their
// places), across their width.
ContactPanel& AddContactPanel(TForm1& form);

// Connects the contact panel to the session, the transmit buffer and the
// "Other Station" field (the DX call: typing in either shows in both), the
// message and ping lists (a double-click answers the station heard), the
// settings and the contact log. `unsaved` hears a settings save that failed.
struct ContactWiring {
    TForm1& form;
    ContactPanel& panel;
    OperatingPanel& operating;
    ContactSession& session;
    OperatingLoop& loop;
    Station& station;
    SettingsFile& settings;
    const AdifLog& adif;
    StationLog& log;
    const Clock& clock;
    std::function<void(const std::string&)> unsaved;
    // Hears each contact logged, with the record as the log file holds it
    // (the network's QSO Logged and Logged ADIF); may be empty.
    std::function<void(const LoggedContact&, const std::string& record)> logged = {};
};
void WireContact(const ContactWiring& wiring);

}  // namespace quellmark
