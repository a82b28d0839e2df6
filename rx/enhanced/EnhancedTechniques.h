#pragma once

namespace quellmark {

// The enhanced receiver's techniques, each of which can be left out to
// measure what it gives (the benchmark does; a station uses them all).
struct EnhancedTechniques {
    bool retrack = true;      // re-find the element grid in every block (else: fix it once, at the first lock)
    bool coherent = true;     // coherent detection (else: tone energies only)
    bool longReach = true;    // +-64-element phase reference on a steady channel (else: always +-16)
    bool choice = true;       // let the check character choose among alternative readings
    bool rivals = true;       // refuse a frame when another reading that checks is nearly as likely
    bool repeats = true;      // take less likely readings (two elements turned) that repeat the line's payload
    bool combining = true;    // combine the message's repetitions and pings
    bool frequency = true;    // estimate and correct the frequency offset
    bool fallback = true;     // add the standard chain's frames that repeat a slot's shown payload
    bool cycle = true;        // once the message's cycle is known, no frame where it has none; slots past its last cleared
    bool interference = true; // take carriers and clicks out of the audio before the tone filters
};

}  // namespace quellmark
