#pragma once
#include <string>
#include <vector>

#include "station/OperatorViews.h"

namespace quellmark {

// Message boxes that the station holds back while the transmitter may still
// be keyed: a modal box waits for the operator, and the release must not wait
// with it. Boxes raised meanwhile are shown in order once the last hold ends.
class HeldMessageBoxes final : public MessageBoxes {
public:
    explicit HeldMessageBoxes(MessageBoxes& boxes) : boxes_(boxes) {}

    // Holds nest: the boxes appear when every Hold has had its Resume.
    void Hold() { ++holds_; }
    void Resume();

    void Warning(std::string_view text, std::string_view caption) override;
    void Error(std::string_view text) override;
    void Information(std::string_view text, std::string_view caption) override;

private:
    enum class Kind { Warning, Error, Information };
    struct HeldBox {
        Kind kind;
        std::string text;
        std::string caption;
    };
    void Show(const HeldBox& box);

    MessageBoxes& boxes_;
    std::vector<HeldBox> held_;
    int holds_ = 0;
};

}  // namespace quellmark
