/*
 * Tests the game room commands through CoreFixture, sending "gameeUche" lines to replyTo with a
 * scripted random source, clock and log. Rooms are entries of core.data.game_table and are found
 * by their code column. The sub-commands create (00), join (01), poll (02), post and fetch a setup
 * (03, 04), and post and fetch a move (05, 06). tickAt runs GameKomnClear on every room under
 * core.dataLock, the way the periodic tick does, so the tests can check that a room is freed once
 * a player has gone more than three whole minutes without a move.
 */
#include "protocol/game_rooms.h"

#include <gtest/gtest.h>

#include "support/core_fixture.h"

namespace vedaris {
namespace {

class GameRooms : public testing::CoreFixture {
protected:
    // Turns on switch 7 for every test; the create lines expected in CreateJoinAndSecondJoin
    // appear with it on, and are absent in ExpiryIsLoggedWhateverTheSwitches, where all switches
    // are cleared.
    GameRooms() { core.data.settings.CheckBox[7] = true; }

    std::string game(const std::string& payload) { return replyTo("gameeUche" + payload); }

    // Creates room `code` with the creator as player 1 and player 1 to start, and lets the
    // second player (2) join.
    void startGame(const std::string& code) {
        // Each create uses two draws: the first sets the creator's number (0 gives 1, 1 gives 2)
        // and the second sets who starts.
        random.push(0);
        random.push(0);
        // Each reply gives the number of the player who asked, then the player who starts.
        ASSERT_EQ(game("00" + code + ";"), "gameegdem;1;1;");
        ASSERT_EQ(game("01" + code + ";"), "gameegdem;2;1;");
    }

    // Rooms are numbered 1 to kRoomCount and used directly as indices, so occupiedRooms never
    // looks at entry 0, while allRoomsBlank scans every entry.
    const GameRoom& room(int n) const { return core.data.game_table[static_cast<std::size_t>(n)]; }
    int occupiedRooms() const {
        int count = 0;
        for (int n = 1; n <= kRoomCount; ++n) count += room(n).column[kGameCode].empty() ? 0 : 1;
        return count;
    }
    bool allRoomsBlank() const {
        for (const auto& r : core.data.game_table)
            for (const auto& text : r.column)
                if (!text.empty()) return false;
        return true;
    }
    // One tick's expiry pass at the given time of 14.12.2026, as the periodic tick runs it.
    void tickAt(int hour, int minute, int second) {
        clock.set({2026, 12, 14, hour, minute, second});
        std::lock_guard lock(core.dataLock);
        // The lock is held just as it is in the real tick, which expires rooms while holding
        // dataLock.
        for (int n = 1; n <= kRoomCount; ++n) GameKomnClear(core, n);
    }
};

TEST_F(GameRooms, CreateJoinAndSecondJoin) {
    struct Case {
        int creatorDraw, starterDraw;
        const char* creatorReply;
        const char* joinReply;
    };
    // With a creator draw of 1, the creator is 2 and the joiner is 1; with a starter draw of 1,
    // player 2 starts, and both replies name the same starter.
    const Case cases[] = {
        {0, 0, "gameegdem;1;1;", "gameegdem;2;1;"},
        {1, 0, "gameegdem;2;1;", "gameegdem;1;1;"},
        {0, 1, "gameegdem;1;2;", "gameegdem;2;2;"},
        {1, 1, "gameegdem;2;2;", "gameegdem;1;2;"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string code = "игра" + std::to_string(++n);
        random.push(c.creatorDraw);
        random.push(c.starterDraw);
        EXPECT_EQ(game("00" + code + ";"), c.creatorReply);
        EXPECT_EQ(room(n).column[kGameState], "1");
        EXPECT_EQ(game("01" + code + ";"), c.joinReply);
        EXPECT_EQ(room(n).column[kGameState], "2");
        // A third join gets the error reply, and the room keeps its code.
        EXPECT_EQ(game("01" + code + ";"), "gameeer01;");
        EXPECT_EQ(room(n).column[kGameCode], code);
    }
    // Each create and each first join log one line, all at the fixture's fixed time of 9:30:00.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "[14.12.2026] 9:30:00: создана игра", "[14.12.2026] 9:30:00: начали играть",
                  "[14.12.2026] 9:30:00: создана игра", "[14.12.2026] 9:30:00: начали играть",
                  "[14.12.2026] 9:30:00: создана игра", "[14.12.2026] 9:30:00: начали играть",
                  "[14.12.2026] 9:30:00: создана игра", "[14.12.2026] 9:30:00: начали играть"}));
}

TEST_F(GameRooms, CreatingWithACodeInUseGetsNoReplyAndChangesNothing) {
    random.push(1);
    EXPECT_EQ(game("00X;"), "gameegdem;2;1;");
    const GameRoom before = room(1);
    random.push(0);
    // A create with a code already in use gets no reply at all, not the error, and this holds
    // before and after the join.
    EXPECT_EQ(game("00X;"), "<none>");
    EXPECT_EQ(room(1).column, before.column);
    EXPECT_EQ(occupiedRooms(), 1);
    game("01X;");
    EXPECT_EQ(game("00X;"), "<none>");
    EXPECT_EQ(room(1).column[kGameState], "2");
}

TEST_F(GameRooms, UnknownCodeOrSubCommand) {
    startGame("X");
    for (const char* payload :
         {"01Y;", "02Y;", "03Y;1;data", "04Y;1;", "05Y;1;data", "06Y;1;", "07Y;", "0", "00X"}) {
        EXPECT_EQ(game(payload), "gameeer01;") << payload;
    }
    // With a known code, an unknown sub-command gets no reply, while every unknown code above got
    // the error, so the code is looked up first.
    EXPECT_EQ(game("07X;"), "<none>");
    EXPECT_EQ(game("x0X;"), "<none>");
    // The sub-command is two characters, not two bytes: "Ж0" is unknown, the code stays "X".
    EXPECT_EQ(game("Ж0X;"), "<none>");
    EXPECT_EQ(occupiedRooms(), 1);
}

TEST_F(GameRooms, SecondPlayerPollsUntilJoined) {
    game("00X;");
    // Before the join a poll gets no reply; afterwards every poll gets "gameerasst;", so polling
    // does not use up the joined state.
    EXPECT_EQ(game("02X;"), "<none>");
    game("01X;");
    EXPECT_EQ(game("02X;"), "gameerasst;");
    EXPECT_EQ(game("02X;"), "gameerasst;");
}

TEST_F(GameRooms, SetupAndMovesAreHandedOverOnce) {
    startGame("X");
    struct Relay {
        const char* post;
        const char* fetch;
        const char* reply;
    };
    const Relay relays[] = {
        {"03X;1;корабли;1,2;3", "04X;2;", "gameego;корабли;1,2;3"},
        {"03X;2;мои", "04X;1;", "gameego;мои"},
        {"05X;1;e2-e4", "06X;2;", "gameehod;e2-e4"},
        {"05X;2;e7-e5;", "06X;1;", "gameehod;e7-e5;"},
    };
    // A post gets no reply, its first fetch hands it over and the second fetch gets nothing;
    // anything after the player number, including more ";", is passed on unchanged.
    for (const auto& r : relays) {
        EXPECT_EQ(game(r.post), "<none>") << r.post;
        EXPECT_EQ(game(r.fetch), r.reply) << r.post;
        EXPECT_EQ(game(r.fetch), "<none>") << r.post;
    }
    // Nobody receives their own post.
    game("03X;1;setup");
    game("05X;1;move");
    EXPECT_EQ(game("04X;1;"), "<none>");
    EXPECT_EQ(game("06X;1;"), "<none>");
    EXPECT_EQ(game("04X;2;"), "gameego;setup");
    EXPECT_EQ(game("06X;2;"), "gameehod;move");
}

TEST_F(GameRooms, RelayWorksBeforeTheSecondPlayerJoins) {
    random.push(1);  // the creator is player 2
    game("00X;");
    game("03X;2;early");
    EXPECT_EQ(game("04X;1;"), "gameego;early");
    // The relay works with only the creator in the room and leaves the state at "1".
    EXPECT_EQ(room(1).column[kGameState], "1");
}

TEST_F(GameRooms, LaterPostsOverwriteUntilFetched) {
    startGame("X");
    game("05X;1;a");
    game("05X;1;b");
    game("03X;2;s1");
    game("03X;2;s2");
    // Only the latest unfetched post of each kind is delivered.
    EXPECT_EQ(game("06X;2;"), "gameehod;b");
    EXPECT_EQ(game("04X;1;"), "gameego;s2");
    EXPECT_EQ(game("06X;2;"), "<none>");
}

TEST_F(GameRooms, AnyNumberButTheCreatorsIsTheSecondPlayer) {
    random.push(1);  // creator 2, second player 1
    game("00X;");
    game("01X;");
    // The creator here is 2, so every other number, including an empty one or "02", acts as player
    // 1: its posts reach player 2, and player 2's posts reach it.
    for (const char* number : {"7", "", "1", "02"}) {
        const std::string n = number;
        EXPECT_EQ(game("03X;" + n + ";from " + n), "<none>");
        EXPECT_EQ(game("04X;2;"), "gameego;from " + n) << number;
        game("05X;2;to " + n);
        EXPECT_EQ(game("06X;" + n + ";"), "gameehod;to " + n) << number;
    }
    EXPECT_EQ(room(1).column[kCreatorMoveTime + 1], "");  // player "7" and the others never moved
}

TEST_F(GameRooms, MovePostStampsThePlayersTime) {
    startGame("X");
    clock.set({2026, 12, 14, 8, 7, 6});
    game("05X;1;m");
    // The creator's time goes in kCreatorMoveTime and any other number's in the next column, with
    // the hour unpadded.
    EXPECT_EQ(room(1).column[kCreatorMoveTime], "8:07:06");
    EXPECT_EQ(room(1).column[kCreatorMoveTime + 1], "");
    clock.set({2026, 12, 14, 10, 0, 0});
    game("05X;9;m");
    EXPECT_EQ(room(1).column[kCreatorMoveTime + 1], "10:00:00");
    game("03X;1;setup");  // a setup post does not count as a move
    EXPECT_EQ(room(1).column[kCreatorMoveTime], "8:07:06");
}

TEST_F(GameRooms, AllRoomsTaken) {
    // All kRoomCount rooms are filled with codes r1, r2 and so on; a further create gets the
    // error, but joining an existing room still works.
    for (int n = 1; n <= kRoomCount; ++n)
        ASSERT_NE(game("00r" + std::to_string(n) + ";"), "<none>");
    EXPECT_EQ(occupiedRooms(), kRoomCount);
    EXPECT_EQ(game("00new;"), "gameeer01;");
    EXPECT_EQ(game("01r1000;"), "gameegdem;2;1;");

    // Room 500 goes quiet; the others keep posting; the next create takes room 500.
    tickAt(9, 30, 0);
    clock.set({2026, 12, 14, 9, 33, 0});
    for (int n = 1; n <= kRoomCount; ++n) {
        if (n == 500) continue;
        game("05r" + std::to_string(n) + ";1;m");
        game("05r" + std::to_string(n) + ";2;m");
    }
    tickAt(9, 34, 0);
    EXPECT_EQ(occupiedRooms(), kRoomCount - 1);
    EXPECT_EQ(log.lines().back(), "[14.12.2026] 9:34:00: комната с игрой №500 очищена");
    EXPECT_EQ(game("00new;"), "gameegdem;1;1;");
    EXPECT_EQ(room(500).column[kGameCode], "new");
}

TEST_F(GameRooms, ExpiryAfterMoreThanThreeWholeMinutes) {
    startGame("A");
    startGame("B");
    clock.set({2026, 12, 14, 10, 0, 0});
    for (const char* post : {"05A;1;m", "05A;2;m", "05B;1;m", "05B;2;m"}) game(post);
    clock.set({2026, 12, 14, 10, 2, 0});
    game("05A;1;m");
    game("05A;2;m");
    log.clear();

    // At 10:03:59, room B's last move at 10:00 is only three whole minutes ago (603 - 600), so it
    // stays; at 10:04:00 it is 604 - 600 = 4, and B is freed, while A moved at 10:02 and stays.
    tickAt(10, 3, 59);
    EXPECT_EQ(occupiedRooms(), 2);
    tickAt(10, 4, 0);
    EXPECT_EQ(occupiedRooms(), 1);
    EXPECT_TRUE(room(2).column[kGameCode].empty());
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"[14.12.2026] 10:04:00: комната с игрой №2 очищена"});

    // The old code is free again.
    EXPECT_EQ(game("01B;"), "gameeer01;");
    EXPECT_EQ(game("05B;1;m"), "gameeer01;");
    EXPECT_EQ(game("00B;"), "gameegdem;1;1;");
    // Columns 6 to 11 of the reused room start empty, so nothing from the freed game carries over.
    for (int column = 6; column <= 11; ++column) EXPECT_EQ(room(2).column[column], "") << column;
}

TEST_F(GameRooms, OneQuietPlayerIsEnough) {
    startGame("A");
    clock.set({2026, 12, 14, 10, 0, 0});
    // Player 2's move at 10:03:30 does not save the room; player 1's stamp from 10:00 alone is
    // enough to expire it.
    game("05A;1;m");
    clock.set({2026, 12, 14, 10, 3, 30});
    game("05A;2;m");
    tickAt(10, 3, 59);
    EXPECT_EQ(occupiedRooms(), 1);
    tickAt(10, 4, 0);
    EXPECT_EQ(occupiedRooms(), 0);
}

TEST_F(GameRooms, IdleTimeBeforeTheFirstMoveCountsFromTheFirstCheck) {
    game("00W;");  // nobody joins
    tickAt(10, 0, 30);
    // On the first check, empty move times are filled with the check time for both players, so
    // idle time counts from then.
    EXPECT_EQ(room(1).column[kCreatorMoveTime], "10:00:30");
    EXPECT_EQ(room(1).column[kCreatorMoveTime + 1], "10:00:30");
    tickAt(10, 3, 59);
    EXPECT_EQ(occupiedRooms(), 1);
    tickAt(10, 4, 0);
    EXPECT_EQ(occupiedRooms(), 0);
    EXPECT_TRUE(allRoomsBlank());
}

TEST_F(GameRooms, IdleTimeRunsOnAcrossMidnight) {
    struct Case {
        int stampHour, stampMinute;
        int keptHour, keptMinute, keptSecond;
        int freedHour, freedMinute;
    };
    // Idle time is taken modulo the day: a stamp at 23:57 is minute 1437, so at 23:59:59 it is 2
    // minutes idle and kept, and at 0:01 it is 1440 - 1437 + 1 = 4, so the room is freed.
    const Case cases[] = {
        {23, 59, 0, 2, 59, 0, 3},  // 23:59 to 0:02 is three minutes, to 0:03 four
        {23, 58, 0, 1, 59, 0, 2},
        {23, 57, 23, 59, 59, 0, 1},
        {23, 56, 23, 59, 59, 0, 0},
    };
    for (const auto& c : cases) {
        // The previous case freed the room, so the code M can be created again.
        startGame("M");
        clock.set({2026, 12, 14, c.stampHour, c.stampMinute, 30});
        game("05M;1;m");
        game("05M;2;m");
        tickAt(c.keptHour, c.keptMinute, c.keptSecond);
        EXPECT_EQ(occupiedRooms(), 1) << c.stampHour << ":" << c.stampMinute;
        tickAt(c.freedHour, c.freedMinute, 0);
        EXPECT_EQ(occupiedRooms(), 0) << c.stampHour << ":" << c.stampMinute;
    }
}

TEST_F(GameRooms, ExpiryIsLoggedWhateverTheSwitches) {
    // With all switches cleared, the join line and the expiry line are still logged, but the
    // create line is not.
    core.data.settings.CheckBox = {};
    game("00Z;");
    game("01Z;");
    tickAt(9, 30, 0);
    tickAt(9, 34, 0);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"[14.12.2026] 9:30:00: начали играть",
                                        "[14.12.2026] 9:34:00: комната с игрой №1 очищена"}));
}

TEST_F(GameRooms, FreeRoomsAreLeftAlone) {
    tickAt(12, 0, 0);
    EXPECT_TRUE(allRoomsBlank());
    // A tick over rooms that are all free changes nothing and writes no log line.
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(GameRooms, EmptyRoomCodeNeverNamesARoom) {
    // An empty code always gets the error, even with no ";" at all, and no room is touched.
    for (const char* payload :
         {"00;", "01;", "02;", "03;1;data", "04;1;", "05;1;data", "06;1;", "", "00"}) {
        EXPECT_EQ(game(payload), "gameeer01;") << payload;
    }
    EXPECT_TRUE(allRoomsBlank());
    EXPECT_EQ(log.lineCount(), 0u);
}

TEST_F(GameRooms, RoleCodeIsIgnored) {
    // The four characters after "gamee" are not checked: any role code, even spaces, gets the same
    // replies.
    EXPECT_EQ(replyTo("gameeZvon00A;"), "gameegdem;1;1;");
    EXPECT_EQ(replyTo("gamee    01A;"), "gameegdem;2;1;");
    EXPECT_EQ(replyTo("gameeDisp02A;"), "gameerasst;");
}

TEST(TimToMin, MinutesOfTheDayWithoutSeconds) {
    // Seconds are dropped: 10:03:59 is 10 * 60 + 3 = 603.
    EXPECT_EQ(TimToMin("0:00:00"), 0);
    EXPECT_EQ(TimToMin("0:05:00"), 5);
    EXPECT_EQ(TimToMin("10:03:59"), 603);
    EXPECT_EQ(TimToMin("23:59:59"), 1439);
}

}  // namespace
}  // namespace vedaris
