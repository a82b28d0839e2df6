#pragma once

namespace quellmark {

// The rate a sound card is opened at and the correction for its clock. The
// station always works at 11025 samples/s; a card opened at another rate is
// converted to and from it.
struct DeviceRate {
    int requested = 0;      // samples/s; 0: 11025 when the card takes it, else the card's own default
    double ppm = 0;         // the card's clock error in parts per million, corrected in the converter
};

}  // namespace quellmark
