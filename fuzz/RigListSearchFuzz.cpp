// The Radio dialog's search of Hamlib's rig list: any text typed in the rig
// field resolves to a model Hamlib lists, or to none with a reason. A model
// Hamlib does not list would end the station in rig_init.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/hamlib/HamlibRigList.h"
#include "station/RigResolution.h"

namespace {

const std::vector<quellmark::RigChoice>& Rigs() {
    static const std::vector<quellmark::RigChoice> rigs = [] {
        std::vector<quellmark::RigChoice> choices;
        for (const quellmark::RigModelEntry& rig : quellmark::ListRigModels()) {
            choices.push_back({rig.model, rig.manufacturer, rig.name});
        }
        return choices;
    }();
    return rigs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const quellmark::RigResolution resolved = quellmark::ResolveRig(typed, Rigs());
    if (resolved.model != 0 && !quellmark::RigModelListed(resolved.model)) __builtin_trap();
    if (resolved.model == 0 && resolved.problem.empty()) __builtin_trap();  // refused without a reason
    return 0;
}
