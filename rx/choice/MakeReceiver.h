#pragma once
#include <memory>

#include "rx/BlockReceiver.h"
#include "rx/ReceiverChoice.h"
#include "rx/enhanced/EnhancedTechniques.h"

namespace quellmark {

// A receiver of the given choice, in the state right after start-up. The
// techniques are the enhanced receiver's; the standard one has none.
std::unique_ptr<BlockReceiver> MakeReceiver(ReceiverChoice choice, const EnhancedTechniques& techniques = {});

}  // namespace quellmark
