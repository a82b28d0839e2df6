#pragma once
#include <sndfile.h>

#include <cstdint>
#include <string>

#include "tools/TempOutput.h"

namespace quellmark {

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
