#pragma once
#include <array>
#include <string_view>

namespace quellmark {

inline constexpr int kCallsignChars = 14;
inline constexpr int kPortNameChars = 4;
inline constexpr int kMacroSize = 100;  // at most 99 characters and a zero byte

// The station's identity and keying choice, in fixed zero-terminated fields.
struct StationConfig {
    std::array<char, kCallsignChars + 1> callsign{};
    std::array<char, kPortNameChars + 1> pttPortName{};

    std::string_view Callsign() const { return callsign.data(); }
    std::string_view PttPortName() const { return pttPortName.data(); }
};

// Copies text into a zero-terminated field, cut to what the field holds.
template <std::size_t N>
void SetField(std::array<char, N>& field, std::string_view text) {
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    text.copy(field.data(), n);
    field[n] = '\0';
}

using MacroText = std::array<char, kMacroSize>;

}  // namespace quellmark
