#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "io/MessageBoxes.h"
#include "rx/ReceiverViews.h"

namespace quellmark {

// Controls that the station logic enables, disables or focuses, under the
// window's component names.
enum class Control {
    Memo1, Memo2, Memo3, Memo4, Memo5, Memo6,
    Button1, Button11, SetUp1, Panel1,
};

enum class TimerId { Timer1, Timer2, Timer3 };

// Everything the station logic reads from and writes to the operator window.
// The Qt window implements it; tests use an in-memory fake. Text fields insert
// at the caret, replacing any selection; the key filters are not applied to
// inserted text.
class OperatorViews : public ReceiverViews {
public:
    // Text fields.
    virtual std::string Text(TextView view) const = 0;   // whole text, a line break as CR LF
    virtual std::size_t TextLength(TextView view) const = 0;
    virtual void MoveCaret(TextView view, std::size_t position) = 0;
    virtual void SelectAll(TextView view) = 0;
    virtual std::string SelectedText(TextView view) const = 0;
    virtual void CopySelectionToClipboard(TextView view) = 0;
    virtual void PasteClipboard(TextView view) = 0;

    // Buttons, menu item and panels.
    virtual std::string Button1Caption() const = 0;
    virtual void SetButton1Caption(std::string_view caption) = 0;
    virtual void SetEnabled(Control control, bool enabled) = 0;
    virtual void ShowSetupPanel(bool shown) = 0;  // Panel1: shown and enabled, or hidden and disabled
    virtual void Focus(Control control) = 0;
    // A device's trouble that lasts (audio input lost and being reopened),
    // shown until it is over; an empty text clears it.
    virtual void ShowDeviceState(std::string_view state) = 0;

    // Sliders and the PTT radio group.
    virtual int TrackBar1Position() const = 0;
    virtual int TrackBar2Position() const = 0;
    virtual int RadioGroup1Index() const = 0;  // -1 when nothing is selected
    virtual void SetRadioGroup1Index(int index) = 0;
};

class StationTimers {
public:
    virtual ~StationTimers() = default;
    virtual void Start(TimerId timer) = 0;
    virtual void Stop(TimerId timer) = 0;
    virtual bool Running(TimerId timer) const = 0;
};

class Desktop {
public:
    virtual ~Desktop() = default;
    // Starts the desktop's viewer on the page; false when no viewer could be
    // started (no desktop launcher, or it refused).
    virtual bool OpenHelpPage(const std::string& path) = 0;
    virtual void CloseMainWindow() = 0;
};

}  // namespace quellmark
