/*
 * Passes the operator's typing, clear buttons and sliders on to the views and receivers, and moves
 * the message from one receiver to the other on a switch. Slider values and slot clears go to both
 * receivers, so the one not in use has them already when SetReceiver turns to it. The message line
 * and the filled slots are instead copied across at the switch.
 */
#include <array>

#include "station/KeyFilters.h"
#include "station/Station.h"

namespace quellmark {

char Station::Memo4KeyPress(char key) { return TransmitBufferKey(key); }
char Station::Memo3KeyPress(char key) { return UpperCaseKey(key); }
char Station::Memo6KeyPress(char key) { return UpperCaseKey(key); }

// Clearing the validated view frees the message slots but keeps their text,
// so the next valid frame shows the whole line again.
void Station::Button2Click() {
    views_.ClearText(TextView::Memo2);
    views_.Focus(Control::Memo4);
    receiver_->ClearSlotFlags();
    enhancedReceiver_->ClearSlotFlags();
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
    receiver_->SetWaterfallSensitivity(views_.TrackBar1Position());
    enhancedReceiver_->SetWaterfallSensitivity(views_.TrackBar1Position());
    views_.Focus(Control::Memo4);
}

void Station::TrackBar2Change() {
    receiver_->SetBackgroundFactor(views_.TrackBar2Position());
    enhancedReceiver_->SetBackgroundFactor(views_.TrackBar2Position());
    views_.Focus(Control::Memo4);
}

void Station::SetReceiver(ReceiverChoice choice) {
    // Choosing the receiver already in use must change nothing: going on would copy the other
    // receiver's message over the current one.
    if (choice == receiverChoice_) return;
    if (choice == ReceiverChoice::Enhanced) {
        const FrameValidator& standard = receiver_->Validator();
        enhancedReceiver_->AdoptMessage(standard.messageLine.data(), standard.slotReceived.data());
    } else {
        const VotedSlots& voted = enhancedReceiver_->Slots();
        // AdoptMessage takes the flags as one array, while the voted slots answer for one slot at
        // a time.
        std::array<bool, kMessageSlots> received{};
        for (int s = 0; s < kMessageSlots; ++s) received[s] = voted.Received(s);
        receiver_->AdoptMessage(voted.Line().data(), received.data());
    }
    receiverChoice_ = choice;
}

}  // namespace quellmark
