/*
 * Owns both receivers and carries the message across a switch.
 */
#include "rx/choice/ReceiverPair.h"

namespace quellmark {

ReceiverPair::ReceiverPair()
    : standard_(std::make_unique<Receiver>()),
      enhanced_(std::make_unique<EnhancedReceiver>()),
      ordered_{standard_.get(), enhanced_.get()} {}

void ReceiverPair::Select(ReceiverChoice choice) {
    if (choice == choice_) return;
    // Taken before choice_ changes, because Active() would then return the new receiver.
    const MessageState shown = Active().Message();
    choice_ = choice;
    Active().AdoptMessage(shown);
}

}  // namespace quellmark
