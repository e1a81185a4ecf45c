#pragma once

namespace vedaris {

class ProgramDir;

// The folders and fallback files the server prepares at every start. The steps are separately
// callable because the start-up sequence interleaves them with its other steps; each folder
// that cannot be created is skipped (the failure shows when a file in it is written), and each
// error.ini that cannot be written throws std::system_error.

// Creates zametki, news and menu.
void createListAndMenuFolders(const ProgramDir& dir);

// Writes zametki\error.ini and news\error.ini anew, empty: a missing list reads as empty.
void writeListFallbacks(const ProgramDir& dir);

// Creates raspisanie.
void createTimetableFolder(const ProgramDir& dir);

// Writes raspisanie\error.ini and then menu\error.ini anew with the placeholder page.
void writePageFallbacks(const ProgramDir& dir);

// Creates zvonok.
void createBellFolder(const ProgramDir& dir);

// All of the above, in order.
void prepareDataTree(const ProgramDir& dir);

}  // namespace vedaris
