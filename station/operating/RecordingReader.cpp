/*
 * Hands a recording to its caller block by block: after Open has succeeded, Next delivers until
 * the file ends or a read fails.
 */
#include "station/operating/RecordingReader.h"

namespace quellmark {

std::string RecordingReader::Open(const std::string& path) {
    AudioReadChoices choices;
    choices.regularFileOnly = true;
    std::string problem;
    if (!file_.Open(path, problem, choices)) return path + ": " + problem;
    open_ = true;
    // Rounded up to count the padded last block: 5000 samples make 3 blocks of 2048.
    if (const std::optional<std::int64_t> samples = file_.SampleCount())
        blocks_ = (*samples + kBlockSize - 1) / kBlockSize;
    return {};
}

bool RecordingReader::Next(std::array<std::int16_t, kBlockSize>& block) {
    if (!open_) return false;
    const int read = file_.ReadSlot(block.data(), problem_);
    // Negative is a failure and closes the reader for good; 0 is the end.
    if (read < 0) open_ = false;
    return read > 0;
}

}  // namespace quellmark
