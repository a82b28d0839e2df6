/*
 * Keeps completed buffer numbers oldest first in a small array; each method holds the mutex for
 * its whole step, so a reader never sees a half-done shift.
 */
#include "io/PendingQueue.h"

namespace quellmark {

void PendingQueue::Append(std::uint32_t bufferNumber) {
    std::lock_guard<std::mutex> guard(lock_);
    positions_[count_] = bufferNumber + 1;
    if (count_ < kPendingCountLimit) ++count_;
}

std::uint32_t PendingQueue::Take() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t oldest = positions_[0];
    if (oldest == 0) return 0;
    for (int p = 0; p + 1 < kPendingPositions; ++p) positions_[p] = positions_[p + 1];
    // Four entries can wait while the count stands at 3, so the fourth Take in a row finds it
    // already 0; unguarded, it would wrap.
    if (count_ > 0) --count_;
    return oldest;
}

std::uint32_t PendingQueue::Front() const {
    std::lock_guard<std::mutex> guard(lock_);
    return positions_[0];
}

void PendingQueue::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    count_ = 0;
    positions_.fill(0);
}

PendingQueue::Snapshot PendingQueue::Read() const {
    std::lock_guard<std::mutex> guard(lock_);
    return Snapshot{positions_, count_};
}

}  // namespace quellmark
