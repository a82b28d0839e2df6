#pragma once
#include <cstdint>

namespace quellmark {

// Why a transmission starts or stops. Every start and stop goes through
// Station::SetTransmitting with one of these, and the observer hears it. A
// new source of starts and stops (a contact sequencer) adds its own cause
// here and its word in the station log.
enum class TxCause : std::uint8_t {
    Operator,       // "Tx ON" / "Tx OFF" pressed
    Schedule,       // a timed period's boundary
    Watchdog,       // no operator activity for the set minutes
    KeyingFailure,  // the PTT line could not be keyed at the start
    OutputLoss,     // the audio output stopped playing
    NoOutput,       // the audio output could not be opened at the start: nothing was keyed
    RadioSettings,  // the radio settings closed the keying line
    Exit,           // the program ends: window closed, Exit, a signal, --exit-after
    Sequencer,      // the contact sequencer: the next message, or the contact is over
    Halt,           // the window's Halt (button, Esc, Ctrl+H): ends a transmission and disarms
    Network,        // a logger or map program asked to halt (UDP Halt Tx)
};

}  // namespace quellmark
