// Timetable publishing by the dispatcher.
#include "protocol/command_family.h"

namespace vedaris {

void publishTimetable(ServerCore&, const CommandLine&, Reply&) {}
void withdrawTimetable(ServerCore&, const CommandLine&, Reply&) {}

}  // namespace vedaris
