/*
 * Turns Hamlib's callback enumeration into a sorted vector: backends are loaded first, then
 * KeepModel appends an entry for each model it is handed.
 */
#include "io/hamlib/HamlibRigList.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <tuple>

namespace quellmark {
namespace {

int KeepModel(const rig_caps* caps, rig_ptr_t data) {
    auto* models = static_cast<std::vector<RigModelEntry>*>(data);
    models->push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                       caps->model_name ? caps->model_name : ""});
    // Zero would end rig_list_foreach here and cut the list short.
    return 1;  // go on
}

}  // namespace

std::vector<RigModelEntry> ListRigModels() {
    rig_set_debug(RIG_DEBUG_NONE);
    rig_load_all_backends();
    std::vector<RigModelEntry> models;
    rig_list_foreach(KeepModel, &models);
    std::sort(models.begin(), models.end(), [](const RigModelEntry& a, const RigModelEntry& b) {
        // The model number breaks ties, so entries with equal names keep a fixed order.
        return std::tie(a.manufacturer, a.name, a.model) < std::tie(b.manufacturer, b.name, b.model);
    });
    return models;
}

}  // namespace quellmark
