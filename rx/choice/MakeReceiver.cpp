/*
 * Builds the chosen receiver on the heap and hands the caller sole ownership.
 */
#include "rx/choice/MakeReceiver.h"

#include "rx/Receiver.h"
#include "rx/enhanced/EnhancedReceiver.h"

namespace quellmark {

std::unique_ptr<BlockReceiver> MakeReceiver(ReceiverChoice choice, const EnhancedTechniques& techniques) {
    switch (choice) {
        case ReceiverChoice::Enhanced: return std::make_unique<EnhancedReceiver>(techniques);
        case ReceiverChoice::Standard: break;
    }
    // Any value but Enhanced ends here, so the result is never null.
    return std::make_unique<Receiver>();
}

}  // namespace quellmark
