/*
 * Holds the whole window state in public members, so a test can set up a situation, run the
 * station code against the interface and inspect the result. Text calls go through Field, which
 * picks the field for a view, and edits act on that field's selection. One clipboard is shared by
 * all the fields.
 */
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "station/OperatorViews.h"

namespace quellmark::fakes {

// An editable text field: the selection runs from `anchor` to `caret`
// (either order); with nothing selected the two are equal.
struct FakeTextField {
    std::string text;
    std::size_t anchor = 0;
    std::size_t caret = 0;

    std::size_t SelectionStart() const { return anchor < caret ? anchor : caret; }
    // Subtracts the smaller end from the larger, as an unsigned difference would wrap otherwise:
    // anchor 5 and caret 2 give start 2 and length 3.
    std::size_t SelectionLength() const { return anchor < caret ? caret - anchor : anchor - caret; }
    void Insert(std::string_view inserted);
    // Does not clamp, so both ends must lie within the text.
    void Select(std::size_t from, std::size_t to) { anchor = from, caret = to; }
};

// The operator window in memory, in the state the window is created in.
class FakeOperatorViews : public OperatorViews {
public:
    FakeOperatorViews();

    void InsertText(TextView view, std::string_view text) override { Field(view).Insert(text); }
    // Replaces the whole field, so anchor and caret return to 0 along with the text instead of
    // pointing past its end.
    void ClearText(TextView view) override { Field(view) = FakeTextField{}; }
    void ScrollStrip(Strip strip) override;
    void SetPixel(Strip strip, int x, int y, Colour colour) override;
    void SetIndicator(Indicator indicator, bool visible) override { indicators[static_cast<int>(indicator)] = visible; }

    std::string Text(TextView view) const override { return Field(view).text; }
    std::size_t TextLength(TextView view) const override { return Field(view).text.size(); }
    void MoveCaret(TextView view, std::size_t position) override;
    // Leaves the caret at the end; a following InsertText replaces the entire text.
    void SelectAll(TextView view) override { Field(view).Select(0, Field(view).text.size()); }
    std::string SelectedText(TextView view) const override;
    // With nothing selected this empties the clipboard.
    void CopySelectionToClipboard(TextView view) override { clipboard = SelectedText(view); }
    void PasteClipboard(TextView view) override { Field(view).Insert(clipboard); }

    std::string Button1Caption() const override { return button1Caption; }
    void SetButton1Caption(std::string_view caption) override { button1Caption = caption; }
    void SetEnabled(Control control, bool on) override { enabled[control] = on; }
    void ShowSetupPanel(bool shown) override {
        setupPanelShown = shown;
        // Keeps the Panel1 entry in step with the panel's visibility, as the constructor does for
        // the hidden start state.
        enabled[Control::Panel1] = shown;
    }
    void Focus(Control control) override {
        focus = control;
        // Repeated requests for the same control are recorded too, while focus keeps just the
        // latest.
        focusHistory.push_back(control);
    }

    int TrackBar1Position() const override { return trackBar1; }
    int TrackBar2Position() const override { return trackBar2; }
    int RadioGroup1Index() const override { return radioGroup1; }
    void SetRadioGroup1Index(int index) override { radioGroup1 = index; }

    // The index is unchecked: a view's numeric value must be 0 to 5.
    FakeTextField& Field(TextView view) { return fields[static_cast<int>(view)]; }
    const FakeTextField& Field(TextView view) const { return fields[static_cast<int>(view)]; }
    // Throws std::out_of_range for a control that has no entry yet, rather than reporting it as
    // disabled.
    bool Enabled(Control control) const { return enabled.at(control); }

    std::array<FakeTextField, 6> fields;
    std::string clipboard;
    void ShowDeviceState(std::string_view state) override { deviceState = state; }
    std::string button1Caption = "Tx ON";
    std::string deviceState;
    std::map<Control, bool> enabled;
    bool setupPanelShown = false;
    // Shares its value with Panel1, so focus alone cannot tell a Focus(Panel1) call from the start
    // state; focusHistory can.
    static constexpr Control kNoFocus = Control::Panel1;
    Control focus = kNoFocus;
    std::vector<Control> focusHistory;
    int trackBar1 = 3;
    int trackBar2 = 7;
    int radioGroup1 = 4;
    std::array<bool, 2> indicators{};  // Panel2, Panel3
    std::vector<std::vector<Colour>> image1;  // rows of the waterfall strip
    std::vector<std::vector<Colour>> image3;  // rows of the symbol spectrum strip
    // Number of ScrollStrip calls for each strip, indexed by the Strip value.
    std::array<int, 2> scrolls{};
};

}  // namespace quellmark::fakes
