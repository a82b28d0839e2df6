/*
 * Turns what the operator typed in the rig field into one Hamlib model number, or a sentence
 * saying why it cannot. Digits are looked up as a number; other text is compared with the list in
 * steps from strict to loose, and the first step that settles on one rig ends the search.
 */
#include "station/RigResolution.h"

#include <cctype>

namespace quellmark {

namespace {

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The entries `fits` accepts.
template <typename Fits>
std::vector<const RigChoice*> Matching(const std::vector<RigChoice>& rigs, Fits fits) {
    // The pointers refer into `rigs`, which has to outlive the result.
    std::vector<const RigChoice*> found;
    for (const RigChoice& rig : rigs) {
        if (fits(rig)) found.push_back(&rig);
    }
    return found;
}

std::string Listed(const std::vector<const RigChoice*>& rigs) {
    std::string names;
    for (std::size_t i = 0; i < rigs.size() && i < 3; ++i) names += (i > 0 ? ", " : "") + RigLabelText(*rigs[i]);
    return rigs.size() > 3 ? names + " ..." : names;
}

}  // namespace

std::string RigLabelText(const RigChoice& rig) {
    return rig.manufacturer + " " + rig.name + " (" + std::to_string(rig.model) + ")";
}

RigResolution ResolveRig(const std::string& typed, const std::vector<RigChoice>& rigs) {
    const std::string text = Trimmed(typed);
    if (text.empty()) return {0, "Choose a rig model for CAT."};
    // At most nine digits count as a number, so stoi cannot overflow an int: 999999999 still fits.
    // Longer digit strings are searched as names.
    const bool number = text.find_first_not_of("0123456789") == std::string::npos && text.size() < 10;
    if (number) {
        const int model = std::stoi(text);
        // Without a list, 0 is still refused, as it is the value that means no rig.
        if (rigs.empty() && model > 0) return {model, {}};
        for (const RigChoice& rig : rigs) {
            if (rig.model == model) return {model, {}};
        }
        return {0, "Hamlib lists no rig model " + text + ": choose the rig from the list."};
    }
    const std::string wanted = Lower(text);
    const auto byLabel = Matching(rigs, [&](const RigChoice& rig) { return Lower(RigLabelText(rig)) == wanted; });
    if (byLabel.size() == 1) return {byLabel[0]->model, {}};
    // Full names come before partial ones, so "FT-991" picks that rig even if an "FT-991A" is
    // listed too. Several full matches are reported as ambiguous rather than widened.
    auto found = Matching(rigs, [&](const RigChoice& rig) {
        return Lower(rig.name) == wanted || Lower(rig.manufacturer + " " + rig.name) == wanted;
    });
    if (found.empty()) {
        found = Matching(rigs, [&](const RigChoice& rig) {
            return Lower(RigLabelText(rig)).find(wanted) != std::string::npos;
        });
    }
    if (found.size() == 1) return {found[0]->model, {}};
    if (found.empty()) return {0, "No rig in Hamlib's list is called \"" + text + "\": choose the rig from the list."};
    return {0, "\"" + text + "\" fits " + std::to_string(found.size()) + " rigs (" + Listed(found) +
                  "): choose one from the list."};
}

}  // namespace quellmark
