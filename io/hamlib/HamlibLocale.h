#pragma once

struct s_rig;  // Hamlib's RIG

namespace quellmark {

// rig_open with the numeric locale "C" meanwhile, the caller's restored
// after. Hamlib 4.5's network client keeps the pointer that
// setlocale(LC_NUMERIC, NULL) returns, sets "C" and restores from that
// pointer, which the change has freed unless the numeric locale was "C"
// already: under a UTF-8 locale (as the window's toolkit sets it) rig_open
// reads freed memory. Every rig_open goes through here.
int OpenRigInCNumericLocale(s_rig* rig);

}  // namespace quellmark
