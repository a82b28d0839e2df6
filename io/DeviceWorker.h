#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace quellmark {

// Runs the device operations that can block (open, start, stop, reset,
// close) one at a time on a thread of its own and waits a bounded time for
// each, so that a sound server that stopped answering can never hold the
// window's thread. An operation that overruns is left to finish by itself;
// until it has, the worker refuses further operations. Capture and playback
// share one worker, so the audio library is never entered twice at once.
class DeviceWorker {
public:
    // An operation: `run` on the worker thread; `undo` there too, right after
    // `run`, when the caller stopped waiting before it finished (to close a
    // device that opened too late, for instance). Both take `context`.
    struct Operation {
        void (*run)(void* context) = nullptr;
        void (*undo)(void* context) = nullptr;
        void* context = nullptr;
    };

    // Stopping and closing get `limit`; opening gets `openLimit`, since a
    // sound server takes longer to set a stream up than to end one.
    explicit DeviceWorker(std::chrono::milliseconds limit = std::chrono::milliseconds(1000),
                          std::chrono::milliseconds openLimit = std::chrono::milliseconds(3000));
    // Joins the thread; a thread still inside an overrun operation is left
    // behind (the program ends without waiting for it).
    ~DeviceWorker();
    DeviceWorker(const DeviceWorker&) = delete;
    DeviceWorker& operator=(const DeviceWorker&) = delete;

    // True when the operation finished within `limit`; false when it
    // overran or an earlier one is still running (then it does not start).
    bool Run(const Operation& operation, std::chrono::milliseconds limit);
    // An earlier operation overran and has not finished yet.
    bool Stuck() const;
    // Waits up to `limit` for such an operation to finish; true when it has.
    bool WaitUntilFree(std::chrono::milliseconds limit) const;
    std::chrono::milliseconds Limit() const { return limit_; }
    std::chrono::milliseconds OpenLimit() const { return openLimit_; }

private:
    // Shared with the thread, so that a thread left behind never touches
    // freed memory.
    struct Shared {
        std::mutex lock;
        std::condition_variable wake;
        Operation operation;
        bool pending = false;      // an operation waits for the thread
        bool running = false;      // the thread is inside an operation
        bool abandoned = false;    // its caller stopped waiting
        bool quit = false;
    };
    static void Loop(std::shared_ptr<Shared> shared);

    std::chrono::milliseconds limit_;
    std::chrono::milliseconds openLimit_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace quellmark
