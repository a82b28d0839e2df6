#include "io/BoundedPtt.h"

#include <utility>

#include "io/SecondsText.h"

namespace quellmark {

BoundedPtt::BoundedPtt(std::unique_ptr<PttLine> line, Limits limits)
    : limits_(limits),
      shared_(std::make_shared<Shared>(std::move(line))),
      followsSetUpPort_(shared_->line->FollowsSetUpPort()),
      wanted_(shared_->line->Wanted()),
      refusal_(shared_->line->Refusal()),
      openFailure_(shared_->line->OpenFailure()),
      baseOpenFailure_(openFailure_) {
    thread_ = std::thread(&BoundedPtt::Loop, shared_);
}

// A release asked while the rig did not answer is still on its way: it is
// given the open limit to get there before the thread is left behind.
BoundedPtt::~BoundedPtt() {
    Close();
    WaitUntilFree(limits_.open);
    bool stuck;
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->quit = true;
        stuck = shared_->running || shared_->pending != Call::None;
        // Whatever is still running, the line ends released and closed.
        shared_->releaseAfter = shared_->closeAfter = true;
    }
    shared_->wake.notify_all();
    if (stuck) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool BoundedPtt::WaitUntilFree(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(shared_->lock);
    return shared_->wake.wait_for(guard, limit,
                                  [this] { return shared_->pending == Call::None && !shared_->running; });
}

void BoundedPtt::ChoosePort(std::string_view setUpPort) {
    std::lock_guard<std::mutex> guard(shared_->lock);
    if (shared_->running || shared_->pending != Call::None) return;
    shared_->line->ChoosePort(setUpPort);
    wanted_ = shared_->line->Wanted();
    refusal_ = shared_->line->Refusal();
}

bool BoundedPtt::Run(Call call, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(shared_->lock);
    // A dial reading never stands in a command's way: one not started yet
    // is dropped, one running is waited for (within the command's limit).
    if (shared_->pending == Call::ReadDial) shared_->pending = Call::None;
    if (shared_->running && shared_->reading) {
        shared_->wake.wait_for(guard, limit, [this] { return !shared_->running; });
    }
    if (shared_->running || shared_->pending != Call::None) {
        if (call == Call::KeyOff || call == Call::Close) shared_->releaseAfter = true;
        if (call == Call::Close) shared_->closeAfter = true;
        lastError_ = "the rig has not answered an earlier command yet" +
                     std::string(call == Call::KeyOff || call == Call::Close
                                     ? "; PTT is released as soon as it does"
                                     : "");
        return false;
    }
    shared_->pending = call;
    shared_->wake.notify_all();
    const bool finished = shared_->wake.wait_for(
        guard, limit, [this] { return shared_->pending == Call::None && !shared_->running; });
    if (!finished) {
        // The caller takes the call as failed, so the line ends released
        // whatever the late call did, and closed if it was to open or close.
        shared_->releaseAfter = true;
        if (call == Call::Open || call == Call::Close) shared_->closeAfter = true;
        lastError_ = "the rig did not answer within " + SecondsText(limit);
        if (call == Call::Open) openFailure_ = baseOpenFailure_ + ":\n" + lastError_;
        return false;
    }
    lastError_ = shared_->lastError;
    openFailure_ = shared_->openFailure;
    return shared_->result;
}

bool BoundedPtt::Open() { return Run(Call::Open, limits_.open); }

bool BoundedPtt::Key(bool on) { return Run(on ? Call::KeyOn : Call::KeyOff, limits_.key); }

void BoundedPtt::Close() { Run(Call::Close, limits_.key); }

std::optional<DialReading> BoundedPtt::ReadDial() {
    std::lock_guard<std::mutex> guard(shared_->lock);
    if (!shared_->running && shared_->pending == Call::None && shared_->open) {
        shared_->pending = Call::ReadDial;
        shared_->wake.notify_all();
    }
    return shared_->dial;
}

void BoundedPtt::Loop(std::shared_ptr<Shared> shared) {
    std::unique_lock<std::mutex> guard(shared->lock);
    for (;;) {
        shared->wake.wait(guard, [&] { return shared->pending != Call::None || shared->quit; });
        if (shared->pending == Call::None) return;
        const Call call = shared->pending;
        shared->pending = Call::None;
        shared->running = true;
        shared->reading = call == Call::ReadDial;
        guard.unlock();
        PttLine& line = *shared->line;
        bool result = true;
        std::optional<DialReading> dial;
        switch (call) {
            case Call::Open: result = line.Open(); break;
            case Call::KeyOn: result = line.Key(true); break;
            case Call::KeyOff: result = line.Key(false); break;
            case Call::Close: line.Close(); break;
            case Call::ReadDial: dial = line.ReadDial(); break;
            case Call::None: break;
        }
        std::string lastError = line.LastError();
        std::string openFailure(line.OpenFailure());
        guard.lock();
        if (call == Call::Open) shared->open = result;
        if (call == Call::Close) shared->open = false;
        if (call == Call::ReadDial) {
            // A reading is no command: its outcome is not a caller's.
            if (dial) shared->dial = std::move(dial);
        } else {
            shared->result = result;
            shared->lastError = std::move(lastError);
            shared->openFailure = std::move(openFailure);
        }
        // What the caller asked while this call ran, or gave up waiting for.
        while (shared->releaseAfter || shared->closeAfter) {
            const bool release = shared->releaseAfter && shared->open;
            const bool close = shared->closeAfter && shared->open;
            shared->releaseAfter = shared->closeAfter = false;
            guard.unlock();
            if (release) line.Key(false);
            if (close) line.Close();
            guard.lock();
            if (close) shared->open = false;
        }
        shared->running = shared->reading = false;
        shared->wake.notify_all();
        if (shared->quit) return;
    }
}

}  // namespace quellmark
