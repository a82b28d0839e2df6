#pragma once
#include <string_view>

#include "rx/ReceiverViews.h"

namespace quellmark {

// Views that keep nothing: for a receive chain whose drawing and text are
// not shown (the stream decoder, the enhanced receiver's standard fallback).
class DiscardingViews final : public ReceiverViews {
public:
    void InsertText(TextView, std::string_view) override {}
    void ClearText(TextView) override {}
    void ScrollStrip(Strip) override {}
    void SetPixel(Strip, int, int, Colour) override {}
    void SetIndicator(Indicator, bool) override {}
};

}  // namespace quellmark
