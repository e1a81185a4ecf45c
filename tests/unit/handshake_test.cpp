/*
 * Tests the "conec" handshake and splitCommandLine through CoreFixture, with fixed settings and
 * three users. A known login and password for an unblocked user, under the code of that user's
 * role, gets the settings joined by "$", the user's 1 or 0 flag and organizac as hex byte codes.
 * Any other such line gets "error", while the Zvon code is answered without any credential check.
 * Unknown commands and wrong-case codes get no reply and keep the connection open.
 */
#include <gtest/gtest.h>

#include "support/core_fixture.h"

namespace vedaris {
namespace {

class Handshake : public testing::CoreFixture {
protected:
    Handshake() {
        Settings& s = core.data.settings;
        s = {};
        s.sEdit9 = "2.0.1";
        s.sEdit8 = "8080";
        s.sEdit1 = "8081";
        s.sEdit2 = "+7 123";
        s.sEdit3 = "school.ru";
        s.sEdit4 = "mail@school.ru";
        s.sEdit5 = "vk.com/s";
        s.sEdit16 = "web";
        s.sEdit10 = "webpass";
        s.organizac = "abc";
        // The first field "0" marks Сидоров as blocked, and the last field decides the 1 or 0 in
        // the reply, as the ivanov and petrov cases show.
        addUser({"1", "Иванов И.И.", "", "Учитель", "ivanov", "pw", "Да", "Да", "Да"});
        addUser({"1", "Петров", "", "Учитель", "petrov", "pw", "Да", "Да", "Нет"});
        addUser({"0", "Сидоров", "", "Директор", "sid", "pw", "Да", "Да", "Да"});
    }
    std::string expected(const char* addNotes) {
        // The last field is organizac as hex byte codes, so "abc" becomes 616263.
        return std::string("conec2.0.1$8080$8081$+7 123$school.ru$mail@school.ru$vk.com/s$") + addNotes +
               "$web$webpass$616263$";
    }
};

TEST_F(Handshake, Cases) {
    struct Case {
        const char* line;
        std::string reply;
    };
    const Case cases[] = {
        {"conecUhitivanov;pw;", expected("1")},
        {"conecUhitpetrov;pw;", expected("0")},
        {"conecUhitivanov;wrong;", "error"},
        {"conecDireivanov;pw;", "error"},   // another role's code
        {"conecuhitivanov;pw;", "error"},   // code in lower case
        {"conecDiresid;pw;", "error"},      // blocked
        {"conecUhitivanov;pw", "error"},    // password not ended by ";": looked up as empty
        {"conec", "error"},
        {"conecZvon", expected("0")},
        {"conecZvonanything;at;all", expected("0")},
    };
    for (const auto& c : cases) EXPECT_EQ(replyTo(c.line), c.reply) << c.line;
    EXPECT_EQ(log.lineCount(), 0u);  // the handshake writes no log line
}

TEST_F(Handshake, BellClientIsAnsweredWithAnEmptyUserTable) {
    // The Zvon code never looks at the user table, so an empty one gives the same reply.
    masClear(core.data.MasLogIn);
    EXPECT_EQ(replyTo("conecZvon"), expected("0"));
}

TEST_F(Handshake, SettingsAreReadAtTheMomentOfTheReply) {
    core.data.settings.sEdit10 = "changed";
    core.data.settings.organizac = "Школа";
    // Settings changed after setup appear in the next reply, so nothing is built ahead of time.
    EXPECT_EQ(replyTo("conecZvon"),
              "conec2.0.1$8080$8081$+7 123$school.ru$mail@school.ru$vk.com/s$0$web$changed$D8EAEEEBE0$");
}

TEST_F(Handshake, UnknownCommandsAndWrongRolesGetNothing) {
    for (const char* line : {"hello", "CONECUhitivanov;pw;", "publlUhitx;y;z", "pubdeUche01.09.24", ""}) {
        const auto outcome = run(line);
        EXPECT_FALSE(outcome.reply.has_value()) << line;
        EXPECT_FALSE(outcome.closeConnection) << line;
    }
}

TEST_F(Handshake, LineIsSplitByCharacters) {
    const CommandLine line = splitCommandLine("conecUhitлогин;пароль日;");
    EXPECT_EQ(line.comanda, "conec");
    EXPECT_EQ(line.rol, "Uhit");
    // The split counts characters, not bytes: five for the command and four for the role; Cyrillic
    // text survives in the payload, but "日" comes back as "?".
    EXPECT_EQ(line.payload, "логин;пароль?;");
    const CommandLine cyrillic = splitCommandLine("ЖЖЖЖЖЁЁЁЁxyz");
    EXPECT_EQ(cyrillic.comanda, "ЖЖЖЖЖ");
    EXPECT_EQ(cyrillic.rol, "ЁЁЁЁ");
    EXPECT_EQ(cyrillic.payload, "xyz");
    const CommandLine shortLine = splitCommandLine("conecUh");
    // A line shorter than nine characters gives a short role and an empty payload, not an error.
    EXPECT_EQ(shortLine.rol, "Uh");
    EXPECT_EQ(shortLine.payload, "");
}

TEST_F(Handshake, EveryCommandTrimsALongLogFirst) {
    // With 101 lines in the log, even an unknown command first replaces the log with one line
    // recording when it was cleared.
    for (int i = 0; i < 101; ++i) log.append("line");
    run("unknown");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Очищено 14.12.2026 в 9:30:00"});
}

}  // namespace
}  // namespace vedaris
