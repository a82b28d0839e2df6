/*
 * Implements text editing and pixel drawing on plain strings and colour rows, which tests can read
 * back directly.
 */
#include "tests/support/FakeOperatorViews.h"

namespace quellmark::fakes {

void FakeTextField::Insert(std::string_view inserted) {
    const std::size_t start = SelectionStart();
    // Replaces the selection, or inserts when it is empty: "abcd" with anchor 3 and caret 1
    // becomes "aXd" for an inserted "X", with the caret at 2.
    text.replace(start, SelectionLength(), inserted);
    anchor = caret = start + inserted.size();
}

FakeOperatorViews::FakeOperatorViews()
    : image1(kWaterfallHeight, std::vector<Colour>(kWaterfallWidth, 0xFFFFFF)),
      image3(kSymbolStripHeight, std::vector<Colour>(kSymbolStripWidth, 0xFFFFFF)) {
    for (Control c : {Control::Memo1, Control::Memo2, Control::Memo3, Control::Memo4, Control::Memo5,
                      Control::Memo6, Control::Button1, Control::Button11, Control::SetUp1})
        enabled[c] = true;
    enabled[Control::Panel1] = false;
}

void FakeOperatorViews::ScrollStrip(Strip strip) {
    auto& rows = strip == Strip::Image1 ? image1 : image3;
    // Each row takes the one below it and the top row is lost. Comparing y + 1 avoids the unsigned
    // wrap that size() - 1 would give with no rows.
    for (std::size_t y = 0; y + 1 < rows.size(); ++y) rows[y] = rows[y + 1];  // bottom row keeps its pixels
    ++scrolls[static_cast<int>(strip)];
}

void FakeOperatorViews::SetPixel(Strip strip, int x, int y, Colour colour) {
    auto& rows = strip == Strip::Image1 ? image1 : image3;
    if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[y].size())) return;
    rows[y][x] = colour;
}

void FakeOperatorViews::MoveCaret(TextView view, std::size_t position) {
    FakeTextField& field = Field(view);
    // Clamped because a start past the end would make a later replace or substr throw.
    if (position > field.text.size()) position = field.text.size();
    field.Select(position, position);
}

std::string FakeOperatorViews::SelectedText(TextView view) const {
    const FakeTextField& field = Field(view);
    return field.text.substr(field.SelectionStart(), field.SelectionLength());
}

}  // namespace quellmark::fakes
