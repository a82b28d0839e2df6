#pragma once
#include <sndfile.h>

#include <cstdint>
#include <string>

#include "tools/TempOutput.h"

namespace quellmark {

// Reads a mono 11025 samples/s audio file one capture slot at a time.
class AudioReader {
public:
    AudioReader() = default;
    AudioReader(const AudioReader&) = delete;
    AudioReader& operator=(const AudioReader&) = delete;
    ~AudioReader();

    // Opens the file and checks its layout; on failure `error` names the
    // problem (without the file name).
    bool Open(const std::string& path, std::string& error);

    // Number of slots the file fills, the last one possibly partly.
    std::int64_t SlotCount() const;

    // Reads the next slot of kBlockSize samples, zero-padding a final partial
    // slot. Fails when the audio ends before the length the file announced.
    bool ReadSlot(std::int16_t* slot, std::string& error);

private:
    SNDFILE* file_ = nullptr;
    std::int64_t frames_ = 0;
};

// Writes 16-bit mono PCM WAV at 11025 samples/s under a temporary name; the
// file appears under its real name only at Commit().
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool Create(const std::string& path, std::string& error);
    bool Write(const std::int16_t* samples, int count, std::string& error);
    bool Commit(std::string& error);

private:
    TempOutput output_;
    SNDFILE* file_ = nullptr;
};

}  // namespace quellmark
