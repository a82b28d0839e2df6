#pragma once
#include <array>
#include <cstdint>
#include <mutex>

namespace quellmark {

inline constexpr int kPendingPositions = 5;
inline constexpr std::uint32_t kPendingCountLimit = 3;

// Numbers of completed capture buffers waiting for the hand-off, each stored
// as buffer number plus one so that 0 marks an empty position. The capture
// callback appends on the audio thread; the hand-off takes on the window's
// thread. One mutex covers exactly these queue steps and nothing else.
//
// The count stops at 3: once it is there every further completion lands in
// position 3, replacing the number waiting there. Position 4 is never written
// and is what the shift moves into position 3.
class PendingQueue {
public:
    void Append(std::uint32_t bufferNumber);
    // Removes and returns the oldest entry (buffer number plus one), or 0
    // when position 0 is empty, in which case nothing changes.
    std::uint32_t Take();
    std::uint32_t Front() const;
    void Clear();

    struct Snapshot {
        std::array<std::uint32_t, kPendingPositions> positions{};
        std::uint32_t count = 0;
    };
    Snapshot Read() const;

private:
    mutable std::mutex lock_;
    std::array<std::uint32_t, kPendingPositions> positions_{};
    std::uint32_t count_ = 0;
};

}  // namespace quellmark
