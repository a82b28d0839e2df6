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

}  // namespace quellmark
