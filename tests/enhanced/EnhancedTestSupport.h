#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "rx/ReceiverViews.h"
#include "rx/enhanced/LineEvents.h"
#include "rx/enhanced/VotedSlots.h"
#include "tx/Transmitter.h"

namespace quellmark::enhancedtest {

// The audio a station sends for `text` over `blocks` playback blocks, after
// `lead` samples of silence.
inline std::vector<std::int16_t> Transmission(const std::string& text, int blocks, int lead) {
    auto tx = std::make_unique<Transmitter>();
    tx->BuildFrames(text + std::string(kFramePadding, ' '));
    std::vector<std::int16_t> audio(static_cast<std::size_t>(lead), 0);
    std::vector<std::int16_t> block(kBlockSize);
    for (int b = 0; b < blocks; ++b) {
        tx->FillPlaybackBlock(block.data());
        audio.insert(audio.end(), block.begin(), block.end());
    }
    return audio;
}

// Runs a receiver over the audio slot by slot (the last slot zero-padded).
template <typename Rx, typename Views>
void Receive(const std::vector<std::int16_t>& audio, Rx& rx, Views& views) {
    std::vector<std::int16_t> slot(kBlockSize);
    for (std::size_t start = 0; start < audio.size(); start += kBlockSize) {
        std::fill(slot.begin(), slot.end(), 0);
        std::copy(audio.begin() + static_cast<long>(start),
                  audio.begin() + static_cast<long>(std::min(audio.size(), start + kBlockSize)), slot.begin());
        rx.ProcessSlot(slot.data(), views);
    }
}

// A frame read on its own voted into the slots, and what it changed shown to
// the views, as the receiver shows a block's events.
inline void AddShown(VotedSlots& slots, const ChosenFrame& frame, std::int64_t now, ReceiverViews& views) {
    auto events = std::make_unique<LineEvents>();
    slots.AddFrame(frame, now, *events);
    ShowLineEvents(*events, views);
}

// The same for a combined reading.
inline void SetCombinedShown(VotedSlots& slots, const ChosenFrame& frame, std::int64_t now, ReceiverViews& views) {
    auto events = std::make_unique<LineEvents>();
    slots.SetCombined(frame, now, *events);
    ShowLineEvents(*events, views);
}

}  // namespace quellmark::enhancedtest
