/*
 * Makes the texts of a contact's messages and works out what each costs on air. A template is
 * chosen by region and style, its fields are filled in, and the result can then be checked for
 * characters without tones and measured in frames and seconds. The measuring runs the same frame
 * builder over a local stream, so nothing is sent. The functions share no state.
 */
#include "station/operating/ContactMessages.h"

#include "core/CharCodeTable.h"
#include "core/OnAir.h"
#include "tx/FrameStream.h"

namespace quellmark {

namespace {

// Only a to z change, whatever the locale; other bytes pass through as they are.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The entries stand in the order Tx1 to Tx6. The R1 set repeats the information and the rogers:
// "R%R R%R" with report 26 gives "R26 R26".
ContactTemplates DefaultTemplates(ContactRegion region, ContactStyle style) {
    const bool grid = style == ContactStyle::Grid;
    if (region == ContactRegion::R1) {
        return {"%T %M", grid ? "%T %M %G" : "%T %M %R %R", grid ? "%T %M RR %G" : "%T %M R%R R%R",
                "RRRR RRRR %M", "73 %M", "CQ %M"};
    }
    return {"%T %M", grid ? "%T %M %G" : "%T %M %R", grid ? "RR %G" : "R%R", "RRR", "73", "CQ %M"};
}

std::string ExpandTemplate(std::string_view templateText, const ContactFields& fields) {
    std::string out;
    for (std::size_t i = 0; i < templateText.size(); ++i) {
        const char c = templateText[i];
        // A "%" at the very end or before an unknown letter is kept as plain text. Tags match in
        // either case, so "%t" works like "%T".
        if (c == '%' && i + 1 < templateText.size()) {
            const char tag = Upper(templateText[i + 1]);
            const std::string* value = tag == 'T'   ? &fields.dxCall
                                       : tag == 'M' ? &fields.myCall
                                       : tag == 'R' ? &fields.report
                                                    : nullptr;
            if (tag == 'G') {
                out += fields.myGrid.substr(0, 4);
                ++i;
                continue;
            }
            if (value != nullptr) {
                out += *value;
                ++i;
                continue;
            }
        }
        out.push_back(c);
    }
    // Upper case, and one space between words whatever was left empty.
    std::string text;
    for (char c : out) {
        // A space is dropped at the start and after another space. With an empty report "%T %M %R"
        // leaves a space at the end, which the loop below removes.
        if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
        text.push_back(Upper(c));
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

std::string UnsendableCharacters(std::string_view text) {
    std::string bad;
    for (char c : text) {
        const char upper = Upper(c);
        if (upper == ' ' || LookupByCharacter(static_cast<std::uint8_t>(upper))) continue;
        // Each character is listed once, in the order first met.
        if (bad.find(upper) == std::string::npos) bad.push_back(upper);
    }
    return bad;
}

MessageCost CostOfMessage(std::string_view text) {
    MessageCost cost;
    if (text.empty()) {
        cost.problem = "the message is empty";
        return cost;
    }
    const std::string bad = UnsendableCharacters(text);
    // No return here: frames and seconds are still worked out for a message with a problem.
    if (!bad.empty()) cost.problem = "\"" + bad + "\" send no tones";
    // Framed as a transmission frames the transmit buffer: with its padding.
    std::string padded;
    for (char c : text) padded.push_back(Upper(c));
    padded.append(static_cast<std::size_t>(kFramePadding), ' ');
    FrameStream stream;
    cost.frames = BuildFrames(stream, padded).framesBuilt;
    long elements = 0;
    // Counted over the built stream and not the text, so what framing and padding add is part of
    // the duration.
    for (int i = 0; i < stream.length; ++i) {
        const std::uint8_t c = stream.characters[static_cast<std::size_t>(i)];
        if (c == ' ') {
            elements += 1;  // a space is one separator element
        } else if (const auto code = LookupByCharacter(c)) {
            elements += code->count + 1;  // its elements and the separator after it
        }
    }
    cost.seconds = static_cast<double>(elements) * kElementSamples / kDeviceSampleRate;
    // Measured on the text without its padding: 80 characters pass, 81 are too long.
    cost.tooLong = text.size() > kMaxMessageText;
    if (cost.tooLong && cost.problem.empty()) {
        // An earlier problem keeps its text; `tooLong` is set all the same.
        cost.problem = "longer than " + std::to_string(kMaxMessageText) +
                       " characters: frames past the tenth never reach the other station's message line";
    }
    return cost;
}

}  // namespace quellmark
