/*
 * Turns the operator's keys, clear buttons, sliders and receiver choices into changes of the views
 * and receivers. Settings go through ForEach rather than to the active receiver alone, so a later
 * SetReceiver needs no replay of them. RecordingReceiver builds a receiver outside that set and
 * applies the same settings by hand, so a setting added to one path belongs in the other too.
 */
#include "rx/choice/MakeReceiver.h"
#include "station/KeyFilters.h"
#include "station/Station.h"
#include "station/operating/ExpectedTexts.h"

namespace quellmark {

char Station::Memo4KeyPress(char key) { return TransmitBufferKey(key); }
char Station::Memo3KeyPress(char key) { return UpperCaseKey(key); }
char Station::Memo6KeyPress(char key) { return UpperCaseKey(key); }

// Clearing the validated view frees the message slots but keeps their text,
// so the next valid frame shows the whole line again.
void Station::Button2Click() {
    views_.ClearText(TextView::Memo2);
    views_.Focus(Control::Memo4);
    receivers_.ForEach([](BlockReceiver& r) { r.ClearSlotFlags(); });
}

// The transmit buffer's own Clear leaves the focus where it is.
void Station::Button3Click() { views_.ClearText(TextView::Memo4); }

void Station::Button4Click() {
    views_.ClearText(TextView::Memo1);
    views_.Focus(Control::Memo4);
}

void Station::Button5Click() {
    views_.ClearText(TextView::Memo5);
    views_.Focus(Control::Memo4);
}

void Station::TrackBar1Change() {
    receivers_.ForEach([&](BlockReceiver& r) { r.SetWaterfallSensitivity(views_.TrackBar1Position()); });
    views_.Focus(Control::Memo4);
}

void Station::TrackBar2Change() {
    receivers_.ForEach([&](BlockReceiver& r) { r.SetBackgroundFactor(views_.TrackBar2Position()); });
    views_.Focus(Control::Memo4);
}

void Station::SetReceiver(ReceiverChoice choice) { receivers_.Select(choice); }

void Station::SetFrequencyTolerance(int hz) {
    receivers_.ForEach([hz](BlockReceiver& r) { r.SetFrequencyTolerance(hz); });
}

void Station::ExpectFrom(std::string_view myCall, std::string_view dxCall, std::string_view dxGrid) {
    std::string from = std::string(myCall) + ',' + std::string(dxCall) + ',' + std::string(dxGrid);
    // The commas keep "AB" + "C" apart from "A" + "BC". They also make the first call go through
    // even with three empty arguments, since ",," differs from the initially empty expectedFrom_.
    if (from == expectedFrom_) return;
    expectedFrom_ = std::move(from);
    expectedTexts_ = ExpectedPartnerTexts(myCall, dxCall, dxGrid);
    // These views point into the strings of expectedTexts_, so the new list must be stored before
    // they are taken.
    const std::vector<std::string_view> texts(expectedTexts_.begin(), expectedTexts_.end());
    receivers_.ForEach([&texts](BlockReceiver& r) { r.SetExpectedTexts(texts); });
}

std::unique_ptr<BlockReceiver> Station::RecordingReceiver() const {
    std::unique_ptr<BlockReceiver> receiver = MakeReceiver(receivers_.Choice());
    receiver->SetWaterfallSensitivity(views_.TrackBar1Position());
    receiver->SetBackgroundFactor(views_.TrackBar2Position());
    receiver->SetFrequencyTolerance(FrequencyTolerance());
    const std::vector<std::string_view> texts(expectedTexts_.begin(), expectedTexts_.end());
    receiver->SetExpectedTexts(texts);
    // The message line comes from the active receiver, the one whose decoding the views show.
    receiver->AdoptMessage(receivers_.Active().Message());
    return receiver;
}

}  // namespace quellmark
