#include "engine/new_game.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "text/money.h"
#include "game/token_geometry.h"
#include "engine/turn_cycle.h"
#include "property/property_table.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TestGame;

// A table in the middle of a game: every record owned, built on, mortgaged.
std::vector<PropertyRecord> playedTable() {
    std::vector<PropertyRecord> records;
    for (int n = 1; n <= TableRecords; ++n) {
        PropertyRecord r;
        r.name = "Utca " + std::to_string(n);
        r.price = 100 * n;
        r.mortgaged = n % 2 ? -1 : 0;
        r.owner = static_cast<std::int16_t>(n % 4 + 1);
        r.houses = static_cast<std::int16_t>(n % 6);
        r.housePrice = 50 * n;
        for (int i = 0; i < 6; ++i)
            r.rent[i] = n * 10 + i;
        r.reserved = 7;
        records.push_back(r);
    }
    return records;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Only the owner, the houses, the mortgage and the last field are cleared.
void expectCleared(const std::string& path) {
    const auto before = playedTable();
    PropertyTable table(path, PropertyTable::Mode::Read);
    ASSERT_TRUE(table.isOpen());
    ASSERT_EQ(table.recordCount(), TableRecords);
    for (int n = 1; n <= TableRecords; ++n) {
        SCOPED_TRACE(n);
        PropertyRecord expected = before[n - 1];
        expected.owner = 0;
        expected.houses = 0;
        expected.mortgaged = 0;
        expected.reserved = 0;
        EXPECT_EQ(table.read(n), expected);
    }
}

class NewGameTest : public ::testing::Test {
protected:
    TestGame t;
    GameState& s = t.state;
    BoardModel& board = t.board;
    std::string master = t.work.file("SaveTab.dat");

    void SetUp() override { ASSERT_TRUE(writeTable(master, playedTable())); }

    // A game under way: moved, jailed, owning, in debt.
    void playSome() {
        t.seat(3);
        s.currentPlayer = 3;
        s.playerPosition = {0, 12, 30, 7, 0};
        s.playerCash = {0, -200, 30000, 900, 15000};
        s.playerInJail[2] = true;
        s.jailTurnsLeft[2] = 2;
        s.jailFreeCards[1] = 1;
        s.timesJailed[2] = 4;
        s.doublesRolled = true;
        s.doublesCount = 2;
        s.loadedSlot = 3;
        s.tablePath = "SaveTab3.dat";
        board.setTokenPlace(1, goToJailSpot(1));
        board.setOwnerMark(1, "2");
        board.setOwnerMark(39, "1");
        board.showTurn();
        board.setDoublesCaption(2);
        board.setSquareCaption("MEGLEPETÉS");
    }
};

TEST_F(NewGameTest, NoLeavesTheGameTheBoardAndTheTableAsTheyWere) {
    playSome();
    const std::string tableBefore = bytesOf(master);
    t.prompter.answers = {Answer::No};

    EXPECT_FALSE(newGame(t.game));

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    const auto& m = t.prompter.messages[0];
    EXPECT_EQ(m.title, " Új játék kezdése ");
    EXPECT_EQ(m.text, "Biztos hogy új játékot\r\nakarsz kezdeni?\r\n");
    EXPECT_EQ(m.icon, Icon::Question);
    EXPECT_EQ(m.buttons, Buttons::YesNo);

    EXPECT_EQ(bytesOf(master), tableBefore);
    EXPECT_EQ(s.playerCount, 3);
    EXPECT_EQ(s.currentPlayer, 3);
    EXPECT_EQ(s.loadedSlot, 3);
    EXPECT_EQ(s.tablePath, "SaveTab3.dat");
    EXPECT_EQ(s.playerCash[1], -200);
    EXPECT_EQ(s.playerInJail[2], true);
    EXPECT_EQ(s.playerName[2], "Béla");
    EXPECT_EQ(board.ownerMark(1), "2");
    EXPECT_TRUE(board.tokenShown(3));
    EXPECT_TRUE(board.wealthLine(3).shown);
    EXPECT_EQ(board.tokenPlace(1), goToJailSpot(1));
    EXPECT_EQ(board.turnCaption(0), "3");
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_FALSE(board.playerMenuEnabled());
}

TEST_F(NewGameTest, YesClearsTheMasterTableNotTheSlotCopyAndMakesItTheTable) {
    playSome();
    const std::string slotCopy = t.work.file("SaveTab3.dat");
    ASSERT_TRUE(writeTable(slotCopy, playedTable()));
    const std::string slotBefore = bytesOf(slotCopy);
    t.prompter.answers = {Answer::Yes};

    EXPECT_TRUE(newGame(t.game));

    expectCleared(master);
    EXPECT_EQ(bytesOf(slotCopy), slotBefore);
    EXPECT_EQ(s.tablePath, "SaveTab.dat");
    EXPECT_EQ(s.loadedSlot, 0);
    for (int square = 0; square < SquareCount; ++square)
        EXPECT_EQ(board.ownerMark(square), "") << square;
    EXPECT_EQ(s.playerCount, 0) << "and the game is reset";
    EXPECT_FALSE(board.tokenShown(1));
}

TEST_F(NewGameTest, OnlyYesTellsThatTheBoardWasCleared) {
    playSome();
    int cleared = 0;
    t.game.events.subscribe([&cleared](const GameEvent& e) {
        cleared += std::holds_alternative<GameCleared>(e) ? 1 : 0;
    });
    for (const Answer answer : {Answer::No, Answer::None, Answer::Yes}) {
        t.prompter.answers = {answer};
        newGame(t.game);
        EXPECT_EQ(cleared, answer == Answer::Yes ? 1 : 0);
    }
}

TEST_F(NewGameTest, YesWithoutATableSetsUpOnTheBuiltInTable) {
    playSome();
    std::filesystem::remove(master);
    t.prompter.answers = {Answer::Yes};

    EXPECT_TRUE(newGame(t.game));

    {
        PropertyTable table(master, PropertyTable::Mode::Read);
        ASSERT_EQ(table.recordCount(), TableRecords);
        EXPECT_EQ(table.read(1), defaultTable()[0]);
    }
    EXPECT_EQ(s.tablePath, "SaveTab.dat");
    EXPECT_EQ(s.loadedSlot, 0);
    EXPECT_EQ(board.ownerMark(1), "");
    EXPECT_EQ(s.playerCount, 0);
    EXPECT_EQ(s.playerCash[1], rules::StartingCash);
}

TEST_F(NewGameTest, ResetGameBringsPlayersAndLabelsBackToTheStart) {
    playSome();
    const std::string tableBefore = bytesOf(master);
    t.timers.setEnabled(TimerId::Dice, true);
    t.timers.setEnabled(TimerId::Step, true);

    resetGame(t.game);

    EXPECT_EQ(s.playerCount, 0);
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.doublesRolled, false);
    EXPECT_EQ(s.doublesCount, 0);
    for (int n = 1; n <= MaxPlayers; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s.playerPosition[n], 0);
        EXPECT_EQ(s.playerCash[n], rules::StartingCash);
        EXPECT_EQ(s.playerName[n], "");
        EXPECT_EQ(s.playerInGame[n], false);
        EXPECT_EQ(s.playerInJail[n], false);
        EXPECT_EQ(s.jailTurnsLeft[n], 0);
        EXPECT_EQ(s.jailFreeCards[n], 0);
        EXPECT_EQ(s.timesJailed[n], 0);
        EXPECT_EQ(board.tokenPlace(n), startSpot(n));
        EXPECT_FALSE(board.tokenShown(n));
        EXPECT_FALSE(board.wealthLine(n).shown);
        EXPECT_EQ(board.wealthLine(n).money, " 15 000,-Ft");
    }
    EXPECT_EQ(board.turnCaption(0), "");
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_EQ(board.nameCaption(), "");
    EXPECT_EQ(board.cashCaption(), "");
    EXPECT_EQ(board.squareCaption(), "");
    EXPECT_FALSE(board.rollEnabled());
    EXPECT_FALSE(board.mortgageEnabled()) << "no window for a player not in any game";
    EXPECT_FALSE(board.tradeEnabled());
    EXPECT_TRUE(board.playerMenuEnabled());

    // The menu resets the players, not the table or its owner marks.
    EXPECT_EQ(s.tablePath, "SaveTab3.dat");
    EXPECT_EQ(s.loadedSlot, 3);
    EXPECT_EQ(board.ownerMark(1), "2");
    EXPECT_EQ(bytesOf(master), tableBefore);

    // A roll under way must not finish on the reset board.
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));
    EXPECT_FALSE(t.timers.enabled(TimerId::Step));
}

TEST_F(NewGameTest, ResetDuringTheSteppingLeavesDobasDisabled) {
    t.seat(2);
    TurnCycle cycle(t.game);
    for (int i = 0; i < 15; ++i)
        t.random.queueRoll(1, 2);
    cycle.rollRequest();
    for (int i = 0; i < 16; ++i)
        cycle.diceTick();
    cycle.stepTick();
    ASSERT_TRUE(t.timers.enabled(TimerId::Step));

    resetGame(t.game);
    choosePlayerCount(t.game, 2);

    EXPECT_FALSE(t.timers.enabled(TimerId::Step));
    EXPECT_FALSE(board.rollEnabled()) << "no roll before the names are in";
}

TEST_F(NewGameTest, NewGameDuringTheDiceBringsTheDiceFrameBack) {
    t.seat(2);
    TurnCycle cycle(t.game);
    t.random.queueRoll(1, 2);
    cycle.rollRequest();
    cycle.diceTick();
    ASSERT_FALSE(board.diceFrameShown());

    t.prompter.answers = {Answer::Yes};
    ASSERT_TRUE(newGame(t.game));
    EXPECT_TRUE(board.diceFrameShown());
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));
}

TEST_F(NewGameTest, PlayerCountShowsThatManyTokensAndWealthLines) {
    for (int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        resetGame(t.game);
        choosePlayerCount(t.game, count);
        EXPECT_EQ(s.playerCount, count);
        for (int n = 1; n <= MaxPlayers; ++n) {
            EXPECT_EQ(board.tokenShown(n), n <= count) << n;
            EXPECT_EQ(board.wealthLine(n).shown, n <= count) << n;
        }
    }
    // Choosing again while the name dialog is open does the same again.
    choosePlayerCount(t.game, 2);
    EXPECT_FALSE(board.tokenShown(3));

    for (int wrong : {0, 1, 5, -2}) {
        choosePlayerCount(t.game, wrong);
        EXPECT_EQ(s.playerCount, 2) << wrong;
        EXPECT_TRUE(board.tokenShown(2)) << wrong;
    }
}

TEST_F(NewGameTest, NameBoxesEnabledForACount) {
    const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {4, 4}, {0, -1}, {1, -1}, {5, -1}, {-1, -1}};
    for (const auto& [count, boxes] : cases)
        EXPECT_EQ(enabledNameBoxes(count), boxes) << count;
}

TEST_F(NewGameTest, MissingNamesWarnAndStoreNothing) {
    struct {
        int count;
        std::array<std::string, 4> names;
        const char* text;
    } const cases[] = {
        {2, {"Anna", "", "", ""}, "Nincs beírva mind a 2 név"},
        {2, {"", "Béla", "", ""}, "Nincs beírva mind a 2 név"},
        {3, {"Anna", "Béla", "", "Dani"}, "Nincs beírva mind a 3 név"},
        {4, {"Anna", "Béla", "Cili", ""}, "Nincs beírva mind a 4 név"},
        // Blanks alone would play an invisible player.
        {2, {"Anna", "   ", "", ""}, "Nincs beírva mind a 2 név"},
        {3, {" ", "Béla", "Cili", ""}, "Nincs beírva mind a 3 név"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TestGame g;
        ASSERT_TRUE(writeTable(g.work.file("SaveTab.dat"), playedTable()));
        const std::string tableBefore = bytesOf(g.work.file("SaveTab.dat"));
        resetGame(g.game);
        choosePlayerCount(g.game, c.count);

        EXPECT_FALSE(startGame(g.game, c.names));

        ASSERT_EQ(g.prompter.messages.size(), 1u);
        const auto& m = g.prompter.messages[0];
        EXPECT_EQ(m.title, "Hiányos Név megadás");
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.icon, Icon::Exclamation);
        EXPECT_EQ(m.buttons, Buttons::Ok);
        for (int n = 1; n <= MaxPlayers; ++n) {
            EXPECT_EQ(g.state.playerName[n], "") << n;
            EXPECT_EQ(g.state.playerInGame[n], false) << n;
        }
        EXPECT_EQ(bytesOf(g.work.file("SaveTab.dat")), tableBefore);
        EXPECT_FALSE(g.board.rollEnabled());
        EXPECT_TRUE(g.board.playerMenuEnabled());
    }
}

TEST_F(NewGameTest, FirstMissingNameIsTheFirstEmptyOrBlankOneOfTheCount) {
    struct {
        int count;
        std::array<std::string, 4> names;
        int missing;
    } const cases[] = {
        {2, {"Anna", "Béla", "", ""}, -1},
        {2, {" Anna ", "B", "  ", ""}, -1}, // boxes beyond the count do not count
        {2, {"Anna", "", "", ""}, 1},
        {3, {"Anna", "Béla", "  ", ""}, 2},
        {4, {"   ", "", "Cili", "Dani"}, 0},
        {4, {"Anna", "Béla", "Cili", " "}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstMissingName(c.count, c.names), c.missing)
            << c.count << " '" << c.names[0] << "' '" << c.names[1] << "' '" << c.names[2] << "' '"
            << c.names[3] << "'";
}

TEST_F(NewGameTest, StartedGameShowsTheBoardReadyForTheFirstRoll) {
    playSome();
    t.prompter.answers = {Answer::Yes};
    ASSERT_TRUE(newGame(t.game));
    ASSERT_TRUE(writeTable(master, playedTable())); // owners again before the names
    choosePlayerCount(t.game, 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(board.wealthLine(n).name, "") << "no name of the game before while the names are typed";

    ASSERT_TRUE(startGame(t.game, {"  Anna ", "Béla", " Cili", "Dani"}));

    EXPECT_TRUE(t.prompter.messages.size() == 1u) << "only the new-game question";
    EXPECT_EQ(s.playerName[1], "  Anna ");
    EXPECT_EQ(s.playerName[3], " Cili") << "names are kept as typed";
    EXPECT_EQ(s.playerName[4], "") << "the fourth box is not part of a 3-player game";
    for (int n = 1; n <= MaxPlayers; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(s.playerInGame[n], n <= 3 ? true : false);
        EXPECT_EQ(s.playerCash[n], rules::StartingCash);
        EXPECT_EQ(board.tokenShown(n), n <= 3);
        EXPECT_EQ(board.tokenPlace(n), startSpot(n));
        EXPECT_EQ(board.wealthLine(n).shown, n <= 3);
        EXPECT_EQ(board.wealthLine(n).money, " 15 000,-Ft");
    }
    EXPECT_EQ(board.wealthLine(1).name, "Anna");
    EXPECT_EQ(board.wealthLine(2).name, "Béla");
    EXPECT_EQ(board.wealthLine(3).name, "Cili");
    EXPECT_EQ(board.wealthLine(4).name, "");
    EXPECT_EQ(board.nameCaption(), "  Anna ");
    EXPECT_EQ(board.turnCaption(0), "");
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_EQ(board.cashCaption(), "");
    EXPECT_EQ(board.squareCaption(), "");
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_TRUE(board.mortgageEnabled());
    EXPECT_TRUE(board.tradeEnabled());
    EXPECT_FALSE(board.playerMenuEnabled());
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.tablePath, "SaveTab.dat");
    expectCleared(master);
}

TEST_F(NewGameTest, StartingAfterOnlyThePlayerMenuClearsTheTableAndItsMarks) {
    playSome(); // e.g. a loaded game, then "&Játékosok" without "Új já&ték"
    resetGame(t.game);
    choosePlayerCount(t.game, 2);

    ASSERT_TRUE(startGame(t.game, {"Anna", "Béla", "", ""}));

    expectCleared(master);
    EXPECT_EQ(s.tablePath, "SaveTab.dat");
    for (int square = 0; square < SquareCount; ++square)
        EXPECT_EQ(board.ownerMark(square), "") << "marks must mirror the cleared owners";
}

TEST_F(NewGameTest, RendbenWithoutAPlayerCountStartsNothing) {
    resetGame(t.game);
    choosePlayerCount(t.game, 3);
    resetGame(t.game); // the player menu opened again while the dialog is open

    EXPECT_FALSE(startGame(t.game, {"Anna", "Béla", "Cili", ""}));
    EXPECT_TRUE(t.prompter.messages.empty());
    EXPECT_EQ(s.playerName[1], "");
    EXPECT_FALSE(board.rollEnabled());
    EXPECT_TRUE(board.playerMenuEnabled());
}

TEST_F(NewGameTest, FirstRollOfAStartedGameIsPlayerOnes) {
    resetGame(t.game);
    choosePlayerCount(t.game, 2);
    ASSERT_TRUE(startGame(t.game, {"Anna", "Béla", "", ""}));
    TurnCycle cycle(t.game);
    cycle.rollRequest();
    EXPECT_TRUE(t.timers.enabled(TimerId::Dice));
    EXPECT_EQ(board.turnCaption(0), "1");
    EXPECT_EQ(board.nameCaption(), "Anna");
    EXPECT_EQ(board.cashCaption(), formatMoney(rules::StartingCash));
}

// A table no game can use is reported when the program starts and again when
// a game is set up on it, unless the set-up's own clearing mends it.
TEST_F(NewGameTest, UnusableTableIsReportedAtStartAndAtSetUpWithTheBuiltInOffered) {
    struct Case {
        const char* what;
        void (*damage)(PropertyRecord&);
        bool reportedAtSetUp;
    };
    const std::vector<Case> cases = {
        {"owner 7: cleared by the set-up", [](PropertyRecord& r) { r.owner = 7; }, false},
        {"negative price: stays", [](PropertyRecord& r) { r.price = -1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        std::vector<PropertyRecord> records = playedTable();
        c.damage(records[4]);
        const std::string path = g.work.file("SaveTab.dat");
        ASSERT_TRUE(writeTable(path, records));
        g.prompter.answers = {Answer::No, Answer::Yes};

        startProgram(g.game);
        ASSERT_EQ(g.prompter.messages.size(), 1u);
        EXPECT_EQ(g.prompter.messages[0].title, " Hibás telektábla ");
        EXPECT_NE(g.prompter.messages[0].text.find("5. mező: "), std::string::npos);

        resetGame(g.game);
        choosePlayerCount(g.game, 2);
        ASSERT_TRUE(startGame(g.game, {"Anna", "Béla", "", ""}));

        EXPECT_EQ(g.prompter.messages.size(), c.reportedAtSetUp ? 2u : 1u);
        // Yes at the set-up puts the built-in table in place.
        EXPECT_EQ(PropertyTable(path, PropertyTable::Mode::Read).read(5).name,
                  c.reportedAtSetUp ? "Déli Pu." : "Utca 5");
    }
}

} // namespace
} // namespace vk
