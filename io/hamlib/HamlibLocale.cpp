/*
 * Hands rig_open to InCNumericLocale and passes its status back unchanged.
 */
#include "io/hamlib/HamlibLocale.h"

#include <hamlib/rig.h>


namespace quellmark {

int OpenRigInCNumericLocale(s_rig* rig) {
    return InCNumericLocale([rig] { return rig_open(rig); });
}

}  // namespace quellmark
