#pragma once

namespace quellmark {

// How the station meets the sound card, as plain data.
struct SoundCardSettings {
    int deviceRate = 0;      // samples/s; 0: 11025 when the card takes it, else its own default
    double txLevelDb = 0;    // attenuation of the transmitted tones after synthesis
    double capturePpm = 0;   // clock corrections applied in the converter, per direction
    double playbackPpm = 0;

    bool operator==(const SoundCardSettings&) const = default;
};

}  // namespace quellmark
