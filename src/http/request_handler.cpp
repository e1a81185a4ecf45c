#include "http/request_handler.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/date_key.h"
#include "common/fields.h"
#include "common/utf8.h"
#include "host/server_log.h"
#include "protocol/server_core.h"
#include "storage/atomic_file.h"

namespace vedaris {

namespace {

// The only folders whose files the HTTP service hands out.
constexpr std::array<std::string_view, 5> kPublishedFolders = {"news", "zametki", "raspisanie",
                                                               "menu", "zvonok"};

// Marks a user-qualified request for the change stamps.
constexpr std::string_view kUserRequestMark = "/raspisanie/info.ini";

// Compares every byte whatever the first difference, so the reply time does not tell how much
// of a guessed login or password was right.
bool sameSecret(std::string_view given, std::string_view expected) {
    unsigned difference = given.size() == expected.size() ? 0 : 1;
    const std::size_t length = std::max(given.size(), expected.size());
    for (std::size_t i = 0; i < length; ++i) {
        const auto a = i < given.size() ? static_cast<unsigned char>(given[i]) : 0u;
        const auto b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0u;
        difference |= a ^ b;
    }
    return difference == 0;
}

bool authorized(const std::optional<BasicCredentials>& credentials, const Settings& settings) {
    if (!credentials) return false;
    const bool user = sameSecret(credentials->user, settings.sEdit16);
    const bool password = sameSecret(credentials->password, settings.sEdit10);
    return user && password;
}

void dropFirstCharacter(std::string& text) {
    text.erase(0, utf8::offsetOfCodePoint(text, 1));
}

// The text after the first "/"; all of it when it holds none.
std::string afterFirstSlash(std::string_view text) {
    const auto slash = text.find('/');
    return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

// The text up to and including the first "/"; empty when it holds none.
std::string upToFirstSlash(std::string_view text) {
    const auto slash = text.find('/');
    return std::string(slash == std::string_view::npos ? std::string_view()
                                                       : text.substr(0, slash + 1));
}

struct NameParts {
    std::string base;       // a date name's base is its date key
    std::string extension;  // from the dot on
};

// Head before the first dot (empty without one) and tail from that dot on (all without one).
NameParts splitAtFirstDot(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return {{}, std::string(text)};
    return {std::string(text.substr(0, dot)), std::string(text.substr(dot))};
}

// A name with two or more dots is a date name: day, month and year become the date key, so a
// four-digit year finds the file stored under its two-digit key.
NameParts splitName(const std::string& name) {
    if (std::count(name.begin(), name.end(), '.') <= 1) return splitAtFirstDot(name);
    std::string rest = name;
    const std::string day = takeField(rest, ".");
    const std::string month = takeField(rest, ".");
    auto [year, extension] = splitAtFirstDot(rest);
    return {makeDateKey(day + "." + month + "." + year), std::move(extension)};
}

// True when the relative path names something inside a published folder: its first segment is
// one of them and every later segment is a plain name (no "", "." or ".."); backslashes and NUL
// are refused outright, so nothing can climb out or be read as another path on any system.
bool insidePublishedFolder(std::string_view relative) {
    if (relative.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) return false;
    const auto slash = relative.find('/');
    if (slash == std::string_view::npos) return false;
    if (std::find(kPublishedFolders.begin(), kPublishedFolders.end(), relative.substr(0, slash)) ==
        kPublishedFolders.end())
        return false;
    std::string_view rest = relative.substr(slash + 1);
    while (true) {
        const auto end = rest.find('/');
        const auto segment = rest.substr(0, end);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == std::string_view::npos) return true;
        rest.remove_prefix(end + 1);
    }
}

// The bytes of a published file, or nothing when it is outside the published folders or
// cannot be read.
std::optional<std::string> readPublished(const ProgramDir& dir, std::string relative) {
    if (!insidePublishedFolder(relative)) return std::nullopt;
    std::replace(relative.begin(), relative.end(), '/', '\\');  // the program's relative names
    return readFileBytes(dir.file(relative));
}

struct RequestedFile {
    std::string folder;  // up to and including the first "/", or empty
    NameParts name;
    std::string login;  // of a user request
    std::string role;   // of a user request, as sent
};

void logRequest(ServerCore& core, const RequestedFile& file) {
    const std::string name = file.name.base + file.name.extension;
    if (name == "error.ini") return;
    const std::string path = file.folder + name;
    const auto& on = core.data.settings.CheckBox;
    const auto event = [&core](std::string_view text) { core.log.event(core.clock, text); };
    if (on[11] && path == "news/data.ini") event(": просмотр новостей");
    if (on[10] && path == "zametki/data.ini") event(": просмотр заметок");
    if (on[9] && file.folder == "raspisanie/") event(": просмотр расписания на " + file.name.base);
    if (on[8] && file.folder == "menu/") event(": просмотр меню на " + file.name.base);
    if (on[5] && path == "zvonok/spisok.ini") event(": просмотр списка звонков");
    if (on[6] && name == "raspisanie/info.ini")
        event(": " + file.login + " " + file.role + " просмотр новой информации");
}

}  // namespace

HandlerReply IdHTTPServer1CommandGet(const std::optional<std::string>& path,
                                     const std::optional<BasicCredentials>& credentials,
                                     ServerCore& core) {
    HandlerReply reply;
    if (!authorized(credentials, core.data.settings)) return reply;
    reply.noCache = true;
    if (!path) {
        reply.kind = HandlerReply::Kind::kError;
        return reply;
    }

    std::string rest(*path);
    dropFirstCharacter(rest);  // the leading "/"
    RequestedFile file;
    file.name = splitName(afterFirstSlash(rest));
    if (rest.find(kUserRequestMark) != std::string::npos) {
        // "/", one skipped character, login "&" password "&" role code "&", "/raspisanie/info.ini"
        dropFirstCharacter(rest);
        file.login = takeField(rest, "&");
        const std::string password = takeField(rest, "&");
        file.role = takeField(rest, "&");
        if (PoiskUser(core.data.MasLogIn, file.login, password, file.role) == -1) return reply;
        dropFirstCharacter(rest);
        rest = afterFirstSlash(rest);
    }
    file.folder = upToFirstSlash(rest);

    logRequest(core, file);
    auto body = readPublished(core.dir, file.folder + file.name.base + file.name.extension);
    if (!body) body = readPublished(core.dir, file.folder + "error.ini");
    if (!body) {
        reply.kind = HandlerReply::Kind::kError;
        return reply;
    }
    reply.kind = HandlerReply::Kind::kFile;
    reply.body = std::move(*body);
    return reply;
}

}  // namespace vedaris
