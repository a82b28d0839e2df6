#pragma once

namespace quellmark {

class TForm1;

// Once the panels beside and below the designed controls are in place: the
// window's minimum size becomes the one at which every panel has at least
// its layout's minimum (nothing in them clipped), so that a window manager
// or the operator cannot shrink it further; the designed controls keep
// their places whatever the size.
void KeepPanelsUnclipped(TForm1& form);

}  // namespace quellmark
