#pragma once

#include <string>

namespace vedaris::platform {

// Takes the program-wide lock of this name (an exclusive lock on a file of that name in
// $XDG_RUNTIME_DIR, or in the temporary folder when it is unset), held until the process ends.
// False when another process holds it: another copy of the program is running.
bool acquireSingleInstance(const std::string& name);

}  // namespace vedaris::platform
