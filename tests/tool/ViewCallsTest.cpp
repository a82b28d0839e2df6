// The receive chain's calls on its views, call for call, for fixed
// recordings: every call (its kind, view and arguments, in order) is folded
// into one FNV-1a digest beside a count of each kind. The expected digests in
// tests/data/receiver-view-calls.txt were taken from the chain as it drew
// straight from its stages; any change in what is drawn, in which order, or
// how often, changes a digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "rx/choice/MakeReceiver.h"
#include "tests/tool/ToolTestSupport.h"
#include "io/audiofile/AudioReader.h"
#include "tools/Encode.h"
#include "tools/Simulate.h"

namespace quellmark {
namespace {

class CallDigest : public ReceiverViews {
public:
    void InsertText(TextView view, std::string_view text) override {
        Fold('I', static_cast<int>(view));
        Fold(static_cast<std::uint64_t>(text.size()));
        for (char c : text) Fold(static_cast<std::uint8_t>(c));
        ++inserts_;
    }
    void ClearText(TextView view) override {
        Fold('C', static_cast<int>(view));
        ++clears_;
    }
    void ScrollStrip(Strip strip) override {
        Fold('S', static_cast<int>(strip));
        ++scrolls_;
    }
    void SetPixel(Strip strip, int x, int y, Colour colour) override {
        Fold('P', static_cast<int>(strip));
        Fold(static_cast<std::uint64_t>(x));
        Fold(static_cast<std::uint64_t>(y));
        Fold(colour);
        ++pixels_;
    }
    void SetIndicator(Indicator indicator, bool visible) override {
        Fold('L', static_cast<int>(indicator));
        Fold(visible ? 1u : 0u);
        ++indicators_;
    }

    std::string Summary() const {
        std::ostringstream out;
        out << "inserts " << inserts_ << " clears " << clears_ << " scrolls " << scrolls_ << " pixels " << pixels_
            << " indicators " << indicators_ << " digest " << std::hex << hash_;
        return out.str();
    }

private:
    void Fold(char kind, int view) {
        Fold(static_cast<std::uint8_t>(kind));
        Fold(static_cast<std::uint64_t>(view));
    }
    void Fold(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFFu;
            hash_ *= 0x100000001B3ull;
        }
    }

    std::uint64_t hash_ = 0xCBF29CE484222325ull;
    long inserts_ = 0, clears_ = 0, scrolls_ = 0, pixels_ = 0, indicators_ = 0;
};

std::string DataPath(const std::string& name) { return std::string(QUELLMARK_TEST_DATA_DIR) + "/" + name; }

// Decodes the recording with the samples multiplied by `gain` (saturating,
// so that a large gain overloads the input) and the given slider positions,
// then finishes the input as the tool does.
std::string CallsFor(ReceiverChoice choice, const std::string& recording, int gain, int sensitivity,
                     int background) {
    AudioReader reader;
    std::string error;
    if (!reader.Open(recording, error)) return "cannot open " + recording + ": " + error;
    const std::unique_ptr<BlockReceiver> receiver = MakeReceiver(choice);
    receiver->SetWaterfallSensitivity(sensitivity);
    receiver->SetBackgroundFactor(background);
    CallDigest views;
    std::array<std::int16_t, kBlockSize> slot{};
    int got;
    while ((got = reader.ReadSlot(slot.data(), error)) > 0) {
        for (auto& s : slot) s = static_cast<std::int16_t>(std::clamp(s * gain, -32768, 32767));
        receiver->ProcessSlot(slot.data(), views);
    }
    if (got < 0) return "cannot read " + recording + ": " + error;
    receiver->FinishInput(views);
    return views.Summary();
}

std::map<std::string, std::string> ExpectedCalls() {
    std::map<std::string, std::string> expected;
    std::ifstream file(DataPath("receiver-view-calls.txt"));
    std::string line;
    while (std::getline(file, line)) {
        const auto colon = line.find(": ");
        if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
        expected[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return expected;
}

// 20 s of the golden recordings' text at -8 dB (seed 1): long and weak
// enough for the enhanced receiver's combining, voting and standard fallback.
std::string MakeWeakRecording(const tooltest::ScratchDir& dir) {
    std::ostringstream err;
    EncodeOptions encode;
    encode.outPath = dir / "sent.wav";
    encode.text = "CQ CQ DE QM1ABC QM1ABC K";
    encode.seconds = 20.0;
    SimulateOptions simulate;
    simulate.inPath = encode.outPath;
    simulate.outPath = dir / "weak.wav";
    simulate.snrDb = -8.0;
    simulate.seed = 1;
    if (RunEncode(encode, err) != 0 || RunSimulate(simulate, err) != 0) ADD_FAILURE() << err.str();
    return simulate.outPath;
}

// Each case for the standard receiver (named as it is) and for the enhanced
// receiver with every technique (named "enhanced-" and the case).
TEST(ReceiverViewCalls, AreTheRecordedOnesCallForCall) {
    tooltest::ScratchDir dir;
    struct Case {
        const char* name;
        std::string recording;
        int gain;
        int sensitivity;
        int background;
    } const cases[] = {
        {"noisy", DataPath("golden-noisy.wav"), 1, 3, 7},
        {"pings", DataPath("golden-pings.wav"), 1, 5, 6},
        {"pings-overloaded", DataPath("golden-pings.wav"), 6, 1, 4},
        {"offset", DataPath("golden-offset.wav"), 1, 2, 7},
        {"weak", MakeWeakRecording(dir), 1, 3, 7},
    };
    const struct {
        ReceiverChoice choice;
        const char* prefix;
    } receivers[] = {{ReceiverChoice::Standard, ""}, {ReceiverChoice::Enhanced, "enhanced-"}};
    const auto expected = ExpectedCalls();
    ASSERT_EQ(expected.size(), std::size(cases) * std::size(receivers))
        << "tests/data/receiver-view-calls.txt has one line per case and receiver";
    for (const auto& receiver : receivers) {
        for (const Case& c : cases) {
            const std::string name = receiver.prefix + std::string(c.name);
            const auto it = expected.find(name);
            ASSERT_NE(it, expected.end()) << name;
            EXPECT_EQ(CallsFor(receiver.choice, c.recording, c.gain, c.sensitivity, c.background), it->second)
                << name;
        }
    }
}

}  // namespace
}  // namespace quellmark
