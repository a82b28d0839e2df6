#include "station/window/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/signalfd.h>
#include <unistd.h>

namespace quellmark {
namespace {

sigset_t TerminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // A closed terminal (SIGHUP) and Ctrl+\ (SIGQUIT) end the station the
    // same way: their default actions would leave the transmitter keyed. A
    // station started under nohup keeps ignoring SIGHUP: an ignored signal
    // is never queued.
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGQUIT);
    return set;
}

}  // namespace

void TerminationSignals::BlockInThisThread() {
    const sigset_t set = TerminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    BlockInThisThread();
    const sigset_t set = TerminationSet();
    descriptor_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (descriptor_ < 0) {
        throw std::runtime_error(std::string("Cannot watch for termination signals: ") +
                                 std::strerror(errno));
    }
    notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
}

TerminationSignals::~TerminationSignals() {
    if (descriptor_ >= 0) close(descriptor_);
}

void TerminationSignals::Drain() {
    signalfd_siginfo info;
    while (read(descriptor_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        Q_EMIT Received(static_cast<int>(info.ssi_signo));
    }
}

}  // namespace quellmark
