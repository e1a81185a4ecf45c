// Game rooms relayed between two players.
#include "protocol/command_family.h"

namespace vedaris {

void gamee(ServerCore&, const CommandLine&, Reply&) {}

}  // namespace vedaris
