#pragma once
#include <array>
#include <cstdint>

#include "core/Tables.h"

namespace quellmark {

inline constexpr int kCaptureSlots = 8;

// Captured audio in 2048-sample slots. The capture hand-off advances the write
// counter after filling slot (write counter mod 8); the receiver processes slot
// (read counter mod 8) and advances the read counter. Both run on the same
// thread; an overrun simply overwrites the oldest unread slot.
struct CaptureRing {
    std::array<std::array<std::int16_t, kBlockSize>, kCaptureSlots> slots{};
    std::uint32_t writeCounter = 0;
    std::uint32_t readCounter = 0;

    std::uint32_t Unread() const { return writeCounter - readCounter; }
    // Forget every slot, as the station does when it returns to receive mode.
    void Reset() {
        writeCounter = 0;
        readCounter = 0;
    }
    std::array<std::int16_t, kBlockSize>& WriteSlot() { return slots[writeCounter % kCaptureSlots]; }
    const std::array<std::int16_t, kBlockSize>& ReadSlot() const { return slots[readCounter % kCaptureSlots]; }
};

// The receive tick has work once capture has reported a buffer and an unread
// slot waits.
inline bool HasWork(const CaptureRing& ring, bool captureStarted) { return captureStarted && ring.Unread() >= 1; }

}  // namespace quellmark
