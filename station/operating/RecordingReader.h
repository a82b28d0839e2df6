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

    // Empty on success, else the reason (names the file). Only a regular
    // file is read; the open never waits.
    std::string Open(const std::string& path);
    // False at the end of the file.
    bool Next(std::array<std::int16_t, kBlockSize>& block);
    // The blocks the file holds, as its header gives them.
    std::int64_t Blocks() const { return blocks_; }

private:
    SNDFILE* file_ = nullptr;
    int fd_ = -1;
    std::int64_t blocks_ = 0;
};

}  // namespace quellmark
