#pragma once
#include <string>
#include <string_view>

namespace quellmark {

// What the help and the warnings say about the on-air alphabet.
inline constexpr std::string_view kAlphabetNote = "the on-air alphabet is the space and \",\" to \"Z\" (upper case)";

// The distinct bytes of `text` that send no tones (anything but the space
// and "," to "Z"), in order of first appearance, each as 'c' or as \xNN for
// a byte that does not print; empty when every byte sends tones.
std::string SilentCharacters(std::string_view text);

}  // namespace quellmark
