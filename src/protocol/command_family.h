#pragma once

#include "protocol/command_line.h"

namespace vedaris {

struct ServerCore;

// Every command family's entry points share this form; the caller holds the data lock.
using CommandHandler = void (*)(ServerCore& core, const CommandLine& line, Reply& reply);

// Handshake.
void conec(ServerCore& core, const CommandLine& line, Reply& reply);

// Announcements and notes.
void newsV(ServerCore& core, const CommandLine& line, Reply& reply);
void zameV(ServerCore& core, const CommandLine& line, Reply& reply);
void deleteRecords(ServerCore& core, const CommandLine& line, Reply& reply);  // newsD, zameD
void postRecord(ServerCore& core, const CommandLine& line, Reply& reply);     // newsS, zameS

// Timetable ("Disp") and canteen menus ("Stol").
void publishTimetable(ServerCore& core, const CommandLine& line, Reply& reply);
void withdrawTimetable(ServerCore& core, const CommandLine& line, Reply& reply);
void publishMenu(ServerCore& core, const CommandLine& line, Reply& reply);
void withdrawMenu(ServerCore& core, const CommandLine& line, Reply& reply);

// Game rooms.
void gamee(ServerCore& core, const CommandLine& line, Reply& reply);

}  // namespace vedaris
