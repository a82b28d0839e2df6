#include "station/HeldMessageBoxes.h"

#include <utility>

namespace quellmark {

void HeldMessageBoxes::Resume() {
    if (holds_ > 0) --holds_;
    if (holds_ > 0) return;
    // A box shown here may start another hold (its event loop runs the
    // operator's clicks), so the list is taken before any box is shown.
    std::vector<HeldBox> boxes;
    boxes.swap(held_);
    for (const HeldBox& box : boxes) Show(box);
}

void HeldMessageBoxes::Show(const HeldBox& box) {
    if (holds_ > 0) {
        held_.push_back(box);
        return;
    }
    switch (box.kind) {
        case Kind::Warning: boxes_.Warning(box.text, box.caption); break;
        case Kind::Error: boxes_.Error(box.text); break;
        case Kind::Information: boxes_.Information(box.text, box.caption); break;
    }
}

void HeldMessageBoxes::Warning(std::string_view text, std::string_view caption) {
    Show({Kind::Warning, std::string(text), std::string(caption)});
}

void HeldMessageBoxes::Error(std::string_view text) { Show({Kind::Error, std::string(text), {}}); }

void HeldMessageBoxes::Information(std::string_view text, std::string_view caption) {
    Show({Kind::Information, std::string(text), std::string(caption)});
}

}  // namespace quellmark
