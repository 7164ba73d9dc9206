#include "finance/game_end.h"

#include "finance/table_game.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

using test::TableGame;

TEST(GameEnd, TheWinnerIsTheFirstPlayerStillInTheGame) {
    TableGame g(3);
    g.state.PlayerActive[1] = False;
    EXPECT_EQ(winner(g.state), 2);
    g.state.PlayerActive[2] = False;
    EXPECT_EQ(winner(g.state), 3);
    g.state.PlayerActive[4] = True; // beyond the players of this game
    g.state.PlayerActive[3] = False;
    EXPECT_EQ(winner(g.state), 0);
}

TEST(GameEnd, PropertyTotalCountsHousesAHotelAndMortgagedStreetsAtFullValue) {
    TableGame g(2);
    g.set(1, 2, 5);        // 600 + 5 x 500
    g.set(11, 2, 0, True); // 1400, mortgaged
    g.set(5, 2);           // railway 2000
    g.set(3, 1, 4);        // another's
    EXPECT_EQ(propertyTotal(g.game, 2), 600 + 5 * 500 + 1400 + 2000);
    EXPECT_EQ(propertyTotal(g.game, 0), 0);

    g.state.TablePath = "nincs.dat";
    EXPECT_EQ(propertyTotal(g.game, 2), 0) << "a missing table counts nothing";
}

} // namespace
} // namespace vk
