/*
 * Declares the adapter through which code that knows only OperatorViews drives the Qt window. It
 * keeps a reference to the form and owns no widgets, so the form must outlive it.
 */
#pragma once
#include <QString>
#include <array>

class QWidget;

#include "station/OperatorViews.h"

namespace quellmark {

class TForm1;

// The station's view operations carried out on the Qt window.
class WindowViews : public OperatorViews {
public:
    // Also prepares the form's memo fields, so the form must already have created them.
    explicit WindowViews(TForm1& form);

    void InsertText(TextView view, std::string_view text) override;
    void ClearText(TextView view) override;
    void ScrollStrip(Strip strip) override;
    void SetPixel(Strip strip, int x, int y, Colour colour) override;
    void SetIndicator(Indicator indicator, bool visible) override;

    std::string Text(TextView view) const override;
    std::size_t TextLength(TextView view) const override;
    void MoveCaret(TextView view, std::size_t position) override;
    void SelectAll(TextView view) override;
    std::string SelectedText(TextView view) const override;
    void CopySelectionToClipboard(TextView view) override;
    void PasteClipboard(TextView view) override;

    std::string Button1Caption() const override;
    void SetButton1Caption(std::string_view caption) override;
    void ShowDeviceState(std::string_view state) override;
    void SetEnabled(Control control, bool enabled) override;
    void ShowSetupPanel(bool shown) override;
    void Focus(Control control) override;

    int TrackBar1Position() const override;
    int TrackBar2Position() const override;
    int RadioGroup1Index() const override;
    // Values outside 0 to 4 uncheck every item.
    void SetRadioGroup1Index(int index) override;

private:
    // Null for Control::SetUp1, which is a menu action and not a widget.
    QWidget* WidgetFor(Control control) const;

    TForm1& form_;
    // Kept as a member so that its storage can serve again from one call to the next.
    QString scratch_;  // reused by every insertion
};

}  // namespace quellmark
