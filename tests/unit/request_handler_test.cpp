/*
 * Tests IdHTTPServer1CommandGet, which turns a GET path and optional basic credentials into a
 * HandlerReply of kind file, error or default. The fixture prepares a data tree, overwrites it
 * with the kFiles bytes, sets the HTTP login to web/webpass, turns log switches 1 to 11 on and
 * adds two users. Each request runs under core.dataLock, as it does in the server. Log lines are
 * compared after the fixed date and time prefix is cut off.
 */
#include "http/request_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "storage/data_tree.h"
#include "support/core_fixture.h"
#include "support/files.h"
#include "support/placeholder_page.h"

namespace vedaris {
namespace {

using Kind = HandlerReply::Kind;
using testing::kPlaceholder;
using testing::readBytes;
using testing::writeBytes;

// Matches sEdit16 and sEdit10 as set by the fixture, so get() is accepted unless a test passes
// other credentials.
const BasicCredentials kRightCredentials{"web", "webpass"};
// loggedBy expects every log line to start with exactly this text, so the fixture's clock has to
// read this moment.
const std::string kTime = "[14.12.2026] 9:30:00";

// Files of a running installation, as stored (Windows-1251, CR LF).
const std::pair<const char*, std::string> kFiles[] = {
    {"news/data.ini", "announcement \xCF\xF0\xE8\xE2\xE5\xF2\r\n"},
    {"zametki/data.ini", "note\r\n"},
    {"raspisanie/info.ini", "14.12.2026$9:00:00$1$$$$$$$\r\n"},
    {"raspisanie/14.12.26.ini", "<html>timetable 14.12.26</html>\r\n"},
    {"menu/14.12.26.ini", "<html>menu 14.12.26</html>\r\n"},
    {"zvonok/spisok.ini", "\xCE\xF1\xED\xEE\xE2\xED\xEE\xE5\r\n"},
    {"zvonok/Основное.ini", "8:30-9:15\r\n"},
    {"zvonok/noext", "no extension\r\n"},
    {"users.ini", "secret users\r\n"},
    {"setting.ini", "secret settings\r\n"},
    {"vedaris-server", "program file"},
    {"error.ini", "fallback of the program directory"},
};

// Looks a name up in kFiles; an unknown name records a test failure and returns an empty string,
// so the test keeps running.
std::string fileBytes(std::string_view name) {
    for (const auto& [file, bytes] : kFiles)
        if (name == file) return bytes;
    ADD_FAILURE() << "no test file " << name;
    return {};
}

class RequestHandler : public testing::CoreFixture {
protected:
    RequestHandler() {
        // The tree is prepared first; the kFiles bytes are written afterwards, so at any shared
        // path they are what gets served.
        prepareDataTree(core.dir);
        for (const auto& [name, bytes] : kFiles) writeBytes(dir.path() / name, bytes);
        Settings& s = core.data.settings;
        s.sEdit16 = "web";
        s.sEdit10 = "webpass";
        // Every switch from 1 to 11 is on, so each logging rule fires unless a test turns its
        // switch off.
        for (int box = 1; box <= 11; ++box) s.CheckBox[box] = true;
        // Petrov has first field "1" and is used as the valid user; Sidorov has "0" and is
        // expected to be refused as not active.
        addUser({"1", "Петров Пётр", "5А", "Ученик", "petrov", "pw1", "Нет", "Нет", "Нет"});
        addUser({"0", "Сидоров", "", "Учитель", "sidorov", "pw2", "Да", "Да", "Да"});
    }

    // Holds core.dataLock for the whole handler call. The default argument sends the correct
    // credentials.
    HandlerReply get(std::string_view path,
                     const std::optional<BasicCredentials>& credentials = kRightCredentials) {
        std::lock_guard lock(core.dataLock);
        return IdHTTPServer1CommandGet(std::string(path), credentials, core);
    }

    // The log lines the request wrote, without the date and time.
    std::vector<std::string> loggedBy(std::string_view path) {
        // Clears the log first, so only lines written by this one request are returned.
        log.clear();
        get(path);
        std::vector<std::string> texts;
        for (const auto& line : log.lines()) {
            // Checks the prefix before cutting it, so a line with another date or time fails
            // instead of being sliced wrongly.
            EXPECT_EQ(line.substr(0, kTime.size()), kTime);
            texts.push_back(line.substr(kTime.size()));
        }
        return texts;
    }
};

struct Expected {
    Kind kind;
    std::string body;
};

// Every reply checked here must set noCache; replies to refused credentials do not, so
// CredentialsMustMatchExactly checks those separately.
void expectReply(const HandlerReply& reply, const Expected& expected, std::string_view path) {
    EXPECT_EQ(reply.kind, expected.kind) << path;
    EXPECT_EQ(reply.body, expected.body) << path;
    EXPECT_TRUE(reply.noCache) << path;
}

// A four-digit year is cut to two digits, both in the file that is served and in the log text
// (14.12.2026 becomes 14.12.26, 1.9.2024 becomes 1.9.24), while 14.12.202 has no four-digit year
// and stays as it is. A missing dated page falls back to its folder's error.ini and is still
// logged; error.ini requests themselves log nothing.
TEST_F(RequestHandler, PublishedFilesAndTheirLogLines) {
    struct Case {
        const char* path;
        const char* served;  // the file whose bytes are the body; nullptr for the error reply
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"/news/data.ini", "news/data.ini", {": просмотр новостей"}},
        {"/zametki/data.ini", "zametki/data.ini", {": просмотр заметок"}},
        {"/raspisanie/14.12.2026.ini",
         "raspisanie/14.12.26.ini",
         {": просмотр расписания на 14.12.26"}},
        {"/raspisanie/14.12.26.ini",
         "raspisanie/14.12.26.ini",
         {": просмотр расписания на 14.12.26"}},
        {"/raspisanie/20.01.2027.ini",
         "raspisanie/error.ini",
         {": просмотр расписания на 20.01.27"}},
        {"/raspisanie/1.9.2024.ini", "raspisanie/error.ini", {": просмотр расписания на 1.9.24"}},
        {"/raspisanie/14.12.202.ini",
         "raspisanie/error.ini",
         {": просмотр расписания на 14.12.202"}},
        {"/menu/14.12.2026.ini", "menu/14.12.26.ini", {": просмотр меню на 14.12.26"}},
        {"/menu/20.01.27.ini", "menu/error.ini", {": просмотр меню на 20.01.27"}},
        {"/raspisanie/error.ini", "raspisanie/error.ini", {}},
        {"/menu/error.ini", "menu/error.ini", {}},
        {"/news/error.ini", "news/error.ini", {}},
        {"/raspisanie/info.ini", "raspisanie/info.ini", {": просмотр расписания на info"}},
        {"/zvonok/spisok.ini", "zvonok/spisok.ini", {": просмотр списка звонков"}},
        {"/zvonok/Основное.ini", "zvonok/Основное.ini", {}},
        {"/zvonok/Запасное.ini", nullptr, {}},  // zvonok has no error.ini
        {"/zvonok/noext", "zvonok/noext", {}},
        {"/raspisanie/noext", "raspisanie/error.ini", {": просмотр расписания на "}},
        {"/news/other.ini", "news/error.ini", {}},
    };
    // A null served entry means the error reply with an empty body. Each path is requested twice,
    // once for the reply and once for its log lines.
    for (const auto& c : cases) {
        const Expected expected = c.served ? Expected{Kind::kFile, readBytes(dir.path() / c.served)}
                                           : Expected{Kind::kError, ""};
        expectReply(get(c.path), expected, c.path);
        EXPECT_EQ(loggedBy(c.path), c.log) << c.path;
    }
}

// Without news/data.ini the reply is the news fallback, which has an empty body, and the view is
// still logged.
TEST_F(RequestHandler, MissingListIsItsEmptyFallbackAndStillLogged) {
    std::filesystem::remove(dir.path() / "news/data.ini");
    expectReply(get("/news/data.ini"), {Kind::kFile, ""}, "/news/data.ini");
    EXPECT_EQ(loggedBy("/news/data.ini"), std::vector<std::string>{": просмотр новостей"});
}

// A user request is "/", one character that is never read, then login&password&role& and a folder
// part. Any mismatch gives a default reply with an empty body and no log line: wrong password,
// login in another case, unknown login, another role, an inactive user, or the first login
// character eaten as the skipped one.
TEST_F(RequestHandler, UserRequestForTheChangeStamps) {
    struct Case {
        const char* path;
        bool served;
    };
    const Case cases[] = {
        {"/xpetrov&pw1&Uche&/raspisanie/info.ini", true},
        {"/Жpetrov&pw1&Uche&/raspisanie/info.ini", true},  // the skipped character may be any
        {"/xpetrov&wrong&Uche&/raspisanie/info.ini", false},
        {"/xPetrov&pw1&Uche&/raspisanie/info.ini", false},
        {"/xnobody&pw1&Uche&/raspisanie/info.ini", false},
        {"/xpetrov&pw1&Uhit&/raspisanie/info.ini", false},   // another role
        {"/xsidorov&pw2&Uhit&/raspisanie/info.ini", false},  // not active
        {"/petrov&pw1&Uche&/raspisanie/info.ini", false},    // first character is skipped unread
    };
    for (const auto& c : cases) {
        const auto reply = get(c.path);
        EXPECT_TRUE(reply.noCache) << c.path;
        if (c.served) {
            EXPECT_EQ(reply.kind, Kind::kFile) << c.path;
            EXPECT_EQ(reply.body, fileBytes("raspisanie/info.ini")) << c.path;
        } else {
            EXPECT_EQ(reply.kind, Kind::kDefault) << c.path;
            EXPECT_EQ(reply.body, "") << c.path;
            EXPECT_EQ(loggedBy(c.path), std::vector<std::string>{}) << c.path;
        }
    }
    // Only a request that gets through writes the user line, which holds the login and the role
    // code.
    EXPECT_EQ(loggedBy("/xpetrov&pw1&Uche&/raspisanie/info.ini"),
              std::vector<std::string>{": petrov Uche просмотр новой информации"});
}

// The folder part of a user request is what follows the first "/" after the role code.
TEST_F(RequestHandler, UserRequestWithAFolderAfterTheRoleLogsBothRules) {
    // The folder part "raspisanie/info.ini" is also matched by the timetable rule, so two lines
    // are logged, timetable line first; the file it names does not exist and the reply is the
    // placeholder page.
    const auto path = "/xpetrov&pw1&Uche&news/raspisanie/info.ini";
    expectReply(get(path), {Kind::kFile, kPlaceholder}, path);  // raspisanie/raspisanie/info.ini
    EXPECT_EQ(loggedBy(path),
              (std::vector<std::string>{": просмотр расписания на raspisanie/info",
                                        ": petrov Uche просмотр новой информации"}));
}

TEST_F(RequestHandler, UserRequestWithoutStampsFileIsAnErrorReply) {
    // Its folder part is empty, so it has no fallback among the published folders.
    std::filesystem::remove(dir.path() / "raspisanie/info.ini");
    const auto reply = get("/xpetrov&pw1&Uche&/raspisanie/info.ini");
    // This request's folder part is empty, so once the stamps file is gone there is no folder
    // fallback and the reply is an error.
    EXPECT_EQ(reply.kind, Kind::kError);
}

// Only paths that start with a published folder name followed by "/" get a file. Anything after
// that prefix which does not name a stored file, including ".." steps, doubled slashes and
// embedded NUL bytes, ends up at that folder's fallback. A root path, "//", a backslash or another
// case in the folder name, or a user request with extra steps after the file gives the error
// reply.
TEST_F(RequestHandler, NothingOutsideThePublishedFoldersIsServed) {
    struct Case {
        std::string path;
        Expected reply;
    };
    // news falls back to an empty body and raspisanie to the placeholder page; these three replies
    // cover every case below.
    const Expected news{Kind::kFile, ""};  // the empty fallback of news
    const Expected page{Kind::kFile, kPlaceholder};
    const Expected error{Kind::kError, ""};
    const Case cases[] = {
        {"/", error},
        {"/users.ini", error},
        {"/setting.ini", error},
        {"/vedaris-server", error},
        {"/error.ini", error},
        {"/raspisanie", error},
        {"/raspisanie/", page},
        {"/news/../users.ini", news},
        {"/news/../../../etc/passwd", news},
        {"/raspisanie/../setting.ini", page},
        {"/menu/../raspisanie/14.12.26.ini", page},
        {"/news/./data.ini", news},
        {"/news//data.ini", news},
        {"/news/..", news},
        {"/news/..\\users.ini", news},
        {"/news\\..\\users.ini", error},
        {"/..\\users.ini", error},
        {std::string("/news/data.ini\0.txt", 19), news},
        {std::string("/users.ini\0/news/data.ini", 25), error},
        {"//etc/passwd", error},
        {"//news/data.ini", error},
        {"/News/data.ini", error},
        {"/xpetrov&pw1&Uche&/raspisanie/info.ini/../../users.ini", error},
    };
    for (const auto& c : cases) expectReply(get(c.path), c.reply, c.path);
}

// Login and password must each match byte for byte; a missing header, a changed case, a missing or
// extra character or the two values swapped are all refused.
TEST_F(RequestHandler, CredentialsMustMatchExactly) {
    const std::optional<BasicCredentials> refused[] = {
        std::nullopt,
        BasicCredentials{"", ""},
        BasicCredentials{"other", "webpass"},
        BasicCredentials{"web", "wrong"},
        BasicCredentials{"Web", "webpass"},
        BasicCredentials{"web", "WEBPASS"},
        BasicCredentials{"web", "webpas"},
        BasicCredentials{"web", "webpass "},
        BasicCredentials{"webpass", "web"},
    };
    for (const auto& credentials : refused) {
        const auto reply = get("/news/data.ini", credentials);
        // A refused request gets a default reply without noCache, and no log line at all, as the
        // count check after the loop shows.
        EXPECT_EQ(reply.kind, Kind::kDefault);
        EXPECT_FALSE(reply.noCache);
        EXPECT_EQ(reply.body, "");
    }
    EXPECT_EQ(log.lineCount(), 0u);
    // Refusals leave nothing behind: the right credentials still work afterwards.
    EXPECT_EQ(get("/news/data.ini").kind, Kind::kFile);
}

// The handler reads the password from the current settings on every request, so a change takes
// effect at once.
TEST_F(RequestHandler, CredentialsAreTheCurrentSettings) {
    core.data.settings.sEdit10 = "новый";
    EXPECT_EQ(get("/news/data.ini").kind, Kind::kDefault);
    EXPECT_EQ(get("/news/data.ini", BasicCredentials{"web", "новый"}).kind, Kind::kFile);
}

// Each published log text has its own switch number: 11 news, 10 notes, 9 timetable, 8 menu, 5
// bell list, 6 user requests.
TEST_F(RequestHandler, EachLogLineFollowsItsSwitch) {
    struct Case {
        int box;
        const char* path;
        const char* text;
    };
    const Case cases[] = {
        {11, "/news/data.ini", ": просмотр новостей"},
        {10, "/zametki/data.ini", ": просмотр заметок"},
        {9, "/raspisanie/14.12.2026.ini", ": просмотр расписания на 14.12.26"},
        {8, "/menu/14.12.2026.ini", ": просмотр меню на 14.12.26"},
        {5, "/zvonok/spisok.ini", ": просмотр списка звонков"},
        {6, "/xpetrov&pw1&Uche&/raspisanie/info.ini", ": petrov Uche просмотр новой информации"},
    };
    auto& boxes = core.data.settings.CheckBox;
    for (const auto& c : cases) {
        // First every switch except the one under test is on, then only that one is on, so the
        // line is shown to depend on that switch alone.
        boxes.fill(true);
        boxes[c.box] = false;
        EXPECT_EQ(loggedBy(c.path), std::vector<std::string>{}) << c.box;
        boxes.fill(false);
        boxes[c.box] = true;
        EXPECT_EQ(loggedBy(c.path), std::vector<std::string>{c.text}) << c.box;
        EXPECT_EQ(get(c.path).kind, Kind::kFile) << c.box;  // the switch gates the line only
    }
}

}  // namespace
}  // namespace vedaris
