// Canteen menu publishing.
#include "protocol/command_family.h"

namespace vedaris {

void publishMenu(ServerCore&, const CommandLine&, Reply&) {}
void withdrawMenu(ServerCore&, const CommandLine&, Reply&) {}

}  // namespace vedaris
