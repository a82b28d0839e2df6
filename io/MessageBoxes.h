#pragma once
#include <string_view>

namespace quellmark {

// Modal boxes with no owner window; each returns once it has been closed.
// The devices' hand-off objects report a device they cannot open through
// them, so they live beside the devices; the window implements them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual void Warning(std::string_view text, std::string_view caption) = 0;
    virtual void Error(std::string_view text) = 0;
    virtual void Information(std::string_view text, std::string_view caption) = 0;
};

// The two captions of the station's boxes.
inline constexpr std::string_view kCwCaption = "Korvane CW Program";
inline constexpr std::string_view kDrimbleCaption = "Korvane Drimble Program";

}  // namespace quellmark
