/*
 * Drives one BoardModel over one GameState and checks what the board shows. Most captions are
 * computed from the state at the moment of the call, so a test changes the state and asks again.
 * Others stay as last written: held turn captions, the doubles label, owner marks and token
 * visibility. Events reach the board only after follow() has tied it to a GameEvents hub. Changes
 * run the callback given to setOnChange and leave their kind in lastChange(), which the last two
 * tests check.
 */
#include "game/board_model.h"

#include "game/events.h"
#include "game/game_state.h"
#include "text/money.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace vk {
namespace {

class BoardModelTest : public ::testing::Test {
protected:
    // Must stay above board: members are built in order of declaration, and board is constructed
    // from this state. Later edits to the state show through the board without another call.
    GameState state;
    BoardModel board{state};

    void SetUp() override {
        // Index 0 is a filler, since players count from 1. The spaces around Anna matter: the name
        // caption keeps them while her wealth line is trimmed to "Anna".
        state.playerName = {"", " Anna ", "Béla", "Cili", "Dani"};
        state.playerCash = {0, 100, 2000, -300, 45000};
        state.playerInGame = {false, true, true, true, true};
    }
};

// The captions as the state has them, with nothing written to the board.
TEST_F(BoardModelTest, CaptionsAndWealthLinesAreReadFromTheState) {
    struct Line {
        bool shown;
        const char* name;
        std::string money;
        bool bankrupt = false;
    };
    // The first five members are input, the rest is what the board must then answer. lines[0]
    // belongs to player 1.
    struct Case {
        const char* what;
        std::int16_t players, current;
        PerPlayer<std::int32_t> cash;
        PerPlayer<bool> active;
        const char* number;
        const char* name;
        std::string cashCaption;
        std::array<Line, 4> lines;
    };
    const PerPlayer<bool> all{false, true, true, true, true};
    const Case cases[] = {
        {"two players, the first to roll", 2, 1, {0, 100, 2000, 0, 0}, all, "1", " Anna ", formatMoney(100),
         {{{true, "Anna", formatMoney(100)}, {true, "Béla", formatMoney(2000)},
           {false, "Cili", formatMoney(0)}, {false, "Dani", formatMoney(0)}}}},
        {"three players, in debt", 3, 3, {0, 100, 2000, -300, 45000}, all, "3", "Cili", formatMoney(-300),
         {{{true, "Anna", formatMoney(100)}, {true, "Béla", formatMoney(2000)},
           {true, "Cili", formatMoney(-300)}, {false, "Dani", formatMoney(45000)}}}},
        {"four players, one out: his line stays, marked bankrupt", 4, 4, {0, 1, -2, 30000, 1000000000},
         {false, true, false, true, true}, "4", "Dani", formatMoney(1000000000),
         {{{true, "Anna", formatMoney(1)}, {true, "Béla", formatMoney(-2) + " (csőd)", true},
           {true, "Cili", formatMoney(30000)}, {true, "Dani", formatMoney(1000000000)}}}},
        {"two players: the seats beyond them are no bankrupts", 2, 2, {0, 100, 2000, 0, 0},
         {false, true, true, false, false}, "2", "Béla", formatMoney(2000),
         {{{true, "Anna", formatMoney(100)}, {true, "Béla", formatMoney(2000)},
           {false, "Cili", formatMoney(0)}, {false, "Dani", formatMoney(0)}}}},
        {"no game yet: nobody current, no money", 0, 0, {0, 100, 2000, -300, 45000}, all, "", "", "",
         {{{false, "Anna", ""}, {false, "Béla", ""}, {false, "Cili", ""}, {false, "Dani", ""}}}},
        {"a current player beyond the four", 4, 5, {0, 100, 2000, -300, 45000}, all, "", "", "",
         {{{true, "Anna", ""}, {true, "Béla", ""}, {true, "Cili", ""}, {true, "Dani", ""}}}},
    };
    // Until this call turnCaption(0) answers "1" whoever is current, so the row expecting "3"
    // would fail.
    board.showTurn(); // past the design caption
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.playerCount = c.players;
        state.currentPlayer = c.current;
        state.playerCash = c.cash;
        state.playerInGame = c.active;
        EXPECT_EQ(board.turnCaption(0), c.number);
        EXPECT_EQ(board.nameCaption(), c.name);
        EXPECT_EQ(board.cashCaption(), c.cashCaption);
        for (int n = 1; n <= 4; ++n) {
            const WealthLine line = board.wealthLine(n);
            // Seats count from 1 and the array from 0, so seat 1 is compared with lines[0].
            const Line& want = c.lines[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(line.shown, want.shown) << n;
            EXPECT_EQ(line.name, want.name) << n;
            EXPECT_EQ(line.money, want.money) << n;
            EXPECT_EQ(line.bankrupt, want.bankrupt) << n;
        }
    }
    // Seats just outside 1 to 4 give a line that is not shown. playerCount is still 4 here, left
    // by the last row.
    EXPECT_FALSE(board.wealthLine(0).shown);
    EXPECT_FALSE(board.wealthLine(5).shown);
}

TEST_F(BoardModelTest, HeldCaptionsShowUntilTheTurnCycleNamesThePlayer) {
    state.playerCount = 2;
    state.currentPlayer = 2;
    EXPECT_EQ(board.turnCaption(0), "1") << "the label's design caption until the first game";
    EXPECT_EQ(board.nameCaption(), "Béla");

    // A loaded game shows what the slot kept, however the state reads.
    board.holdTurnCaptions({std::string("1"), std::string("Régi név"), std::string(" 7,-Ft")});
    // The state now says player 2, Béla and 999, which differs from all three held strings, so
    // each check below tells which source the board used.
    state.playerCash[2] = 999;
    EXPECT_EQ(board.turnCaption(0), "1");
    EXPECT_EQ(board.nameCaption(), "Régi név");
    EXPECT_EQ(board.cashCaption(), " 7,-Ft");
    EXPECT_EQ(board.wealthLine(2).money, formatMoney(999)) << "the wealth lines are never held";

    // Lets go of the held cash alone. The cash caption follows the state again, while name and
    // number keep the held text until showTurn().
    board.showCash();
    EXPECT_EQ(board.cashCaption(), formatMoney(999));
    EXPECT_EQ(board.nameCaption(), "Régi név");
    EXPECT_EQ(board.turnCaption(0), "1");

    // Ends the hold on number and name, which now come from currentPlayer 2.
    board.showTurn();
    EXPECT_EQ(board.turnCaption(0), "2");
    EXPECT_EQ(board.nameCaption(), "Béla");

    // A new game holds only the number and the cash back.
    board.holdTurnCaptions({std::string(), std::nullopt, std::string()});
    // An empty string is a held caption that shows nothing, while nullopt leaves that caption
    // reading from the state. Hence number and cash are blank and the name is still Béla.
    EXPECT_EQ(board.turnCaption(0), "");
    EXPECT_EQ(board.nameCaption(), "Béla");
    EXPECT_EQ(board.cashCaption(), "");
}

TEST_F(BoardModelTest, TheDoublesLabelKeepsWhatTheTurnCycleWrote) {
    // Caption 1 is the doubles count. It starts as "0" and changes through setDoublesCaption, not
    // through state.doublesCount.
    EXPECT_EQ(board.turnCaption(1), "0");
    state.doublesCount = 2;
    EXPECT_EQ(board.turnCaption(1), "0") << "it changes when the walk ends";
    board.setDoublesCaption(2);
    EXPECT_EQ(board.turnCaption(1), "2");
    // There are captions for 0 and 1 only; index 2 gives an empty string.
    EXPECT_EQ(board.turnCaption(2), "");
}

TEST_F(BoardModelTest, BlinkHidesOnlyThePaintingOfTheCurrentToken) {
    // Shows players 1, 2 and 4 and hides 3, so the count of shown tokens below is 3.
    for (int n = 1; n <= 4; ++n)
        board.setTokenShown(n, n != 3);
    state.currentPlayer = 2;

    // Two separate facts are kept for a token: shown, meaning it is in play, and painted, meaning
    // it is visible right now. Blinking player 2 clears only the second, so he still counts among
    // the three shown tokens.
    board.blink();
    EXPECT_FALSE(board.tokenPainted(2));
    EXPECT_TRUE(board.tokenShown(2));
    EXPECT_TRUE(board.tokenPainted(1));
    EXPECT_FALSE(board.tokenPainted(3)) << "a hidden token never blinks into view";
    EXPECT_EQ(board.shownTokenCount(), 3);

    // Sets the painting on instead of flipping it. A second call therefore changes nothing, unlike
    // a toggle, which would hide the token again.
    board.showCurrentToken();
    EXPECT_TRUE(board.tokenPainted(2));
    board.showCurrentToken(); // already shown: stays shown
    EXPECT_TRUE(board.tokenPainted(2));

    // With nobody current there is no token to blink, and player 2 stays painted.
    state.currentPlayer = 0;
    board.blink();
    EXPECT_TRUE(board.tokenPainted(2));
}

TEST_F(BoardModelTest, OwnerMarksExistOnlyOnSquaresThatCanBeOwned) {
    // One square of each kind that can be owned: a street, a station and a utility.
    board.setOwnerMark(1, "2");
    board.setOwnerMark(5, "3");
    board.setOwnerMark(12, "4");
    // Squares nobody can own, and the numbers 40 and -1 that lie off the board, ignore the mark
    // and read back as empty.
    for (int square : {0, 2, 4, 7, 10, 20, 30, 38, 40, -1})
        board.setOwnerMark(square, "1");
    EXPECT_EQ(board.ownerMark(1), "2");
    EXPECT_EQ(board.ownerMark(5), "3");
    EXPECT_EQ(board.ownerMark(12), "4");
    for (int square : {0, 2, 4, 7, 10, 20, 30, 38, 40, -1})
        EXPECT_EQ(board.ownerMark(square), "") << square;

    // Covers the whole board, not just the three squares marked above.
    board.clearOwnerMarks();
    for (int square = 0; square < 40; ++square)
        EXPECT_EQ(board.ownerMark(square), "") << square;
}

TEST_F(BoardModelTest, PurchasesAndSalesMoveTheOwnerMarks) {
    GameEvents events;
    // From here the board updates its marks from events; the test calls setOwnerMark only to give
    // square 39 its first owner.
    board.follow(events);
    board.setOwnerMark(39, "1");
    events.emit(SquareBought{2, 1, 600});
    // The fields are seller, buyer, square and price, so square 39 goes from player 1 to player 3.
    // Buyer 0 is the bank, and the sale of square 6 to it removes the mark.
    events.emit(PropertySold{1, 3, 39, 100});
    events.emit(SquareBought{1, 6, 1000});
    events.emit(PropertySold{1, 0, 6, 500});
    events.emit(SquareBought{4, 10, 0}); // the jail is nobody's
    EXPECT_EQ(board.ownerMark(1), "2");
    EXPECT_EQ(board.ownerMark(39), "3");
    EXPECT_EQ(board.ownerMark(6), "") << "sold to the bank";
    EXPECT_EQ(board.ownerMark(10), "");
}

TEST_F(BoardModelTest, SlidersStayWithinTheirRanges) {
    struct {
        // Dice speed is kept within 1 to 100 and step speed within 1 to 1000. The same input can
        // thus be cut for one and not the other: 101 becomes 100 for the dice and stays 101 for
        // the steps.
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
    // designBoxColour needs no board object, so the starting colour can be looked up after the box
    // has been recoloured.
    board.setBoxColour(39, BoardModel::designBoxColour(39));
    EXPECT_EQ(board.boxColour(39), 0x0000FFu);
    board.setBoxColour(40, 0x123456);
    // Square 40 does not exist: the write above is dropped and the read answers 0 instead of the
    // colour just given.
    EXPECT_EQ(board.boxColour(40), 0u);
}

TEST_F(BoardModelTest, EveryChangeIsAnnounced) {
    int changes = 0;
    // Four of the next five calls count. The blink does not, because it finds no current player
    // and leaves the board as it was.
    board.setOnChange([&] { ++changes; });
    board.setTokenShown(1, true);
    board.blink(); // nobody current: nothing to repaint
    board.setRollEnabled(true);
    board.setDoublesCaption(1);
    board.showTurn();
    EXPECT_EQ(changes, 4);

    // Money moved by the rules reaches the board as an event.
    GameEvents events;
    board.follow(events);
    // Both events add one, taking the count from 4 to 6. Saving a game counts too, although it
    // moves no money.
    events.emit(TaxPaid{1, 4, 4000});
    events.emit(GameSaved{0, "x"});
    EXPECT_EQ(changes, 6);
}

// The window repaints only what a change names, so each names what it moved.
TEST_F(BoardModelTest, EachChangeNamesWhatItTouched) {
    GameEvents events;
    board.follow(events);
    // The blink row needs a current player; with nobody current it would announce nothing.
    state.currentPlayer = 1;
    board.setOnChange([] {});
    struct Case {
        const char* what;
        std::function<void()> change;
        unsigned touched;
    };
    // The lambdas run later, in table order and on the same board, so earlier rows leave their
    // effects behind. A direct call and its matching event report the same kind: setDieFaces and
    // DiceRolled both give ChangedDice. Events that move money or build houses give ChangedGame.
    const Case cases[] = {
        {"a step", [&] { board.setTokenPlace(1, {100, 200}); }, ChangedTokens},
        {"a blink", [&] { board.blink(); }, ChangedTokens},
        {"a token shown", [&] { board.setTokenShown(2, true); }, ChangedTokens},
        {"the walk's event", [&] { events.emit(TokenMoved{1, 0, 1, MoveKind::Dice}); }, ChangedTokens},
        {"a dice tick", [&] { board.setDieFaces(3, 4); }, ChangedDice},
        {"the roll's event", [&] { events.emit(DiceRolled{1, 3, 4}); }, ChangedDice},
        {"the dice frame", [&] { board.setDiceFrameShown(false); }, ChangedDice},
        {"the doubles", [&] { board.setDoublesCaption(2); }, ChangedCaptions},
        {"the square", [&] { board.setSquareCaption("x"); }, ChangedCaptions},
        {"the cash shown", [&] { board.showCash(); }, ChangedCaptions},
        {"an owner mark", [&] { board.setOwnerMark(1, "2"); }, ChangedMarks},
        {"a box colour", [&] { board.setBoxColour(1, 0xFF0000); }, ChangedColours},
        {"the roll button", [&] { board.setRollEnabled(true); }, ChangedControls},
        {"a slider", [&] { board.setStepSpeed(5); }, ChangedControls},
        {"money moved", [&] { events.emit(TaxPaid{1, 4, 4000}); }, ChangedGame},
        {"a house built", [&] { events.emit(HouseBuilt{1, 1, 1, 500}); }, ChangedGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Compared for equality, so a change that names an extra part of the board fails as well
        // as one that names the wrong part.
        EXPECT_EQ(board.lastChange(), c.touched);
    }
}

} // namespace
} // namespace vk
