/*
 * Keeps the announcement and note records in each folder's data.ini. DobObjav appends a line,
 * encoded to Windows-1251, by rewriting the whole file atomically. DelNews reads the decoded
 * records, drops the user's matching lines and writes the rest back.
 */
#include "protocol/record_file.h"

#include <filesystem>

#include "common/fields.h"
#include "storage/hex_codec.h"
#include "storage/atomic_file.h"
#include "storage/program_dir.h"
#include "storage/text_codec.h"
#include "storage/text_file.h"

namespace vedaris {

namespace {

std::filesystem::path dataFile(const ProgramDir& dir, std::string_view folder) {
    return dir.file(std::string(folder) + "\\data.ini");
}

// Skips the first two fields, the date and the time, and returns the third.
std::string encodedLoginOf(std::string record) {
    takeField(record, simv);
    takeField(record, simv);
    return takeField(record, simv);
}

}  // namespace

void DobObjav(const ProgramDir& dir, const std::string& line, std::string_view folder) {
    // The existing records are carried over as stored, without decoding them.
    const auto file = dataFile(dir, folder);
    auto lines = readRecordLineBytes(file);
    lines.push_back(utf8ToCp1251(line));
    writeFileAtomically(file, joinLineBytes(lines));
}

void DelNews(const ProgramDir& dir, const std::string& login, const std::string& recordText,
             std::string_view folder) {
    const auto file = dataFile(dir, folder);
    // A folder with no data.ini has nothing to delete, so no file is created.
    if (!std::filesystem::exists(file)) return;
    const std::string encodedLogin = StrToHex(login);
    auto lines = readRecordLines(file);
    std::erase_if(lines, [&](const std::string& record) {
        return record.starts_with(recordText) && encodedLoginOf(record) == encodedLogin;
    });
    writeTextLines(file, lines);
}

}  // namespace vedaris
