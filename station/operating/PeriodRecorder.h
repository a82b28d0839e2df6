#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/OnAir.h"
#include "station/operating/Clock.h"

typedef struct sf_private_tag SNDFILE;

namespace quellmark {

enum class SaveMode { None, Pinged, All };
// "none", "pinged", "all", as the settings file and the log write them; an
// unknown word is None.
std::string_view SaveModeWord(SaveMode mode);
SaveMode SaveModeNamed(std::string_view name);

// Writes each receive period as a 16-bit mono 11025 Hz WAV file named after
// the UTC start of the period (YYYYMMDD_HHMMSS.wav) into a folder. The file
// is written as NAME.wav.part and renamed at the end of the period when it
// is kept: always with SaveMode::All, only when a ping was heard with
// SaveMode::Pinged. No recording is ever replaced: a second part of one
// period (a short transmission inside it, a restart, a clock stepped back)
// is kept as NAME-2.wav (see RecordingFiles.h). Temporaries an earlier run
// left are repaired and kept, or removed, when the recorder is made; each
// is reported. A file that cannot be created or written is reported
// (once until a period is kept again) and the rest of that period is not
// recorded; the next period tries again. Allocates nothing per block.
class PeriodRecorder {
public:
    using Problem = std::function<void(const std::string&)>;
    static constexpr int kSampleRate = kDeviceSampleRate;

    PeriodRecorder(std::string folder, SaveMode mode, Problem problem);
    ~PeriodRecorder();
    PeriodRecorder(const PeriodRecorder&) = delete;
    PeriodRecorder& operator=(const PeriodRecorder&) = delete;

    // Takes effect from the next period.
    void SetMode(SaveMode mode) { nextMode_ = mode; }
    SaveMode Mode() const { return nextMode_; }

    // One block of received samples belonging to the receive period that
    // starts at `periodStart`; a new period start ends the previous file.
    void AddBlock(const std::int16_t* samples, std::size_t count, UtcTime periodStart);
    // A ping was heard in the current period.
    void MarkPing() { pinged_ = true; }
    // Ends the current period's file (a transmission starts, the program ends).
    void EndPeriod();

    const std::string& Folder() const { return folder_; }
    // The last file kept, empty before the first.
    const std::string& LastKept() const { return lastKept_; }
    // Told of each file kept, with the start of its period.
    using KeptListener = std::function<void(const std::string& path, UtcTime periodStart)>;
    void SetKeptListener(KeptListener listener) { keptListener_ = std::move(listener); }

private:
    void StartPeriod(UtcTime periodStart);
    void Fail(const std::string& what);
    void CloseFile(bool removePart);

    std::string folder_;
    SaveMode mode_;
    SaveMode nextMode_;
    Problem problem_;
    SNDFILE* file_ = nullptr;
    int partFd_ = -1;
    bool inPeriod_ = false;
    bool failed_ = false;  // this period's file could not be written
    bool pinged_ = false;
    bool reported_ = false;  // a failure was reported and nothing kept since
    UtcTime periodStart_{};
    std::string partPath_;
    std::string stem_;  // the file's path without ".wav"
    std::string lastKept_;
    KeptListener keptListener_;
};

}  // namespace quellmark
