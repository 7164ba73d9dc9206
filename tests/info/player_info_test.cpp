/*
 * Checks the rows of text that playerInfoRows makes for one player, chosen by number and not by
 * whose turn it is. A test puts cash, position and jail counters straight into the game state, but
 * holdings go into an in-memory table first. rows() writes that table to SaveTab.dat before it
 * asks for the rows, so a holding reaches playerInfoRows through the file.
 */
#include "info/player_info.h"

#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "text/money.h"

#include <gtest/gtest.h>

#include <vector>

namespace vk {
namespace {

using test::TestGame;

class PlayerInfoTest : public ::testing::Test {
protected:
    TestGame t;
    std::vector<PropertyRecord> table = defaultTable();
    int clicked = 2; // the player whose token was clicked

    void SetUp() override {
        t.seat(3);
    }
    // Record n sits at index n - 1, so own(37, 2, 5) changes table[36]. Nothing reaches the file
    // until the next rows().
    void own(int n, int player, int houses = 0, bool mortgaged = false) {
        PropertyRecord& r = table[static_cast<std::size_t>(n - 1)];
        r.owner = static_cast<std::int16_t>(player);
        r.houses = static_cast<std::int16_t>(houses);
        r.mortgaged = mortgaged ? true : false;
    }
    // The table is written first because playerInfoRows is handed the game, not this vector. When
    // no rows come back, the expectation records it and the caller goes on with empty rows.
    PlayerInfoRows rows() {
        EXPECT_TRUE(writeTable(t.work.file("SaveTab.dat"), table));
        const auto r = playerInfoRows(t.game, clicked);
        EXPECT_TRUE(r.has_value());
        return r.value_or(PlayerInfoRows{});
    }
};

TEST_F(PlayerInfoTest, ShowsTheClickedPlayerWhoeverIsToRoll) {
    t.state.playerCash[2] = 12345;
    t.state.playerPosition[2] = 14;
    const PlayerInfoRows r = rows();
    EXPECT_EQ(r.player, 2);
    EXPECT_EQ(r.name, "Béla");
    EXPECT_EQ(r.number, "2");
    EXPECT_EQ(r.cash, formatMoney(12345));
    EXPECT_EQ(r.position, "14. mező  - Janus Pannonius út");
}

// A hotel counts as five houses here: 5 + 2 gives the 7 houses on 2 streets of the last case.
TEST_F(PlayerInfoTest, PropertyRowByHoldings) {
    struct Case {
        const char* what;
        std::vector<std::array<int, 2>> owned; // record, houses
        const char* row;
    } const cases[] = {
        {"nothing", {}, " még nincs ingatlan vagyona..."},
        {"three bare streets", {{1, 0}, {3, 0}, {5, 0}}, "3 telek, még nem épített..."},
        {"a hotel and two houses", {{37, 5}, {39, 2}}, "7 db. ház, 2 telek."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new table the streets given to player 2 by the previous case would be counted
        // too.
        table = defaultTable();
        own(21, 1, 3); // somebody else's houses never count
        for (const auto& [n, houses] : c.owned)
            own(n, 2, houses);
        EXPECT_EQ(rows().property, c.row);
    }
}

// A mortgage takes nothing off: record 39 still adds 4000 + 4000 = 8000. Record 1 belongs to
// player 3 and adds nothing.
TEST_F(PlayerInfoTest, TotalWealthCountsEveryHoldingAtFullValue) {
    t.state.playerCash[2] = 1000;
    own(37, 2, 5);                    // 3500 + 5 x 2000
    own(39, 2, 2, /*mortgaged*/ true); // 4000 + 2 x 2000
    own(12, 2, 0, true);              // 1500
    own(1, 3, 4);
    EXPECT_EQ(rows().totalWealth, formatMoney(1000 + 13500 + 8000 + 1500));
}

TEST_F(PlayerInfoTest, TotalWealthOfADebtor) {
    t.state.playerCash[2] = -2500;
    own(1, 2);
    EXPECT_EQ(rows().totalWealth, formatMoney(-2500 + 600));
    EXPECT_EQ(rows().cash, formatMoney(-2500));
}

TEST_F(PlayerInfoTest, JailCardsAndJailCount) {
    struct {
        int cards, count;
        const char* cardsRow;
        const char* countRow;
    } const cases[] = {
        {0, 0, " NINCS", " még egyszer sem!"},
        {2, 2, "2 db. áll rendelkezésére.", "2 alkalommal"},
        {1, 11, "1 db. áll rendelkezésére.", "11 alkalommal"},
    };
    for (const auto& c : cases) {
        t.state.jailFreeCards[2] = static_cast<std::int16_t>(c.cards);
        t.state.timesJailed[2] = static_cast<std::int16_t>(c.count);
        const PlayerInfoRows r = rows();
        EXPECT_EQ(r.jailCards, c.cardsRow);
        EXPECT_EQ(r.jailCount, c.countRow);
    }
}

TEST_F(PlayerInfoTest, PositionOnStartAndWithALostTable) {
    t.state.playerPosition[2] = 0;
    EXPECT_EQ(rows().position, "0. mező  - STARTMEZŐ");

    // No table can be read under this name, so the holdings row falls back to its empty text and
    // the wealth to the cash alone. The square's name still appears.
    t.state.tablePath = "elveszett.dat";
    t.state.playerPosition[2] = 10;
    t.state.playerCash[2] = 700;
    const auto r = playerInfoRows(t.game, clicked);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->position, "10. mező  - BÖRTÖN");
    EXPECT_EQ(r->property, " még nincs ingatlan vagyona...");
    EXPECT_EQ(r->totalWealth, formatMoney(700));
}

// A current player of 0 gives no rows even for player 2. Once it is 1, the numbers 0, 5 and -1 are
// still refused.
TEST_F(PlayerInfoTest, NothingBeforeAnyGameOrForNoPlayer) {
    t.state.currentPlayer = 0;
    EXPECT_FALSE(playerInfoRows(t.game, 2));
    t.state.currentPlayer = 1;
    for (int p : {0, 5, -1})
        EXPECT_FALSE(playerInfoRows(t.game, p)) << p;
}

} // namespace
} // namespace vk
