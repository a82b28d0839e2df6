/*
 * Passes one operation at a time from a calling thread to the worker thread through a block
 * guarded by one mutex. Run marks the operation pending and waits; Loop turns pending into
 * running, executes it outside the lock, then clears running to let the waiter go. Callers and
 * worker wait on the same condition variable, so each wait tests a predicate and each wake
 * notifies everyone.
 */
#include "io/DeviceWorker.h"

#include <utility>

namespace quellmark {

DeviceWorker::DeviceWorker(std::chrono::milliseconds limit, std::chrono::milliseconds openLimit)
    : limit_(limit), openLimit_(openLimit), shared_(std::make_shared<Shared>()), thread_(&DeviceWorker::Loop, shared_) {}

DeviceWorker::~DeviceWorker() {
    bool stuck;
    {
        std::lock_guard<std::mutex> guard(shared_->lock);
        shared_->quit = true;
        // Read under the same lock that sets quit. A pending operation counts too: the thread
        // still runs it before quitting, so a join could block.
        stuck = shared_->running || shared_->pending;
    }
    shared_->wake.notify_all();
    if (stuck) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool DeviceWorker::Stuck() const {
    std::lock_guard<std::mutex> guard(shared_->lock);
    return shared_->running || shared_->pending;
}

bool DeviceWorker::WaitUntilFree(std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> guard(shared_->lock);
    return shared_->wake.wait_for(guard, limit, [this] { return !shared_->pending && !shared_->running; });
}

bool DeviceWorker::Run(const Operation& operation, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> guard(shared_->lock);
    if (shared_->running || shared_->pending) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    shared_->operation = operation;
    shared_->abandoned = false;
    shared_->pending = true;
    shared_->wake.notify_all();
    const bool finished = shared_->wake.wait_until(guard, deadline, [this] { return !shared_->pending && !shared_->running; });
    // After an overrun the worker still uses the context for `run` and `undo`, so it must outlive
    // this return.
    if (!finished) shared_->abandoned = true;
    return finished;
}

void DeviceWorker::Loop(std::shared_ptr<Shared> shared) {
    std::unique_lock<std::mutex> guard(shared->lock);
    for (;;) {
        shared->wake.wait(guard, [&] { return shared->pending || shared->quit; });
        if (!shared->pending) return;
        const Operation operation = shared->operation;
        shared->pending = false;
        shared->running = true;
        guard.unlock();
        operation.run(operation.context);
        guard.lock();
        // Under the lock, so that the caller either sees the operation finish
        // or has given up on it before the undo is decided.
        if (shared->abandoned && operation.undo != nullptr) {
            // Running stays true during the undo, so Run keeps refusing and WaitUntilFree keeps
            // waiting until it ends.
            guard.unlock();
            operation.undo(operation.context);
            guard.lock();
        }
        shared->running = false;
        shared->wake.notify_all();
        if (shared->quit) return;
    }
}

}  // namespace quellmark
