#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/Tables.h"

typedef struct sf_private_tag SNDFILE;

namespace quellmark {

// Reads a 16-bit-or-better mono 11025 Hz recording one 2048-sample block at a
// time, the last block padded with silence.
class RecordingReader {
public:
    RecordingReader() = default;
    ~RecordingReader();
    RecordingReader(const RecordingReader&) = delete;
    RecordingReader& operator=(const RecordingReader&) = delete;

    // Empty on success, else the reason (names the file).
    std::string Open(const std::string& path);
    // False at the end of the file.
    bool Next(std::array<std::int16_t, kBlockSize>& block);

private:
    SNDFILE* file_ = nullptr;
};

}  // namespace quellmark
