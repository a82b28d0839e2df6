/*
 * Lists, for a warning, the distinct bytes that have no character code, using a table of bytes
 * already seen to keep first-appearance order.
 */
#include "tools/TextAlphabet.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "core/CharCodeTable.h"

namespace quellmark {

std::string SilentCharacters(std::string_view text) {
    std::array<bool, 256> seen{};
    std::string listed;
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up index `seen` within 0 to 255.
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == ' ' || LookupByCharacter(byte) || seen[byte]) continue;
        seen[byte] = true;
        // The separator goes before each entry but the first: "a#a\n" gives 'a' '#' \x0A.
        if (!listed.empty()) listed += ' ';
        if (byte > ' ' && byte < 0x7F) {
            listed += '\'';
            listed += c;
            listed += '\'';
        } else {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", byte);
            listed += hex.data();
        }
    }
    return listed;
}

}  // namespace quellmark
