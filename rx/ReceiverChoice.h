#pragma once

namespace quellmark {

// Which receiver decodes the captured audio: the standard receive chain (the
// default) or the enhanced receiver for weak, fading and short signals.
enum class ReceiverChoice { Standard, Enhanced };

}  // namespace quellmark
