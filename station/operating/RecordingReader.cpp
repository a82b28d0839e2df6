#include "station/operating/RecordingReader.h"

#include <sndfile.h>

#include "core/OnAir.h"

namespace quellmark {

RecordingReader::~RecordingReader() {
    if (file_ != nullptr) sf_close(file_);
}

std::string RecordingReader::Open(const std::string& path) {
    SF_INFO info{};
    file_ = sf_open(path.c_str(), SFM_READ, &info);
    if (file_ == nullptr) return path + ": " + sf_strerror(nullptr);
    if (info.channels != 1 || info.samplerate != kDeviceSampleRate) {
        sf_close(file_);
        file_ = nullptr;
        return path + ": not mono audio at 11025 samples/s (" + std::to_string(info.channels) + " channels at " +
               std::to_string(info.samplerate) + " samples/s)";
    }
    return {};
}

bool RecordingReader::Next(std::array<std::int16_t, kBlockSize>& block) {
    if (file_ == nullptr) return false;
    const sf_count_t read = sf_read_short(file_, block.data(), static_cast<sf_count_t>(block.size()));
    if (read <= 0) return false;
    for (auto i = static_cast<std::size_t>(read); i < block.size(); ++i) block[i] = 0;
    return true;
}

}  // namespace quellmark
