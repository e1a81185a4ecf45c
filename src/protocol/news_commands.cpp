// Announcements and notes: rights queries, posting and deleting records.
#include "protocol/command_family.h"

namespace vedaris {

void newsV(ServerCore&, const CommandLine&, Reply&) {}
void zameV(ServerCore&, const CommandLine&, Reply&) {}
void deleteRecords(ServerCore&, const CommandLine&, Reply&) {}
void postRecord(ServerCore&, const CommandLine&, Reply&) {}

}  // namespace vedaris
