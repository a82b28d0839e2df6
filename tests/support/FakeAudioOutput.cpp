/*
 * Plays an output device as a queue of written buffers, which go back to the sink one by one
 * through FinishNext or all together through Reset.
 */
#include "tests/support/FakeAudioOutput.h"

namespace quellmark::fakes {

bool FakeAudioOutput::Open(const AudioFormat& format, AudioCompletionSink& sink) {
    ++opens;
    lastFormat = format;
    if (failOpen) return false;
    sink_ = &sink;
    isOpen = true;
    return true;
}

void FakeAudioOutput::Prepare(AudioBufferHeader& header) {
    ++prepares;
    header.prepared = true;
}

void FakeAudioOutput::Write(AudioBufferHeader& header) {
    writeLog.push_back(header.userValue);
    queued_.push_back(&header);
}

void FakeAudioOutput::Reset() {
    ++resets;
    std::deque<AudioBufferHeader*> returned;
    // Swapped out first, so a buffer written again from BufferDone joins the new queue and leaves
    // this loop alone.
    returned.swap(queued_);
    for (AudioBufferHeader* header : returned) sink_->BufferDone(*header);
}

void FakeAudioOutput::Unprepare(AudioBufferHeader& header) {
    ++unprepares;
    header.prepared = false;
}

void FakeAudioOutput::Close() {
    if (onClose) onClose();
    // The state below changes after the gate opens, so the device still reads as open while Close
    // is held.
    closeGate.PassThrough();
    ++closes;
    isOpen = false;
    sink_ = nullptr;
}

bool FakeAudioOutput::FinishNext() {
    if (queued_.empty()) return false;
    AudioBufferHeader* header = queued_.front();
    // Removed before the report, so the sink may write the same header again.
    queued_.pop_front();
    const std::size_t n = header->lengthBytes / sizeof(std::int16_t);
    played.insert(played.end(), header->data, header->data + n);
    playedLog.push_back(header->userValue);
    sink_->BufferDone(*header);
    return true;
}

}  // namespace quellmark::fakes
