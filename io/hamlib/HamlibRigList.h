#pragma once
#include <string>
#include <vector>

namespace quellmark {

// One rig Hamlib knows, for the operator to choose from.
struct RigModelEntry {
    int model = 0;             // Hamlib's model number
    std::string manufacturer;  // "Icom", "Yaesu", "Hamlib" ...
    std::string name;          // "IC-7300", "NET rigctl" ...
};

// Every rig model Hamlib's backends know, ordered by manufacturer and name.
std::vector<RigModelEntry> ListRigModels();

// Whether Hamlib's own list holds the model. Ask before rig_init: Hamlib
// 4.5 ends the whole program (exit(1), "Hash collision") when rig_init is
// given a model no backend lists once every backend has been loaded, as
// listing the rigs does.
bool RigModelListed(int model);

}  // namespace quellmark
