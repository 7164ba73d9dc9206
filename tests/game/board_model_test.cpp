#include "game/board_model.h"

#include "game/game_state.h"
#include "text/money.h"

#include <gtest/gtest.h>

#include <string>

namespace vk {
namespace {

class BoardModelTest : public ::testing::Test {
protected:
    GameState state;
    BoardModel board{state};

    void SetUp() override {
        state.PlayerName = {"", " Anna ", "Béla", "Cili", "Dani"};
        state.PlayerMoney = {0, 100, 2000, -300, 45000};
    }
};

TEST_F(BoardModelTest, WritingTheCurrentPlayerLabelsRefreshesNameAndCash) {
    struct {
        const char* caption;
        int index; // which lb_akt_player is written
        std::int16_t current;
        const char* name;
        std::string cash;
    } const cases[] = {
        {"1", 0, 1, " Anna ", formatMoney(100)}, // the name as typed
        {"3", 0, 2, "Cili", formatMoney(2000)},  // the cash follows CurrentPlayer
        {"4", 0, 3, "Dani", formatMoney(-300)},
        {"", 0, 1, "", formatMoney(100)},
        {"5", 0, 4, "", formatMoney(45000)},
        {"0", 0, 0, "", ""},
        {"x", 0, 2, "", formatMoney(2000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        state.CurrentPlayer = c.current;
        board.setNameCaption("stale");
        board.setCashCaption("stale");
        board.setTurnCaption(c.index, std::string(c.caption));
        EXPECT_EQ(board.turnCaption(0), c.caption);
        EXPECT_EQ(board.nameCaption(), c.name);
        EXPECT_EQ(board.cashCaption(), c.cash);
    }
}

TEST_F(BoardModelTest, WritingTheDoublesLabelRunsTheSameRule) {
    state.CurrentPlayer = 2;
    board.setTurnCaption(0, 2);
    state.PlayerMoney[2] = 999;
    board.setNameCaption("stale");
    board.setTurnCaption(1, 3);
    EXPECT_EQ(board.turnCaption(1), "3");
    EXPECT_EQ(board.nameCaption(), "Béla");
    EXPECT_EQ(board.cashCaption(), formatMoney(999));
}

TEST_F(BoardModelTest, BlinkHidesOnlyThePaintingOfTheCurrentToken) {
    for (int n = 1; n <= 4; ++n)
        board.setTokenShown(n, n != 3);
    state.CurrentPlayer = 2;

    board.blink();
    EXPECT_FALSE(board.tokenPainted(2));
    EXPECT_TRUE(board.tokenShown(2));
    EXPECT_TRUE(board.tokenPainted(1));
    EXPECT_FALSE(board.tokenPainted(3)) << "a hidden token never blinks into view";
    EXPECT_EQ(board.shownTokenCount(), 3);

    board.showCurrentToken();
    EXPECT_TRUE(board.tokenPainted(2));
    board.showCurrentToken(); // already shown: stays shown
    EXPECT_TRUE(board.tokenPainted(2));

    state.CurrentPlayer = 0;
    board.blink();
    EXPECT_TRUE(board.tokenPainted(2));
}

TEST_F(BoardModelTest, OwnerMarksExistOnlyOnSquaresThatCanBeOwned) {
    board.setOwnerMark(1, "2");
    board.setOwnerMark(5, "3");
    board.setOwnerMark(12, "4");
    for (int square : {0, 2, 4, 7, 10, 20, 30, 38, 40, -1})
        board.setOwnerMark(square, "1");
    EXPECT_EQ(board.ownerMark(1), "2");
    EXPECT_EQ(board.ownerMark(5), "3");
    EXPECT_EQ(board.ownerMark(12), "4");
    for (int square : {0, 2, 4, 7, 10, 20, 30, 38, 40, -1})
        EXPECT_EQ(board.ownerMark(square), "") << square;

    board.clearOwnerMarks();
    for (int square = 0; square < 40; ++square)
        EXPECT_EQ(board.ownerMark(square), "") << square;
}

TEST_F(BoardModelTest, WealthMoneyLinesFollowTheCashOfAllFourPlayers) {
    board.refreshWealthMoney();
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(board.wealthLine(n).money, formatMoney(state.PlayerMoney[n])) << n;
    board.setWealthMoney(9, 1);
    board.setWealthName(0, "x");
    EXPECT_EQ(board.wealthLine(0).name, "") << "no line 0 to write";
}

TEST_F(BoardModelTest, SlidersStayWithinTheirRanges) {
    struct {
        int value, dice, step;
    } const cases[] = {{0, 1, 1}, {1, 1, 1}, {50, 50, 50}, {100, 100, 100},
                       {101, 100, 101}, {1000, 100, 1000}, {5000, 100, 1000}};
    for (const auto& c : cases) {
        board.setDiceSpeed(c.value);
        board.setStepSpeed(c.value);
        EXPECT_EQ(board.diceSpeed(), c.dice) << c.value;
        EXPECT_EQ(board.stepSpeed(), c.step) << c.value;
    }
}

TEST_F(BoardModelTest, BoxColoursStartFromTheDesignAndCanBePutBack) {
    EXPECT_EQ(board.boxColour(0), 0x00C000u);
    EXPECT_EQ(board.boxColour(39), 0x0000FFu);
    board.setBoxColour(39, 0x123456);
    EXPECT_EQ(board.boxColour(39), 0x123456u);
    board.setBoxColour(39, BoardModel::designBoxColour(39));
    EXPECT_EQ(board.boxColour(39), 0x0000FFu);
    board.setBoxColour(40, 0x123456);
    EXPECT_EQ(board.boxColour(40), 0u);
}

TEST_F(BoardModelTest, EveryChangeIsAnnounced) {
    int changes = 0;
    board.setOnChange([&] { ++changes; });
    board.setTokenShown(1, true);
    board.blink(); // nobody current: nothing to repaint
    board.setRollEnabled(true);
    board.setTurnCaption(0, 1);
    EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace vk
