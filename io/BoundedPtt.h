#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "io/PttLine.h"

namespace quellmark {

// A keying line whose calls can block for seconds (a rig over CAT that
// stopped answering) run on a thread of their own: the caller waits at most
// the limit for each, so the window is never held longer. A call that
// overruns fails with that said; it is left to finish by itself, and while
// it runs every further call fails at once. What the caller asked for in
// the meantime is not lost: a release (or a close) asked while the line was
// busy is done as soon as the overrun call returns, and an open that
// returned too late is closed again, so the transmitter is released on every
// way out. The line is owned by the thread's shared state, so a thread left
// behind at destruction finishes with it and releases and closes it.
class BoundedPtt final : public PttLine {
public:
    struct Limits {
        std::chrono::milliseconds open{3000};
        std::chrono::milliseconds key{1000};  // also a close
    };
    BoundedPtt(std::unique_ptr<PttLine> line, Limits limits);
    ~BoundedPtt() override;
    BoundedPtt(const BoundedPtt&) = delete;
    BoundedPtt& operator=(const BoundedPtt&) = delete;

    // These ask the line about its configuration, not the device: answered
    // at once. The line they forward to never changes them.
    void ChoosePort(std::string_view setUpPort) override;
    bool FollowsSetUpPort() const override { return followsSetUpPort_; }
    bool Wanted() const override { return wanted_; }
    PttRefusal Refusal() const override { return refusal_; }

    bool Open() override;
    bool Key(bool on) override;
    void Close() override;
    const char* LastError() const override { return lastError_.c_str(); }
    std::string_view OpenFailure() const override { return openFailure_; }
    // The last reading at once; a new one is asked when the line is idle.
    std::optional<DialReading> ReadDial() override;

    // The line itself, for tests that look at what it is; never to be
    // called while the worker may be in it.
    PttLine& Inner() { return *shared_->line; }
    // Waits up to `limit` for a call that overran to finish, with what was
    // asked meanwhile; true when the line is free.
    bool WaitUntilFree(std::chrono::milliseconds limit);

private:
    enum class Call { None, Open, KeyOn, KeyOff, Close, ReadDial };
    struct Shared {
        explicit Shared(std::unique_ptr<PttLine> l) : line(std::move(l)) {}
        std::mutex lock;
        std::condition_variable wake;
        std::unique_ptr<PttLine> line;
        Call pending = Call::None;
        bool running = false;
        bool releaseAfter = false;  // release once the running call returns
        bool closeAfter = false;    // and close
        bool open = false;          // the line is open, as far as the thread knows
        bool quit = false;
        bool reading = false;  // the running call is a dial reading
        std::optional<DialReading> dial;
        bool result = false;
        std::string lastError;
        std::string openFailure;
    };
    static void Loop(std::shared_ptr<Shared> shared);
    bool Run(Call call, std::chrono::milliseconds limit);

    Limits limits_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    bool followsSetUpPort_;
    bool wanted_;
    PttRefusal refusal_;
    std::string lastError_;
    std::string openFailure_;
    std::string baseOpenFailure_;  // the line's own before any open: what an open that overran adds to
};

}  // namespace quellmark
