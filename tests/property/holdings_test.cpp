/*
 * Checks the queries that tell who holds a group of streets and what one player's holdings count
 * and add up to. Both tests lay holdings over the built-in table, write it to the game's folder
 * and then put their questions to a table opened read-only.
 */
#include "property/holdings.h"

#include "property/holdings_fixture.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

using test::TestGame;

TEST(Holdings, GroupOwnerIsTheOneOwnerOfEveryStreetMortgagesAside) {
    TestGame t;
    test::setUpTable(t, {{1, 2}, {3, 2, 0, true}, {6, 1}, {8, 1}, {37, 3}, {39, 4}});
    const PropertyTable table(test::tableFile(t), PropertyTable::Mode::Read);

    // Street 3 is mortgaged, yet it still counts towards player 2's group.
    EXPECT_EQ(groupOwner(table, 3), 2);
    EXPECT_TRUE(ownsWholeGroup(table, 1, 2));
    EXPECT_EQ(groupOwner(table, 9), -1) << "two of three";
    EXPECT_EQ(groupOwner(table, 39), -1) << "two owners";
    EXPECT_EQ(groupOwner(table, 21), 0) << "all the bank's";
    // The bank can be a group's one owner, but never its holder.
    EXPECT_FALSE(ownsWholeGroup(table, 21, 0));
    EXPECT_EQ(groupOwner(table, 5), -1) << "a railway has no group";
}

TEST(Holdings, CountsAndValueOfOnePlayersHoldings) {
    TestGame t;
    // Piac tér 600 + 2 x 500, Dunakorzó 4000 + 5 x 2000, two railways of
    // 2000 (one mortgaged), the electricity works 1500.
    test::setUpTable(t, {{1, 2, 2}, {39, 2, 5}, {5, 2}, {25, 2, 0, true}, {12, 2}, {15, 3}});
    const PropertyTable table(test::tableFile(t), PropertyTable::Mode::Read);

    EXPECT_EQ(railwaysOwnedBy(table, 2), 2);
    EXPECT_EQ(railwaysOwnedBy(table, 3), 1);
    EXPECT_EQ(utilitiesOwnedBy(table, 2), 1);
    EXPECT_EQ(utilitiesOwnedBy(table, 1), 0);
    // The mortgaged railway counts at its full price, hence 2 x 2000.
    EXPECT_EQ(holdingsValue(table, 2), 1600 + 14000 + 4000 + 1500);
    EXPECT_EQ(holdingsValue(table, 4), 0);
    EXPECT_EQ(railwaysOwnedBy(table, 0), 0) << "the bank is no player";
}

} // namespace
} // namespace vk
