/*
 * Checks that money changes are all or nothing. addCash alters one player's cash and moveCash
 * takes from one player and gives to another; both answer false and leave every purse untouched
 * when a result would pass PurseLimit in either direction or a player number is outside 1 to 4.
 */
#include "game/purse.h"

#include "game/game_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vk {
namespace {

// Adding this to a positive purse exceeds even 64 bits, so the limit has to be checked without
// first forming the sum.
constexpr std::int64_t Big = std::numeric_limits<std::int64_t>::max();

TEST(Purse, AChangeBeyondTheLimitIsRefusedAndChangesNothing) {
    struct Case {
        std::int64_t cash, amount;
        bool done;
    };
    // The limit itself is allowed: PurseLimit - 2000 plus 2000 lands on it and is done, while
    // starting one higher ends one past it and is refused. The negative side mirrors this.
    const Case cases[] = {
        {15000, 2000, true},
        {15000, -20000, true}, // a debt is allowed
        {PurseLimit - 2000, 2000, true},
        {PurseLimit - 1999, 2000, false},
        {-PurseLimit + 500, -500, true},
        {-PurseLimit + 499, -500, false},
        {15000, Big, false},
        {15000, -Big, false},
        {std::numeric_limits<std::int32_t>::max() - 1000, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " + " + std::to_string(c.amount));
        GameState s;
        s.playerCash[2] = static_cast<std::int32_t>(c.cash);
        EXPECT_EQ(addCash(s, 2, c.amount), c.done);
        // The sum is formed only for accepted rows, so the rows with Big do not overflow here.
        EXPECT_EQ(s.playerCash[2], c.done ? c.cash + c.amount : c.cash);
    }
}

TEST(Purse, OnlyPlayersOneToFourHaveAPurse) {
    GameState s;
    // A copy of the whole array, to show that the valid partner in a refused move was not charged
    // or paid either.
    const auto before = s.playerCash;
    EXPECT_FALSE(addCash(s, 0, 100));
    EXPECT_FALSE(addCash(s, 5, 100));
    EXPECT_FALSE(moveCash(s, 1, 0, 100));
    EXPECT_FALSE(moveCash(s, -1, 2, 100));
    EXPECT_EQ(s.playerCash, before);
}

TEST(Purse, AMoveChangesBothPursesOrNeither) {
    GameState s;
    s.playerCash[1] = 500;
    s.playerCash[2] = static_cast<std::int32_t>(PurseLimit - 100);
    // Paying 101 would leave player 2 at PurseLimit + 1. The payer could afford it, yet his 500
    // must stay.
    EXPECT_FALSE(moveCash(s, 1, 2, 101)) << "the owner's purse is full";
    EXPECT_EQ(s.playerCash[1], 500);
    EXPECT_EQ(s.playerCash[2], PurseLimit - 100);

    EXPECT_TRUE(moveCash(s, 1, 2, 100));
    EXPECT_EQ(s.playerCash[1], 400);
    EXPECT_EQ(s.playerCash[2], PurseLimit);

    s.playerCash[3] = static_cast<std::int32_t>(-PurseLimit + 10);
    // Here the payer is the obstacle: 10 above the lower limit, he can pay 10 but not 11.
    EXPECT_FALSE(moveCash(s, 3, 1, 11)) << "the payer's purse is at its limit below 0";
    EXPECT_EQ(s.playerCash[3], -PurseLimit + 10);
    EXPECT_EQ(s.playerCash[1], 400);
}

} // namespace
} // namespace vk
