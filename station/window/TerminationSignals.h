#pragma once
#include <QObject>

class QSocketNotifier;

namespace quellmark {

// Brings SIGINT, SIGTERM, SIGHUP and SIGQUIT into the Qt event loop through a signalfd, so that
// a terminated station can still release its transmitter before it ends.
// BlockInThisThread must run before any other thread starts (audio services
// start their own): threads inherit the mask, and a thread that does not
// block the signals would take the default action and end the process at once.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static void BlockInThisThread();

    // Throws std::runtime_error when the descriptor cannot be created.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void Received(int signalNumber);

private:
    void Drain();

    int descriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quellmark
