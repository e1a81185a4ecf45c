#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vedaris {

// One command line split into its parts; all UTF-8 within the Windows-1251 repertoire.
struct CommandLine {
    std::string comanda;  // characters 1 to 5
    std::string rol;      // characters 6 to 9
    std::string payload;  // character 10 to the end
};

// Reduces the received line to what Windows-1251 can hold ("?" for anything else) and splits it
// by characters.
CommandLine splitCommandLine(std::string_view utf8Line);

// The one reply a command may write (`soob`); a command that writes none leaves it empty.
class Reply {
public:
    void soob(std::string text) { text_ = std::move(text); }
    const std::optional<std::string>& text() const { return text_; }

private:
    std::optional<std::string> text_;
};

}  // namespace vedaris
