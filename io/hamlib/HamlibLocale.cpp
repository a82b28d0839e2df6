#include "io/hamlib/HamlibLocale.h"

#include <hamlib/rig.h>

#include <clocale>
#include <string>

namespace quellmark {

int OpenRigInCNumericLocale(s_rig* rig) {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = current != nullptr ? current : "C";  // copied: the change frees it
    const bool change = saved != "C";
    if (change) std::setlocale(LC_NUMERIC, "C");
    const int status = rig_open(rig);
    if (change) std::setlocale(LC_NUMERIC, saved.c_str());
    return status;
}

}  // namespace quellmark
