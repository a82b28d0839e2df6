/*
 * Walks Hamlib's list of rig models, either to look for one number or to gather them all, with a
 * callback that gets its result store through an untyped pointer.
 */
#include "io/hamlib/HamlibRigList.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace quellmark {
namespace {

int KeepModel(const rig_caps* caps, rig_ptr_t data) {
    auto* models = static_cast<std::vector<RigModelEntry>*>(data);
    // A null maker or model name becomes an empty string, since a std::string cannot be built from
    // a null pointer.
    models->push_back({static_cast<int>(caps->rig_model), caps->mfg_name ? caps->mfg_name : "",
                       caps->model_name ? caps->model_name : ""});
    return 1;  // go on
}

int FindModel(const rig_caps* caps, rig_ptr_t data) {
    auto* wanted = static_cast<std::pair<int, bool>*>(data);
    if (static_cast<int>(caps->rig_model) != wanted->first) return 1;  // go on
    wanted->second = true;
    return 0;  // found: stop
}

}  // namespace

bool RigModelListed(int model) {
    rig_set_debug(RIG_DEBUG_NONE);
    // rig_list_foreach visits only models that are already registered, so the backends have to be
    // loaded first.
    rig_load_all_backends();
    std::pair<int, bool> wanted{model, false};
    rig_list_foreach(FindModel, &wanted);
    return wanted.second;
}

std::vector<RigModelEntry> ListRigModels() {
    rig_set_debug(RIG_DEBUG_NONE);
    rig_load_all_backends();
    std::vector<RigModelEntry> models;
    rig_list_foreach(KeepModel, &models);
    std::sort(models.begin(), models.end(), [](const RigModelEntry& a, const RigModelEntry& b) {
        return std::tie(a.manufacturer, a.name, a.model) < std::tie(b.manufacturer, b.name, b.model);
    });
    return models;
}

}  // namespace quellmark
