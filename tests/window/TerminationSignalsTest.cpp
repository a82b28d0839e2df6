#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

#include "station/window/TerminationSignals.h"

namespace quellmark {
namespace {

// The signals arrive as Qt signals in the event loop instead of ending the
// process, for either kind.
TEST(TerminationSignalsTest, SignalsArriveInTheEventLoop) {
    TerminationSignals termination;
    QSignalSpy received(&termination, &TerminationSignals::Received);
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signalNumber);
        received.clear();
        ASSERT_EQ(raise(signalNumber), 0);
        ASSERT_TRUE(received.wait(2000));
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].toInt(), signalNumber);
    }
}

}  // namespace
}  // namespace quellmark
