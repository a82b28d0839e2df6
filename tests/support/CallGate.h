#pragma once
#include <condition_variable>
#include <mutex>

namespace quellmark::fakes {

// Holds a device call until the test lets it go, as a sound server that
// stopped answering holds the call into it.
class CallGate {
public:
    void Hold() {
        std::lock_guard<std::mutex> guard(lock_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            held_ = false;
        }
        wake_.notify_all();
    }
    // Called by the device call: returns at once unless the gate is held.
    void PassThrough() {
        std::unique_lock<std::mutex> guard(lock_);
        wake_.wait(guard, [this] { return !held_; });
    }

private:
    std::mutex lock_;
    std::condition_variable wake_;
    bool held_ = false;
};

}  // namespace quellmark::fakes
