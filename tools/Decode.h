#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rx/ReceiverChoice.h"
#include "rx/ToneChannels.h"
#include "rx/enhanced/EnhancedTechniques.h"
#include "io/audiofile/AudioReader.h"
#include "rx/enhanced/FrequencySearch.h"

namespace quellmark {

struct DecodeOptions {
    std::string inPath;
    bool json = false;
    bool pings = false;  // list the pings (runs of carrier-present blocks)
    bool messages = false;  // list what each 30-second span validated
    std::optional<std::string> waterfallPath;
    std::optional<std::string> symbolsPath;
    int sensitivity = kStartupSensitivity;
    int background = kStartupBackground;
    ReceiverChoice receiver = ReceiverChoice::Standard;
    EnhancedTechniques techniques;  // what the enhanced receiver uses
    int toleranceHz = FrequencySearch::kDefaultToleranceHz;  // the enhanced receiver's frequency search
    ChannelChoice channel = ChannelChoice::Mix;
    std::vector<std::string> expect;  // own call, the other station's call and grid: its expected messages
};

// Runs the receive chain over the file slot by slot, from the state right
// after start-up, and prints what the views received to `out`. Images are
// written only when everything succeeded. Returns the exit status; all
// diagnostics go to `err`.
int RunDecode(const DecodeOptions& options, std::ostream& out, std::ostream& err);

}  // namespace quellmark
