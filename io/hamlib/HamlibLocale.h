#pragma once
#include <clocale>
#include <string>

struct s_rig;  // Hamlib's RIG

namespace quellmark {

// rig_open with the numeric locale "C" meanwhile, the caller's restored
// after. Hamlib 4.5's network client keeps the pointer that
// setlocale(LC_NUMERIC, NULL) returns, sets "C" and restores from that
// pointer, which the change has freed unless the numeric locale was "C"
// already: under a UTF-8 locale (as the window's toolkit sets it) rig_open
// reads freed memory. Every rig_open goes through here.
int OpenRigInCNumericLocale(s_rig* rig);

// Any other call into Hamlib that does the same (the network client's reads
// of numbers: rig_get_freq, rig_get_mode), made the same way.
// The locale is set to "C" even when its name already is "C": a name that
// came from the environment (LC_ALL=C) is a copy the next change frees; the
// one "C" sets is the library's own, which is never freed.
template <typename Call>
auto InCNumericLocale(Call call) {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = current != nullptr ? current : "C";  // copied: the change frees it
    std::setlocale(LC_NUMERIC, "C");
    auto result = call();
    if (saved != "C") std::setlocale(LC_NUMERIC, saved.c_str());
    return result;
}

}  // namespace quellmark
