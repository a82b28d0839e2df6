/*
 * Records received samples into one part file per receive period and settles at the end of the
 * period whether it is kept under its final name or removed. AddBlock drives the work: a new
 * period start runs EndPeriod, then StartPeriod, and later blocks are written to the open file. A
 * null file_ while inPeriod_ is set means that the period is not recorded, because of the mode or
 * a failure, and its blocks are dropped without a new attempt. The period's mode and ping mark
 * must stay unchanged until EndPeriod has read them.
 */
#include "station/operating/PeriodRecorder.h"

#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "station/operating/RecordingFiles.h"
#include "station/operating/UtcText.h"

namespace quellmark {

std::string_view SaveModeWord(SaveMode mode) {
    switch (mode) {
        case SaveMode::None: return "none";
        case SaveMode::Pinged: return "pinged";
        case SaveMode::All: return "all";
    }
    return "none";
}

SaveMode SaveModeNamed(std::string_view name) {
    if (name == "pinged") return SaveMode::Pinged;
    if (name == "all") return SaveMode::All;
    return SaveMode::None;
}

PeriodRecorder::PeriodRecorder(std::string folder, SaveMode mode, Problem problem)
    : folder_(std::move(folder)), mode_(mode), nextMode_(mode), problem_(std::move(problem)) {
    // The callback is already called from here, so what it uses must be ready before the recorder
    // is made.
    for (const std::string& said : RecoverRecordingParts(folder_)) problem_(said + ".");
}

// This can still call the kept listener, so what that listener uses must outlive the recorder.
PeriodRecorder::~PeriodRecorder() { EndPeriod(); }

void PeriodRecorder::Fail(const std::string& what) {
    failed_ = true;
    // Once until a period is recorded again, not once per period.
    if (reported_) return;
    reported_ = true;
    problem_(what + "; receive periods are not recorded meanwhile, the station carries on.");
}

void PeriodRecorder::StartPeriod(UtcTime periodStart) {
    inPeriod_ = true;
    failed_ = false;
    // Clears any mark set earlier, so MarkPing counts only after the first block of its period has
    // been added.
    pinged_ = false;
    periodStart_ = periodStart;
    // Fixed for the whole period, so that EndPeriod judges the file by the mode it was opened
    // under.
    mode_ = nextMode_;
    if (mode_ == SaveMode::None) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Fail("Cannot create the recordings folder " + folder_ + " (" + error.message() + ")");
        return;
    }
    stem_ = (std::filesystem::path(folder_) / std::string(FormatUtcFileStamp(periodStart).View())).string();
    const int fd = CreateRecordingPart(stem_, partPath_);
    if (fd < 0) {
        Fail("Cannot create a recording beside " + stem_ + ".wav (" + std::strerror(errno) + ")");
        return;
    }
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // The descriptor stays ours (closed after the file), so that it is
    // closed exactly once whatever the library did on a failure.
    file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file_ == nullptr) {
        // Copied before the clean-up; with no file handle, the library gives the reason of the
        // last failed open.
        const std::string reason = sf_strerror(nullptr);
        ::unlink(partPath_.c_str());
        ::close(fd);
        Fail("Cannot create the recording " + partPath_ + " (" + reason + ")");
        return;
    }
    partFd_ = fd;
}

// Closes the file and its descriptor; the name is dealt with before, so
// that the part is never seen unlocked under its name by a recovery.
void PeriodRecorder::CloseFile(bool removePart) {
    sf_close(file_);
    file_ = nullptr;
    if (removePart) ::unlink(partPath_.c_str());
    ::close(partFd_);
    partFd_ = -1;
}

void PeriodRecorder::AddBlock(const std::int16_t* samples, std::size_t count, UtcTime periodStart) {
    if (!inPeriod_ || periodStart != periodStart_) {
        EndPeriod();
        StartPeriod(periodStart);
    }
    if (file_ == nullptr) return;
    // The file is mono, so items and samples are the same number; a smaller result means that the
    // write failed, for example on a full disk.
    if (sf_write_short(file_, samples, static_cast<sf_count_t>(count)) != static_cast<sf_count_t>(count)) {
        // The text must be taken before CloseFile, which frees the handle it is asked from.
        const std::string reason = sf_strerror(file_);
        CloseFile(true);
        Fail("Cannot write the recording " + partPath_ + " (" + reason + ")");
    }
}

void PeriodRecorder::EndPeriod() {
    inPeriod_ = false;
    if (file_ == nullptr) return;
    const bool keep = mode_ == SaveMode::All || (mode_ == SaveMode::Pinged && pinged_);
    // Finished (header written) while still locked, kept under its name,
    // then let go.
    const bool closed = sf_close(file_) == 0;
    file_ = nullptr;
    std::string kept;
    if (keep && closed) kept = KeepRecordingPart(partPath_, stem_);
    // An empty name covers three cases: a recording not wanted, one that did not close properly
    // and one that could not be given its name. The part goes in each.
    if (kept.empty()) ::unlink(partPath_.c_str());
    ::close(partFd_);
    partFd_ = -1;
    // Dropping an unwanted recording is no failure, but it does not clear reported_ either.
    if (!keep) return;
    if (kept.empty()) {
        Fail("Cannot finish the recording " + stem_ + ".wav");
        return;
    }
    lastKept_ = kept;
    reported_ = false;
    // Called last, with the descriptor closed and LastKept() already up to date.
    if (keptListener_) keptListener_(lastKept_, periodStart_);
}

}  // namespace quellmark
