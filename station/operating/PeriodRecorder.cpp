/*
 * Cuts the stream of received samples into one WAV file per receive period and decides at the end
 * of each whether it stays. AddBlock drives everything: a changed period start closes the old file
 * and opens the next. A null file_ means that nothing is being written, whether by choice or after
 * a failure.
 */
#include "station/operating/PeriodRecorder.h"

#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "station/operating/UtcText.h"

namespace quellmark {

PeriodRecorder::PeriodRecorder(std::string folder, SaveMode mode, Problem problem)
    : folder_(std::move(folder)), mode_(mode), nextMode_(mode), problem_(std::move(problem)) {}

// Ending the period may call problem_, so whatever the callback uses must outlive the recorder.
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
    // MarkPing counts only after the first AddBlock of its period, because the mark is cleared
    // here.
    pinged_ = false;
    periodStart_ = periodStart;
    mode_ = nextMode_;
    if (mode_ == SaveMode::None) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        Fail("Cannot create the recordings folder " + folder_ + " (" + error.message() + ")");
        return;
    }
    finalPath_ = (std::filesystem::path(folder_) / (std::string(FormatUtcFileStamp(periodStart).View()) + ".wav"))
                     .string();
    partPath_ = finalPath_ + ".part";
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    file_ = sf_open(partPath_.c_str(), SFM_WRITE, &info);
    if (file_ == nullptr) Fail("Cannot create the recording " + partPath_ + " (" + sf_strerror(nullptr) + ")");
}

void PeriodRecorder::AddBlock(const std::int16_t* samples, std::size_t count, UtcTime periodStart) {
    // Tests inPeriod_ and not file_, so a failed file is not tried again at every block of the
    // same period.
    if (!inPeriod_ || periodStart != periodStart_) {
        EndPeriod();
        StartPeriod(periodStart);
    }
    if (file_ == nullptr) return;
    if (sf_write_short(file_, samples, static_cast<sf_count_t>(count)) != static_cast<sf_count_t>(count)) {
        // The reason is fetched first, as sf_close frees the handle that holds it.
        const std::string reason = sf_strerror(file_);
        sf_close(file_);
        file_ = nullptr;
        ::unlink(partPath_.c_str());
        Fail("Cannot write the recording " + partPath_ + " (" + reason + ")");
    }
}

void PeriodRecorder::EndPeriod() {
    inPeriod_ = false;
    if (file_ == nullptr) return;
    const bool closed = sf_close(file_) == 0;
    file_ = nullptr;
    const bool keep = mode_ == SaveMode::All || (mode_ == SaveMode::Pinged && pinged_);
    if (!keep) {
        ::unlink(partPath_.c_str());
        return;
    }
    if (!closed || std::rename(partPath_.c_str(), finalPath_.c_str()) != 0) {
        ::unlink(partPath_.c_str());
        Fail("Cannot finish the recording " + finalPath_);
        return;
    }
    lastKept_ = finalPath_;
    // Only a kept file re-enables reporting; a discarded one leaves it as it was.
    reported_ = false;
}

}  // namespace quellmark
