#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/OnAir.h"
#include "io/audiofile/StreamResampler.h"

namespace quellmark {

// Sample layouts of a raw PCM stream: little-endian, one channel.
enum class PcmFormat { S16, F32 };

// Turns raw PCM bytes at any rate into capture slots of the receive chain
// (16-bit mono at 11025 samples/s), in whatever pieces the bytes arrive:
// a sample split between two pieces is joined. Samples go to libsamplerate's
// best sinc converter in pieces of 1024, as a recording's conversion does,
// so the slots do not depend on how the stream was cut. 16-bit input at
// 11025 samples/s passes through untouched. Fixed size after Open: nothing
// is kept beyond one slot and one piece.
class PcmSlots {
public:
    // Inclusive range of rates the converter takes (its ratio is 1/256 to 256).
    static constexpr int kLowestRate = 44;
    static constexpr int kHighestRate = 2822400;

    bool Open(int rate, PcmFormat format, std::string& error);

    // Hands each full slot to `take(const std::int16_t* slot)`, which
    // returns false to stop. `bytes` may be of any length.
    template <typename Take>
    bool Add(const char* bytes, std::size_t count, Take&& take, std::string& error);
    // At the end of the input: drains the converter and hands over the last,
    // zero-padded slot if any sample is in it; a part sample is dropped.
    template <typename Take>
    bool Finish(Take&& take, std::string& error);

private:
    static constexpr int kPiece = 1024;

    float Decode(const unsigned char* bytes) const;
    template <typename Take>
    bool Feed(long count, bool endOfInput, Take& take, std::string& error);
    template <typename Take>
    bool Keep(const float* samples, long count, Take& take);

    PcmFormat format_ = PcmFormat::S16;
    std::size_t sampleBytes_ = 2;
    bool resampling_ = false;
    StreamResampler resampler_;
    std::array<unsigned char, 4> partial_{};
    std::size_t partialBytes_ = 0;
    std::array<float, kPiece> piece_{};
    long pieceCount_ = 0;
    std::array<std::int16_t, kBlockSize> slot_{};
    int slotCount_ = 0;
};

std::int16_t ToSlotSample(float normalised);

template <typename Take>
bool PcmSlots::Add(const char* bytes, std::size_t count, Take&& take, std::string& error) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    while (count > 0) {
        if (partialBytes_ > 0 || count < sampleBytes_) {
            while (partialBytes_ < sampleBytes_ && count > 0) {
                partial_[partialBytes_++] = *in++;
                --count;
            }
            if (partialBytes_ < sampleBytes_) return true;
            piece_[static_cast<std::size_t>(pieceCount_++)] = Decode(partial_.data());
            partialBytes_ = 0;
        } else {
            piece_[static_cast<std::size_t>(pieceCount_++)] = Decode(in);
            in += sampleBytes_;
            count -= sampleBytes_;
        }
        if (pieceCount_ == kPiece && !Feed(kPiece, false, take, error)) return false;
    }
    return true;
}

template <typename Take>
bool PcmSlots::Finish(Take&& take, std::string& error) {
    partialBytes_ = 0;
    if (pieceCount_ > 0 && !Feed(pieceCount_, false, take, error)) return false;
    if (resampling_ && !Feed(0, true, take, error)) return false;
    if (slotCount_ == 0) return true;
    std::fill(slot_.begin() + slotCount_, slot_.end(), std::int16_t{0});
    slotCount_ = 0;
    return take(static_cast<const std::int16_t*>(slot_.data()));
}

template <typename Take>
bool PcmSlots::Feed(long count, bool endOfInput, Take& take, std::string& error) {
    pieceCount_ = 0;
    if (!resampling_) return Keep(piece_.data(), count, take);
    return resampler_.Process(
        piece_.data(), count, endOfInput, [this, &take](const float* out, long made) { return Keep(out, made, take); },
        error);
}

template <typename Take>
bool PcmSlots::Keep(const float* samples, long count, Take& take) {
    for (long i = 0; i < count; ++i) {
        slot_[static_cast<std::size_t>(slotCount_++)] = ToSlotSample(samples[i]);
        if (slotCount_ == kBlockSize) {
            slotCount_ = 0;
            if (!take(static_cast<const std::int16_t*>(slot_.data()))) return false;
        }
    }
    return true;
}

}  // namespace quellmark
