/*
 * Runs the server with a fixed set of published files and two accounts and checks its HTTP service
 * from outside: which paths serve which stored bytes, the page wrong credentials get, the user
 * request that logs a view of the change stamps, refusal of anything outside the published
 * folders, keep-alive, HEAD and pipelining, malformed requests and closing on stop. SetUp writes
 * settings, users and files before the start so start-up finds them; fetch opens a new connection
 * per request, and expectFile states what every served file must carry.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/http_client.h"
#include "support/placeholder_page.h"
#include "support/program_files.h"
#include "support/server_process.h"

namespace vedaris {
namespace {

using namespace std::chrono_literals;
using testing::basicAuthorization;
using testing::HttpClient;
using testing::HttpResponse;
using testing::kPlaceholder;
using testing::readBytes;
using testing::ServerProcess;

// The web credentials the test settings install; every request that should reach a file sends
// them.
const std::string kAuthorization = basicAuthorization("web", "webpass");
// Every served file is labelled as Windows-1251 HTML, as stored.
const std::string kFileType = "text/html; charset=windows-1251";

// Published before the start, as stored (Windows-1251, CR LF).
const std::pair<const char*, std::string> kPublished[] = {
    {"news/data.ini", "\xCF\xF0\xE8\xE2\xE5\xF2\vtext\r\n"},
    {"raspisanie/14.12.26.ini", "<html>timetable</html>\r\n"},
    {"raspisanie/info.ini", "14.12.2026$9:00:00$1$$$$$$$\r\n"},
    {"zvonok/spisok.ini", "\xCE\xF1\xED\xEE\xE2\xED\xEE\xE5\r\n"},
    {"zvonok/Основное.ini", "8:30-9:15\r\n"},
};

class HttpService : public ::testing::Test {
protected:
    void SetUp() override {
        testing::writeTestSettings(server.programDir(), testing::freePort(), httpPort);
        // The second field is the active flag: petrov has "1", sidorov "0", so only petrov can
        // pass the user request; the fourth to sixth fields are role name, login and password.
        testing::writeTestUsers(server.programDir(),
                                {"Петров Пётр$1$5А$Ученик$petrov$pw1$Нет$Нет$Нет$",
                                 "Сидоров$0$$Ученик$sidorov$pw2$Нет$Нет$Нет$"});
        for (const auto& [name, bytes] : kPublished)
            testing::writeBytes(server.programDir() / name, bytes);
        server.start();
        ASSERT_TRUE(server.waitForOutput(": запуск HTTP сервера ...")) << server.standardOutput();
    }
    // A test that stops the server itself sets stopped, so the stop is not done twice.
    void TearDown() override {
        if (!stopped) {
            EXPECT_EQ(server.stop(), 0);
        }
    }

    // Each call uses a fresh connection; headers default to the valid credentials, and callers
    // pass other header text to test refusals.
    HttpResponse fetch(const std::string& target, const std::string& headers = kAuthorization) {
        HttpClient client(httpPort);
        return client.get(target, headers);
    }
    std::string stored(const std::string& name) { return readBytes(server.programDir() / name); }
    bool logged(const std::string& text) {
        return server.standardOutput().find(text) != std::string::npos;
    }

    ServerProcess server;
    std::uint16_t httpPort = testing::freePort();
    bool stopped = false;
};

void expectFile(const HttpResponse& response, const std::string& body, const std::string& what) {
    EXPECT_EQ(response.status, 200) << what;
    EXPECT_EQ(response.header("cache-control"), "no-cache") << what;
    EXPECT_EQ(response.header("content-type"), kFileType) << what;
    EXPECT_EQ(response.body, body) << what;
}

TEST_F(HttpService, ServesThePreparedTreeAndThePublishedFiles) {
    struct Case {
        const char* target;
        std::string body;
    };
    // Dates with no published file get the placeholder page under raspisanie and menu, while
    // zametki falls back to an empty body; a four-digit year finds the file stored with two
    // digits, 14.12.2026 giving 14.12.26.ini; the percent-encoded UTF-8 path names the stored
    // scheme file and its query part is ignored.
    const Case cases[] = {
        {"/raspisanie/20.01.2027.ini", kPlaceholder},
        {"/menu/20.01.2027.ini", kPlaceholder},
        {"/raspisanie/error.ini", kPlaceholder},
        {"/zametki/data.ini", ""},
        {"/news/data.ini", stored("news/data.ini")},
        {"/raspisanie/14.12.2026.ini", stored("raspisanie/14.12.26.ini")},
        {"/raspisanie/14.12.26.ini", stored("raspisanie/14.12.26.ini")},
        {"/zvonok/spisok.ini", stored("zvonok/spisok.ini")},
        {"/zvonok/%D0%9E%D1%81%D0%BD%D0%BE%D0%B2%D0%BD%D0%BE%D0%B5.ini?v=2",
         stored("zvonok/Основное.ini")},
    };
    for (const auto& c : cases) expectFile(fetch(c.target), c.body, c.target);
    EXPECT_EQ(fetch("/zvonok/%D0%97.ini").status, 404);  // a scheme that does not exist
    // Dates in the log use the two-digit year, so the request for 20.01.2027 is logged as
    // 20.01.27.
    for (const char* line :
         {": просмотр новостей", ": просмотр заметок", ": просмотр расписания на 14.12.26",
          ": просмотр расписания на 20.01.27", ": просмотр меню на 20.01.27",
          ": просмотр списка звонков"})
        EXPECT_TRUE(logged(line)) << line;
}

TEST_F(HttpService, WrongCredentialsGetTheDefaultPageAndNoLogLine) {
    // No header, a wrong password or user, a change of case in user or password, another scheme
    // with a token, and a Basic value that cannot be decoded.
    const std::string refused[] = {
        "",
        basicAuthorization("web", "wrong"),
        basicAuthorization("other", "webpass"),
        basicAuthorization("Web", "webpass"),
        basicAuthorization("web", "Webpass"),
        "Authorization: Bearer d2ViOndlYnBhc3M=\r\n",
        "Authorization: Basic !!!\r\n",
    };
    for (const auto& headers : refused) {
        const auto response = fetch("/news/data.ini", headers);
        EXPECT_EQ(response.status, 200) << headers;
        // No cache-control and another content type: the default page is given, not the file, and
        // still with status 200.
        EXPECT_EQ(response.header("cache-control"), "") << headers;
        EXPECT_NE(response.header("content-type"), kFileType) << headers;
        EXPECT_EQ(response.body.find(stored("news/data.ini")), std::string::npos) << headers;
    }
    EXPECT_FALSE(logged(": просмотр новостей"));
    // Header name and scheme are matched without regard to case, unlike the user and password
    // above.
    expectFile(fetch("/news/data.ini", "authorization: basic d2ViOndlYnBhc3M=\r\n"),
               stored("news/data.ini"), "scheme and header name in lower case");
}

TEST_F(HttpService, UserRequestForTheChangeStamps) {
    // The user request puts login, password and role code before the path, each ended by "&".
    const auto response = fetch("/xpetrov&pw1&Uche&/raspisanie/info.ini");
    expectFile(response, stored("raspisanie/info.ini"), "user request");
    // The log line may come after the reply, so it is awaited rather than checked at once.
    EXPECT_TRUE(server.waitForOutput(": petrov Uche просмотр новой информации"));

    for (const char* target :
         {"/xpetrov&wrong&Uche&/raspisanie/info.ini", "/xsidorov&pw2&Uche&/raspisanie/info.ini",
          "/xpetrov&pw1&Uhit&/raspisanie/info.ini"}) {
        const auto refused = fetch(target);
        EXPECT_EQ(refused.status, 200) << target;
        // Unlike a credential refusal, a refused user request still carries no-cache, but not the
        // file.
        EXPECT_EQ(refused.header("cache-control"), "no-cache") << target;
        EXPECT_NE(refused.header("content-type"), kFileType) << target;
    }
    EXPECT_FALSE(logged(": sidorov"));
    EXPECT_FALSE(logged(" Uhit просмотр новой информации"));
}

TEST_F(HttpService, NothingOutsideThePublishedFoldersIsServed) {
    struct Case {
        const char* target;
        int status;
        std::string body;
    };
    const std::string program = server.program().filename().string();
    // Paths outside the folders get 404; a dot-dot step inside a published folder, plain or
    // percent-encoded, as well as a backslash or an encoded NUL, only gets that folder's fallback:
    // empty for news, the placeholder for raspisanie.
    const Case cases[] = {
        {"/users.ini", 404, ""},
        {"/setting.ini", 404, ""},
        {"/", 404, ""},
        {"/news/../users.ini", 200, ""},  // the empty fallback of news
        {"/news/%2e%2e/users.ini", 200, ""},
        {"/news/%2E%2E%2Fusers.ini", 200, ""},
        {"/news/..%5Cusers.ini", 200, ""},
        {"/raspisanie/../setting.ini", 200, kPlaceholder},
        {"/raspisanie/%2e%2e/%2e%2e/etc/passwd", 200, kPlaceholder},
        {"/news/data.ini%00.txt", 200, ""},
        {"/%2e%2e/users.ini", 404, ""},
        {"//etc/passwd", 404, ""},
        {"/..%2fusers.ini", 404, ""},
    };
    for (const auto& c : cases) {
        const auto response = fetch(c.target);
        EXPECT_EQ(response.status, c.status) << c.target;
        if (c.status == 200) {
            EXPECT_EQ(response.body, c.body) << c.target;
        }
    }
    // The program's own file next to the data is not served either.
    EXPECT_EQ(fetch("/" + program).status, 404);
}

TEST_F(HttpService, KeepAliveHeadAndPipelining) {
    HttpClient client(httpPort);
    expectFile(client.get("/news/data.ini", kAuthorization), stored("news/data.ini"), "first");
    expectFile(client.get("/raspisanie/14.12.26.ini", kAuthorization),
               stored("raspisanie/14.12.26.ini"), "second on the same connection");

    client.send("/news/data.ini", kAuthorization, "HEAD");
    // HEAD gets the same headers a GET would, with the content length of the stored file.
    const auto head = client.receive(true);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.header("content-length"), std::to_string(stored("news/data.ini").size()));
    EXPECT_EQ(head.header("content-type"), kFileType);

    // Two requests sent at once are answered in order, with nothing in between.
    client.send("/zvonok/spisok.ini", kAuthorization);
    client.send("/menu/1.1.2000.ini", kAuthorization);
    expectFile(client.receive(), stored("zvonok/spisok.ini"), "pipelined first");
    expectFile(client.receive(), kPlaceholder, "pipelined second");
    // After the two pipelined answers nothing more arrives within 200 ms.
    EXPECT_EQ(client.connection().receiveAll(200ms), "");

    client.send("/news/data.ini", kAuthorization + "Connection: close\r\n");
    expectFile(client.receive(), stored("news/data.ini"), "last");
    // A request asking to close gets its answer and then the connection ends.
    EXPECT_TRUE(client.connection().closedWithin(2s));

    // HTTP/1.0 keeps the connection only when it asks to.
    HttpClient old(httpPort);
    old.send("/news/data.ini", kAuthorization + "Connection: keep-alive\r\n", "GET", "HTTP/1.0");
    const auto kept = old.receive();
    expectFile(kept, stored("news/data.ini"), "HTTP/1.0 keep-alive");
    // The server confirms keep-alive, and the same connection is used for the next request.
    EXPECT_EQ(kept.header("connection"), "keep-alive");
    old.send("/news/data.ini", kAuthorization, "GET", "HTTP/1.0");
    expectFile(old.receive(), stored("news/data.ini"), "HTTP/1.0");
    // Without the keep-alive header an HTTP/1.0 connection is closed after the answer.
    EXPECT_TRUE(old.connection().closedWithin(2s));
}

TEST_F(HttpService, MalformedRequestsAreRefused) {
    // With credentials, a bad percent escape is refused with 404.
    EXPECT_EQ(fetch("/news/%zz.ini").status, 404);
    EXPECT_EQ(fetch("/zvonok/%CE%F1%ED.ini").status, 404);  // not UTF-8
    // Without the credentials a bad path gets the default page like any other request.
    const auto refused = fetch("/news/%zz.ini", "");
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(refused.header("cache-control"), "");

    HttpClient oversized(httpPort);
    // A 20000-byte header line makes the request too large: 400, then the connection is closed.
    oversized.send("/news/data.ini",
                   kAuthorization + "X-Filler: " + std::string(20000, 'x') + "\r\n");
    EXPECT_EQ(oversized.receive().status, 400);
    EXPECT_TRUE(oversized.connection().closedWithin(2s));

    HttpClient garbage(httpPort);
    garbage.connection().send("NOT HTTP AT ALL\r\n\r\n");
    // A line that is no HTTP request line also gets 400.
    EXPECT_EQ(garbage.receive().status, 400);

    // The bad requests did not stop the service for new connections.
    expectFile(fetch("/news/data.ini"), stored("news/data.ini"), "the service goes on");
}

TEST_F(HttpService, StopClosesOpenConnections) {
    HttpClient idle(httpPort);
    expectFile(idle.get("/news/data.ini", kAuthorization), stored("news/data.ini"), "before");
    // Stopping closes the idle keep-alive connection and the port stops accepting, so connecting
    // throws.
    EXPECT_EQ(server.stop(), 0);
    stopped = true;
    EXPECT_TRUE(idle.connection().closedWithin(2s));
    EXPECT_THROW(HttpClient{httpPort}, std::runtime_error);
}

}  // namespace
}  // namespace vedaris
