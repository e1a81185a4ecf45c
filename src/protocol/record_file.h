#pragma once

#include <string>
#include <string_view>

namespace vedaris {

class ProgramDir;

// The record files news\data.ini and zametki\data.ini: one record per line, oldest first, the
// content ending at the first empty line. `folder` is "news" or "zametki". Callers hold the data
// lock; a file that cannot be written throws std::system_error and keeps its old content.

// Appends the record line to the folder's data.ini.
void DobObjav(const ProgramDir& dir, const std::string& line, std::string_view folder);

// Removes the records of this user that begin with `recordText`: lines whose third field, the
// encoded login, is the user's. An empty text removes all of the user's records.
void DelNews(const ProgramDir& dir, const std::string& login, const std::string& recordText,
             std::string_view folder);

}  // namespace vedaris
