/*
 * Checks the sentences that describe the game in words. squareFacts() gathers what is known of a
 * square from the table file, the state and the board, and squareSpeech() turns those facts into
 * one line, so the wording can be tested with hand-made facts and no game. boardStatusSpeech()
 * does the same for the turn, the dice, the doubles and the players' money.
 */
#include "info/board_speech.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk {
namespace {

TEST(SquareSpeech, SaysPriceOwnerBuildingsMortgageAndTokens) {
    struct {
        // Parts with nothing to say are left out. A price with no owner reads "eladó", while a
        // square without a price mentions neither. Five houses are spoken as a hotel. A player
        // listed both as standing here and as jailed is named only under "börtönben", as Béla is
        // in the last row.
        SquareFacts facts;
        const char* text;
    } const cases[] = {
        {{3, "Török udvar", 600, "Anna", 2, false, {}, {}}, "3 – Török udvar, 600,-Ft, Anna, 2 ház"},
        {{3, "Török udvar", 600, "", 0, false, {}, {}}, "3 – Török udvar, 600,-Ft, eladó"},
        {{39, "Dunakorzó", 8000, "Béla", 5, false, {}, {}}, "39 – Dunakorzó, 8 000,-Ft, Béla, szálloda"},
        {{5, "Déli Pu.", 4000, "Cili", 0, true, {"Anna", "Dani"}, {}},
         "5 – Déli Pu., 4 000,-Ft, Cili, zálogban, itt áll: Anna, Dani"},
        {{0, "START", std::nullopt, "", 0, false, {"Anna"}, {}}, "0 – START, itt áll: Anna"},
        {{10, "BÖRTÖN", std::nullopt, "", 0, false, {"Anna", "Béla"}, {"Béla"}},
         "10 – BÖRTÖN, itt áll: Anna, börtönben: Béla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(squareSpeech(c.facts), c.text);
    }
}

class BoardSpeechTest : public ::testing::Test {
protected:
    test::TestGame t;
    std::vector<PropertyRecord> table = defaultTable();
    void SetUp() override { t.seat(3); }
    void save() { ASSERT_TRUE(writeTable(t.work.file("SaveTab.dat"), table)); }
};

TEST_F(BoardSpeechTest, SquareFactsComeFromTheRunningTableAndTheTokensInTheGame) {
    // The table counts from 0, so table[2] is square 3, the square asked about below.
    table[2].owner = 2;
    table[2].houses = 3;
    table[2].name = "Saját utca";
    save();
    t.state.playerPosition[1] = 3;
    t.state.playerPosition[3] = 3;
    t.board.setTokenShown(3, false); // out of the game: no longer stands anywhere
    const SquareFacts f = squareFacts(t.game, 3);
    EXPECT_EQ(f.name, "Saját utca");
    ASSERT_TRUE(f.price.has_value());
    EXPECT_EQ(*f.price, table[2].price);
    EXPECT_EQ(f.owner, "Béla");
    EXPECT_EQ(f.houses, 3);
    EXPECT_EQ(f.tokens, std::vector<std::string>{"Anna"});

    // Béla was not moved and still stands on start, where Anna and Cili no longer are. Start has
    // no price at all, which differs from a price of 0.
    const SquareFacts start = squareFacts(t.game, 0);
    EXPECT_FALSE(start.price.has_value());
    EXPECT_EQ(start.tokens, std::vector<std::string>{"Béla"});
}

TEST_F(BoardSpeechTest, TheJailSaysWhoSitsInItAndWhoOnlyVisits) {
    save();
    t.state.playerPosition[1] = 10;
    t.state.playerPosition[2] = 10;
    t.state.playerInJail[2] = true;
    // The square's name is taken from the same facts, so this checks only who is named where: Anna
    // visits, Béla sits.
    EXPECT_EQ(squareSpeech(squareFacts(t.game, 10)), "10 – " + squareFacts(t.game, 10).name +
                                                          ", itt áll: Anna, börtönben: Béla");
}

TEST_F(BoardSpeechTest, StatusNamesThePlayerToRollEvenBeforeTheBoardShowsHim) {
    // seat() leaves the name line empty, as a new game does before its first roll.
    t.state.currentPlayer = 2;
    // Name and money are expected from the state, while the dice and the doubles come from what
    // was set on the board.
    t.state.playerCash[2] = 12345;
    t.board.setDieFaces(3, 4);
    t.board.setDoublesCaption(1);
    const BoardStatusSpeech s = boardStatusSpeech(t.state, t.board);
    EXPECT_EQ(s.turn, "Soron: Béla (2. játékos), 12 345,-Ft");
    EXPECT_EQ(s.dice, "Dobás: 3 és 4");
    EXPECT_EQ(s.doubles, "Dupla dobások sorban: 1");
    // One entry for each of the three seated players, counted from 0, so wealth[1] is player 2.
    ASSERT_EQ(s.wealth.size(), 3u);
    EXPECT_EQ(s.wealth[1], "Béla: 12 345,-Ft");
}

TEST_F(BoardSpeechTest, NothingToSayBeforeAnyGame) {
    // A state and board of their own, because the test game already has players seated.
    GameState fresh;
    BoardModel board(fresh);
    const BoardStatusSpeech s = boardStatusSpeech(fresh, board);
    EXPECT_TRUE(s.turn.empty());
    EXPECT_TRUE(s.dice.empty());
    EXPECT_TRUE(s.wealth.empty());
}

} // namespace
} // namespace vk
