/*
 * Checks what the board tells about a square or token under the pointer: tooltips, box captions,
 * hit tests and clicks. The tests edit an in-memory property table, save it to a file, then ask;
 * the answers come from that file through the game state's tablePath, so an edit counts only once
 * saved. Clicks are judged by the window calls that the test game's fake windows record.
 */
#include "info/board_readout.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TestGame;

class BoardReadoutTest : public ::testing::Test {
protected:
    TestGame t;
    std::vector<PropertyRecord> table = defaultTable();

    void SetUp() override { t.seat(2); }
    // The ASSERT leaves only this helper when writing fails; the calling test carries on and fails
    // at its own checks.
    void save() { ASSERT_TRUE(writeTable(t.work.file("SaveTab.dat"), table)); }
    // Records are numbered like the squares, from 1, so record(14) is table[13].
    PropertyRecord& record(int n) { return table[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(BoardReadoutTest, SquareTooltipNamesBuildingsAndMortgage) {
    // One number holds both kinds of building: up to 4 it is a count of houses and 5 means a
    // hotel. The mortgage note comes after either, as square 39 shows.
    record(14).houses = 2;
    record(16).houses = 5;
    record(6).mortgaged = true;
    record(39).houses = 5;
    record(39).mortgaged = true;
    record(5).owner = 2; // ownership itself is not part of the tooltip
    save();
    struct {
        int square;
        const char* text;
    } const cases[] = {
        {14, "14 - Janus Pannonius út  Ház(ak): 2 db."},
        {16, "16 - Petőfi tér  Szálloda"},
        {6, "6 - Nagykőrösi út ZÁLOGBAN"},
        {39, "39 - Dunakorzó  Szálloda ZÁLOGBAN"},
        {5, "5 - Déli Pu."},
        {30, "30 - <--- IRÁNY A BÖRTÖN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        EXPECT_EQ(squareTooltip(t.game, c.square), c.text);
    }
}

TEST_F(BoardReadoutTest, SquareTooltipReadsTheRunningTableAtEveryCall) {
    save();
    // Moves the game to another file. The original table still has no house on square 14, so an
    // answer of 1 proves the new file was read, and 4 below proves nothing was remembered.
    t.state.tablePath = "SaveTab2.dat";
    std::vector<PropertyRecord> slot = table;
    slot[13].houses = 1;
    ASSERT_TRUE(writeTable(t.work.file("SaveTab2.dat"), slot));
    EXPECT_EQ(squareTooltip(t.game, 14), "14 - Janus Pannonius út  Ház(ak): 1 db.");

    slot[13].houses = 4;
    slot[13].name = "Új név";
    ASSERT_TRUE(writeTable(t.work.file("SaveTab2.dat"), slot));
    EXPECT_EQ(squareTooltip(t.game, 14), "14 - Új név  Ház(ak): 4 db.");
}

TEST_F(BoardReadoutTest, NoSquareTooltipBeforeAnyGameOrForStart) {
    save();
    EXPECT_EQ(squareTooltip(t.game, 0), "");
    EXPECT_EQ(squareTooltip(t.game, 40), "");
    // An empty path stands for no game yet. The table file is still on disk, but squares stay
    // without a tooltip.
    t.state.tablePath.clear();
    for (int square = 1; square < SquareCount; ++square)
        EXPECT_EQ(squareTooltip(t.game, square), "") << square;
}

TEST_F(BoardReadoutTest, SquareTooltipOfALostRecordUsesTheBoardName) {
    // Keeps the records of squares 1 to 10. Square 37 has lost its record and falls back on the
    // built-in name, as square 1 does when the whole file is missing.
    table.resize(10);
    save();
    EXPECT_EQ(squareTooltip(t.game, 10), "10 - BÖRTÖN");
    EXPECT_EQ(squareTooltip(t.game, 37), "37 - Vörösmarty tér");
    t.state.tablePath = "nincs-ilyen.dat";
    EXPECT_EQ(squareTooltip(t.game, 1), "1 - Piac tér");
    EXPECT_FALSE(std::filesystem::exists(t.work.file("nincs-ilyen.dat"))) << "a tooltip creates no file";
}

TEST_F(BoardReadoutTest, TokenTooltipNumbersAndNamesThePlayer) {
    // The name is trimmed and followed by exactly one space, whatever padding the state holds.
    t.state.playerName[2] = "  Béla  ";
    EXPECT_EQ(tokenTooltip(t.state, 1), "1. számú játékos - Anna ");
    EXPECT_EQ(tokenTooltip(t.state, 2), "2. számú játékos - Béla ");
}

TEST_F(BoardReadoutTest, StreetClickOpensTheCardForInformation) {
    EXPECT_TRUE(squareClicked(t.game, 24));
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"streetCard"});
    ASSERT_EQ(t.windows.cardOpenings.size(), 1u);
    EXPECT_EQ(t.windows.cardOpenings[0].square, 24);
    EXPECT_TRUE(t.windows.cardOpenings[0].info);
}

TEST_F(BoardReadoutTest, OnlyStreetsOpenACard) {
    // Runs one past the last square on purpose, so a number off the board is tried as well.
    for (int square = 0; square <= SquareCount; ++square) {
        // Without this the count would add up over the squares and exceed 1 from the second street
        // on.
        t.windows.calls.clear();
        const bool street = isStreet(square);
        EXPECT_EQ(squareClicked(t.game, square), street) << square;
        EXPECT_EQ(t.windows.count("streetCard"), street ? 1 : 0) << square;
    }
}

TEST_F(BoardReadoutTest, NoCardBeforeAnyGame) {
    t.state.currentPlayer = 0;
    EXPECT_FALSE(squareClicked(t.game, 1));
    EXPECT_TRUE(t.windows.calls.empty());
}

TEST_F(BoardReadoutTest, TokenClickShowsThatPlayerWhoeverIsToRoll) {
    int seen = 0;
    // Notes the player at the moment the window opens. The player to roll is 1, so a 2 here shows
    // that the clicked token decided, and currentPlayer must still be 1 afterwards.
    t.windows.onPlayerInfo = [&] { seen = t.windows.playerInfos.back().player; };
    tokenClicked(t.game, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(t.state.currentPlayer, 1);
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"playerInfo"});
}

TEST_F(BoardReadoutTest, SquareUnderThePointer) {
    struct {
        int x, y, square;
    } const cases[] = {
        {10600, 10600, 0},  {10499, 10600, 1}, {100, 10600, 10},   {0, 0, 20},
        {11000, 500, 30},   {11000, 10000, 39}, {11579, 11669, 0}, {5000, 5000, -1},
        {11580, 10600, -1}, {-20, 500, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(squareAt(c.x, c.y), c.square) << c.x << "," << c.y;
}

TEST_F(BoardReadoutTest, TokenUnderThePointer) {
    EXPECT_EQ(tokenAt(t.board, 10600, 11300), 1);
    EXPECT_EQ(tokenAt(t.board, 10800, 11300), 2);
    EXPECT_EQ(tokenAt(t.board, 11100, 11300), 0) << "player 3 is not in this game";
    EXPECT_EQ(tokenAt(t.board, 10600, 10800), 0) << "above the tokens: the square";

    // Puts both tokens on one spot, where the higher number is hit first.
    t.board.setTokenPlace(2, t.board.tokenPlace(1));
    EXPECT_EQ(tokenAt(t.board, 10600, 11300), 2) << "the token drawn on top";
    t.board.blink(); // player 1, the current one, blinks away for a moment
    EXPECT_EQ(tokenAt(t.board, 10540, 11260), 2);
    // Hiding token 2 uncovers token 1, which is blinked away but still shown. The hit test
    // therefore goes by being in the game, not by being painted.
    t.board.setTokenShown(2, false);
    EXPECT_EQ(tokenAt(t.board, 10600, 11300), 1) << "a blinking token is still in the game";
}

TEST_F(BoardReadoutTest, BoxCaptionsNameTheSquareAndItsPriceWhileForSale) {
    // Having an owner is what removes the price; the name stays and the mortgage is not mentioned.
    // A name changed in the table, as on square 9, replaces the built-in one.
    record(3).owner = 2;
    record(3).mortgaged = true;
    record(9).name = "Kis utca";
    save();
    const auto captions = boxCaptions(t.game);
    EXPECT_EQ(captions[1], (BoxCaption{"Piac tér", "600,-Ft"}));
    EXPECT_EQ(captions[3], (BoxCaption{"Török udvar", ""}));
    EXPECT_EQ(captions[9], (BoxCaption{"Kis utca", "1 200,-Ft"}));
    EXPECT_EQ(captions[5], (BoxCaption{"Déli Pu.", "2 000,-Ft"}));
    EXPECT_EQ(captions[12], (BoxCaption{"Elektromos művek", "1 500,-Ft"}));
    for (int square : {0, 2, 4, 7, 10, 20, 30, 38})
        EXPECT_EQ(captions[static_cast<std::size_t>(square)], BoxCaption{}) << square;
}

TEST_F(BoardReadoutTest, BoxCaptionsBeforeAnyGameAndWithALostTable) {
    record(1).owner = 1;
    save();
    t.state.tablePath.clear();
    EXPECT_EQ(boxCaptions(t.game)[1].price, "") << "before any game: the master table";

    // Square 9 still has its record and so its price. Square 14 has none: its name comes from the
    // board and the price stays empty.
    table.resize(10);
    save();
    const auto captions = boxCaptions(t.game);
    EXPECT_EQ(captions[9].price, "1 200,-Ft");
    EXPECT_EQ(captions[14], (BoxCaption{"Janus Pannonius út", ""})) << "no record, no price";
}

} // namespace
} // namespace vk
