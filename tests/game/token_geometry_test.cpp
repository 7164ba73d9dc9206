/*
 * Walks tokens around the 40 squares one stepFrom() at a time and compares the places reached. A
 * place depends on the one before it, so a token carries its sideways offset along the board until
 * the step onto square 0 puts it back on its start spot.
 */
#include "game/token_geometry.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

// Walks a token from `place` on square `from` forward to square `to`.
TokenPlace walk(int player, TokenPlace place, int from, int to) {
    // Square 39 is followed by 0. Equal ends mean no step at all, so a full lap needs a separate
    // last step, and `to` must lie in 0 to 39 or the loop does not end.
    for (int s = from; s != to; s = (s + 1) % 40)
        place = stepFrom(s, place, player);
    return place;
}

TEST(TokenGeometry, ALapKeepsTheStartOffsetOnEverySideAndEndsOnTheStartSpot) {
    struct {
        int player;
        int leftSide; // Left on squares 10-19
    } const cases[] = {{1, 30}, {2, 270}, {3, 540}, {4, 810}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        const TokenPlace start = startSpot(c.player);
        // Square 10 has top 11250 and each step up the left side takes off 1052, so square 19 is
        // at 11250 - 9468 = 1782. Square 20 is at 722, and from 30 the same step leads down again,
        // to 10190 on square 39.
        EXPECT_EQ(walk(c.player, start, 0, 10), (TokenPlace{c.leftSide, 11250}));
        EXPECT_EQ(walk(c.player, start, 0, 19), (TokenPlace{c.leftSide, 11250 - 9 * 1052}));
        EXPECT_EQ(walk(c.player, start, 0, 20), (TokenPlace{c.leftSide, 722}));
        EXPECT_EQ(walk(c.player, start, 0, 30), (TokenPlace{start.left, 722}));
        EXPECT_EQ(walk(c.player, start, 0, 39), (TokenPlace{start.left, 722 + 9 * 1052}));
        EXPECT_EQ(stepFrom(39, walk(c.player, start, 0, 39), c.player), start);
    }
}

TEST(TokenGeometry, AJailedTokenKeepsItsJailOffsetUntilItPassesStart) {
    struct {
        int player;
        TokenPlace jail;
    } const cases[] = {
        {1, doublesJailSpot(1)}, {2, doublesJailSpot(2)}, {3, doublesJailSpot(3)},
        {4, doublesJailSpot(4)}, {2, goToJailSpot(2)},    {4, goToJailSpot(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player);
        EXPECT_EQ(c.jail.top, 11250);
        EXPECT_EQ(walk(c.player, c.jail, 10, 20), (TokenPlace{c.jail.left, 722}));
        // Crossing the top adds 10500 to whatever left the token had in jail. Player 2, jailed at
        // 240 for doubles, arrives at 10740.
        EXPECT_EQ(walk(c.player, c.jail, 10, 30), (TokenPlace{c.jail.left + 10500, 722}));
        EXPECT_EQ(walk(c.player, c.jail, 10, 0), startSpot(c.player));
    }
    // The two ways into jail use different spots for the same player, so both are walked above.
    EXPECT_EQ(doublesJailSpot(2).left, 240);
    EXPECT_EQ(goToJailSpot(2).left, 270);
}

TEST(TokenGeometry, SquaresOffTheBoardLeaveThePlaceAlone) {
    const TokenPlace place{1234, 5678};
    for (int square : {-1, 40, 100})
        EXPECT_EQ(stepFrom(square, place, 1), place) << square;
}

} // namespace
} // namespace vk
