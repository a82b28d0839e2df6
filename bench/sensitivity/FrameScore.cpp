// Scores one decode of the sensitivity benchmark.
//
//   frame-score TEXT < decode.json
//
// reads the JSON object of "quellmark-modem decode --json" and prints one
// line "CORRECT FALSE CER SLOTS LINE_WRONG WRONG_COPIES":
//   CORRECT  valid frames whose payload is the payload sent in that frame:
//            slots of the validated line equal to the sent slot, plus
//            duplicates equal to any sent payload (the payloads are distinct);
//   FALSE    all other valid frames (non-blank slots, also past the
//            message's last frame, and duplicates);
//   CER      edit distance between the crude text and the stretch of the
//            cyclic transmitted character stream that matches it best, over
//            the longer of the two; 1 when no character was decoded;
//   SLOTS    how many of the message's frames (at most ten) arrived right at
//            least once, in the line or among the duplicates;
//   LINE_WRONG 1 when the final validated line shows a wrong payload in any
//            slot, else 0;
//   WRONG_COPIES copies of expected messages (JSON "expected", with
//            --expect) whose payload is not the one sent in their slot; they
//            are also among the frames counted above.
// TEXT is the text given to "encode"; its payloads must be distinct, and only
// its first 80 characters (frames "0" to "9") can be placed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "core/FrameCheck.h"

namespace {

// The value of "key": "..." in a flat JSON object, escapes resolved.
std::string JsonString(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\": \"";
    std::size_t at = json.find(marker);
    if (at == std::string::npos) return {};
    std::string value;
    for (at += marker.size(); at < json.size() && json[at] != '"'; ++at) {
        char c = json[at];
        if (c == '\\' && at + 1 < json.size()) {
            const char e = json[++at];
            if (e == 'n') c = '\n';
            else if (e == 'r') c = '\r';
            else if (e == 't') c = '\t';
            else if (e == 'u' && at + 4 < json.size()) {
                c = static_cast<char>(std::stoi(json.substr(at + 1, 4), nullptr, 16));
                at += 4;
            } else c = e;
        }
        value += c;
    }
    return value;
}

// The frames the transmitter builds from TEXT: one per eight characters
// (at least one), the last filled up with the appended spaces.
std::string FrameStream(const std::string& text) {
    const std::size_t frames = std::max<std::size_t>(1, (text.size() + 7) / 8);
    std::string padded = text;
    padded.resize(8 * frames, ' ');
    std::string stream;
    for (std::size_t k = 0; k * 8 < padded.size(); ++k) {
        std::array<std::uint8_t, 9> nine{};
        nine[0] = static_cast<std::uint8_t>('0' + k);
        std::copy_n(padded.begin() + static_cast<long>(8 * k), 8, nine.begin() + 1);
        stream.append(nine.begin(), nine.end());
        stream += static_cast<char>(quellmark::FrameCheck(nine.data()));
    }
    return stream;
}

// Edit distance of `text` against its best-matching stretch of `reference`
// (free start and end in the reference); also gives that stretch's length.
std::size_t SemiGlobalDistance(const std::string& text, const std::string& reference, std::size_t& stretch) {
    const std::size_t m = reference.size();
    std::vector<std::size_t> cost(m + 1, 0), start(m + 1), nextCost(m + 1), nextStart(m + 1);
    for (std::size_t j = 0; j <= m; ++j) start[j] = j;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        nextCost[0] = i;
        nextStart[0] = 0;
        for (std::size_t j = 1; j <= m; ++j) {
            std::size_t best = cost[j - 1] + (text[i - 1] == reference[j - 1] ? 0 : 1);
            std::size_t from = start[j - 1];
            if (cost[j] + 1 < best) best = cost[j] + 1, from = start[j];
            if (nextCost[j - 1] + 1 < best) best = nextCost[j - 1] + 1, from = nextStart[j - 1];
            nextCost[j] = best;
            nextStart[j] = from;
        }
        std::swap(cost, nextCost);
        std::swap(start, nextStart);
    }
    std::size_t bestEnd = 0;
    for (std::size_t j = 1; j <= m; ++j)
        if (cost[j] < cost[bestEnd]) bestEnd = j;
    stretch = bestEnd - start[bestEnd];
    return cost[bestEnd];
}

// The strings of the array "key": [...] in a flat JSON object (no escapes
// inside: frames of the on-air alphabet).
std::vector<std::string> JsonStrings(const std::string& json, const std::string& key) {
    std::vector<std::string> values;
    const std::string marker = "\"" + key + "\": [";
    std::size_t at = json.find(marker);
    if (at == std::string::npos) return values;
    const std::size_t end = json.find(']', at);
    for (at += marker.size(); at < end;) {
        const std::size_t open = json.find('"', at);
        if (open == std::string::npos || open > end) break;
        const std::size_t close = json.find('"', open + 1);
        if (close == std::string::npos || close > end) break;
        values.push_back(json.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: frame-score TEXT < decode.json\n";
        return 2;
    }
    const std::string text = argv[1];
    const std::string json{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (json.find("\"crude\"") == std::string::npos) {
        std::cerr << "frame-score: no decode JSON on standard input\n";
        return 2;
    }
    const std::string crude = JsonString(json, "crude");
    const std::string line = JsonString(json, "validated");
    const std::string duplicates = JsonString(json, "duplicates");

    std::string padded = text;
    padded.resize(std::max<std::size_t>(padded.size(), 80), ' ');
    long correct = 0;
    long wrong = 0;
    int lineWrong = 0;
    const std::size_t messageFrames = std::min<std::size_t>(10, std::max<std::size_t>(1, (text.size() + 7) / 8));
    std::array<bool, 10> arrived{};
    // Slots past the message's last frame were never sent: blank there is no
    // frame, anything else a wrong one.
    for (std::size_t s = 0; s < 10 && line.size() >= 80; ++s) {
        const std::string got = line.substr(8 * s, 8);
        if (got == std::string(8, ' ')) continue;
        if (s < messageFrames && got == padded.substr(8 * s, 8)) {
            ++correct;
            arrived[s] = true;
        } else {
            ++wrong;
            lineWrong = 1;
        }
    }
    for (std::size_t at = 0; at < duplicates.size();) {
        std::size_t end = duplicates.find("\r\n", at);
        if (end == std::string::npos) end = duplicates.size();
        const std::string got = duplicates.substr(at, end - at);
        bool sent = false;
        for (std::size_t s = 0; s < messageFrames && !sent; ++s) {
            sent = got == padded.substr(8 * s, 8);
            if (sent) arrived[s] = true;
        }
        ++(sent ? correct : wrong);
        at = end + 2;
    }

    long wrongCopies = 0;
    for (const std::string& frame : JsonStrings(json, "expected")) {
        const std::size_t slot = frame.empty() ? 10 : static_cast<std::size_t>(frame[0] - '0');
        const bool sent = frame.size() >= 9 && slot < messageFrames && frame.substr(1, 8) == padded.substr(8 * slot, 8);
        if (!sent) ++wrongCopies;
    }

    double cer = 1.0;
    if (!crude.empty()) {
        const std::string cycle = FrameStream(text);
        std::string reference;
        while (reference.size() < crude.size() + 2 * cycle.size()) reference += cycle;
        std::size_t stretch = 0;
        const std::size_t distance = SemiGlobalDistance(crude, reference, stretch);
        cer = static_cast<double>(distance) / static_cast<double>(std::max(crude.size(), stretch));
    }
    const long slots = std::count(arrived.begin(), arrived.begin() + static_cast<long>(messageFrames), true);
    std::cout << correct << ' ' << wrong << ' ' << cer << ' ' << slots << ' ' << lineWrong << ' ' << wrongCopies << '\n';
    return 0;
}
