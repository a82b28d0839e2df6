#pragma once
#include <array>
#include <string>
#include <string_view>

namespace quellmark {

// The IARU region whose meteor-scatter procedure the messages follow, and
// whether the information exchanged is a report or the grid.
enum class ContactRegion { R1, R2 };
enum class ContactStyle { Report, Grid };

inline constexpr int kContactMessages = 6;  // Tx1 .. Tx6
inline constexpr std::size_t kMaxMessageText = 80;  // 10 frames: the most a message line holds

// The six messages of a contact, as templates: %T the other station's call,
// %M the own call, %R the report sent, %G the own grid (4 characters).
//   Tx1 calls, Tx2 calls and information, Tx3 roger and information,
//   Tx4 rogers, Tx5 73, Tx6 CQ.
using ContactTemplates = std::array<std::string, kContactMessages>;
ContactTemplates DefaultTemplates(ContactRegion region, ContactStyle style);

struct ContactFields {
    std::string myCall;
    std::string dxCall;
    std::string report;  // "26"
    std::string myGrid;  // 4 or 6 characters; %G takes the first 4
};

// The template with its fields filled in and in upper case, spaces of empty
// fields taken out (no double or edge spaces).
std::string ExpandTemplate(std::string_view templateText, const ContactFields& fields);

// What a message costs on air: the frames it takes and how long one
// repetition of them lasts, with the reason when it cannot be sent as it is
// (empty: it can). Past kMaxMessageText the frames beyond the tenth are sent
// but never reach the other station's message line.
struct MessageCost {
    int frames = 0;
    double seconds = 0;
    std::string problem;
    bool tooLong = false;
};
MessageCost CostOfMessage(std::string_view text);

// The characters of `text` that send no tones (not in the on-air alphabet
// after upper-casing, and not a space); empty when every one sends.
std::string UnsendableCharacters(std::string_view text);

}  // namespace quellmark
