#pragma once
#include <array>
#include <memory>

#include "rx/BlockReceiver.h"
#include "rx/Receiver.h"
#include "rx/ReceiverChoice.h"
#include "rx/enhanced/EnhancedReceiver.h"

namespace quellmark {

// The station's two receivers: both follow the operator's settings and
// message-line actions, the one chosen decodes the capture slots. Choosing
// the other hands it the line and the filled slots, so the views keep what
// they show.
class ReceiverPair {
public:
    ReceiverPair();

    // The receiver that decodes from the next block on.
    BlockReceiver& Active() { return *ordered_[Index(choice_)]; }
    const BlockReceiver& Active() const { return *ordered_[Index(choice_)]; }
    ReceiverChoice Choice() const { return choice_; }
    void Select(ReceiverChoice choice);

    // Visits each receiver, the standard one first.
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (BlockReceiver* receiver : ordered_) visit(*receiver);
    }

    // Each by name, for what only one of them has.
    Receiver& Standard() { return *standard_; }
    const Receiver& Standard() const { return *standard_; }
    const EnhancedReceiver& Enhanced() const { return *enhanced_; }

private:
    static std::size_t Index(ReceiverChoice choice) { return choice == ReceiverChoice::Enhanced ? 1 : 0; }

    std::unique_ptr<Receiver> standard_;
    std::unique_ptr<EnhancedReceiver> enhanced_;
    std::array<BlockReceiver*, 2> ordered_;
    ReceiverChoice choice_ = ReceiverChoice::Standard;
};

}  // namespace quellmark
