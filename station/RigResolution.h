#pragma once
#include <string>
#include <vector>

namespace quellmark {

// A rig model Hamlib knows.
struct RigChoice {
    int model = 0;
    std::string manufacturer;
    std::string name;
};

// "Yaesu FT-991 (1035)": how the rig is offered to the operator.
std::string RigLabelText(const RigChoice& rig);

// What the rig field's text names, among Hamlib's list: an entry by its
// whole label ("Yaesu FT-991 (1035)"), a model number the list holds, or a
// name that fits exactly one entry, ignoring case: its model name or
// manufacturer and name in full ("FT-991"), else any part of its label
// ("IC-73"). Digits alone are a model number.
// Otherwise `model` is 0 and `problem` the operator's sentence. With no list
// (Hamlib gave none) a model number is taken as it is.
struct RigResolution {
    int model = 0;
    std::string problem;
};
RigResolution ResolveRig(const std::string& text, const std::vector<RigChoice>& rigs);

}  // namespace quellmark
