/*
 * Splits a line by characters, not bytes, after reducing it to Windows-1251, so a two-byte
 * Cyrillic letter counts once.
 */
#include "protocol/command_line.h"

#include "common/utf8.h"
#include "storage/text_codec.h"

namespace vedaris {

CommandLine splitCommandLine(std::string_view utf8Line) {
    const std::string line = reduceToCp1251(utf8Line);
    const std::string_view view = line;
    const auto commandEnd = utf8::offsetOfCodePoint(view, 5);
    // The role's end is measured from the command's end, so its four characters follow the first
    // five.
    const auto roleEnd = commandEnd + utf8::offsetOfCodePoint(view.substr(commandEnd), 4);
    return {std::string(view.substr(0, commandEnd)),
            std::string(view.substr(commandEnd, roleEnd - commandEnd)),
            std::string(view.substr(roleEnd))};
}

}  // namespace vedaris
