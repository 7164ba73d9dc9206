/*
 * Checks that winner returns the lowest-numbered seat still in the game, looks no further than the
 * seated players and gives 0 when none is left.
 */
#include "finance/game_end.h"

#include "game/game_state.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(GameEnd, TheWinnerIsTheFirstPlayerStillInTheGame) {
    test::TestGame g;
    g.seat(3);
    g.state.playerInGame[1] = false;
    EXPECT_EQ(winner(g.state), 2);
    g.state.playerInGame[2] = false;
    EXPECT_EQ(winner(g.state), 3);
    g.state.playerInGame[4] = true; // beyond the players of this game
    g.state.playerInGame[3] = false;
    EXPECT_EQ(winner(g.state), 0);
}

} // namespace
} // namespace vk
