#include "station/Station.h"

namespace quellmark {

void Station::Memo6DblClick() { views_.ClearText(TextView::Memo6); }

void Station::Button7Click() {
    views_.InsertText(TextView::Memo4, cqMacro_.data());
    views_.Focus(Control::Memo4);
}

void Station::Button8Click() {
    views_.InsertText(TextView::Memo4, qrzMacro_.data());
    views_.Focus(Control::Memo4);
}

// A space, the other station's text by way of the clipboard, " DE " and the
// own callsign, all at the caret of the transmit buffer.
void Station::Button10Click() {
    if (views_.TextLength(TextView::Memo6) == 0) return;
    views_.InsertText(TextView::Memo4, " ");
    views_.SelectAll(TextView::Memo6);
    views_.CopySelectionToClipboard(TextView::Memo6);
    views_.PasteClipboard(TextView::Memo4);
    views_.InsertText(TextView::Memo4, " DE ");
    views_.InsertText(TextView::Memo4, config_.Callsign());
    views_.Focus(Control::Memo4);
}

}  // namespace quellmark
