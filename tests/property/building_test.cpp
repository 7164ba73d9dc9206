/*
 * Checks when a street card offers building, what a press on a build button does to cash and
 * table, and when the offer returns after the mortgage dialog. land() makes a fresh game from a
 * list of holdings, given as record, owner, houses and mortgage. openStreetCard, buildHouse and
 * buildingOfferedAgain then work on that game, and the tests read cash from its state and houses
 * from its table. Cash has to be set after land(), since a new game starts again from
 * StartingCash.
 */
#include "property/building.h"

#include "game/game_state.h"
#include "property/holdings_fixture.h"
#include "property/landing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::Holding;
using test::TestGame;
using Result = BuildStep::Result;

// Player 1 owns the whole group of Egyetem utca (11, 13, 14; a house costs
// 1000) and has landed on 11.
class Building : public ::testing::Test {
protected:
    void SetUp() override { land({{11, 1}, {13, 1}, {14, 1}}); }

    // Replaces the whole game, so houses built and cash spent earlier in the test are gone.
    void land(const std::vector<Holding>& holdings, int square = 11) {
        t = std::make_unique<TestGame>();
        test::setUpTable(*t, holdings);
        t->state.playerPosition[1] = static_cast<std::int16_t>(square);
    }

    // The reference points into the current game and dangles after the next land().
    std::int32_t& cash() { return t->state.playerCash[1]; }
    int houses(int record) const { return test::recordOf(*t, record).houses; }

    std::unique_ptr<TestGame> t;
};

// A group of two leaves the third place at 0. Button captions count from one while the row passed
// in counts from zero, so row 2 reads "&3". Five houses are shown as a hotel.
TEST_F(Building, FrameListsTheGroupInOrderWithTheirHouses) {
    land({{37, 1, 2}, {39, 1, 5}}, 39);
    const CardOpening card = openStreetCard(t->game);

    EXPECT_EQ(card.frame.size, 2);
    EXPECT_EQ(card.frame.streets, (std::array<int, 3>{37, 39, 0}));
    EXPECT_EQ(card.frame.houses[0], 2);
    EXPECT_EQ(card.frame.houses[1], 5);
    EXPECT_TRUE(card.frame.groupComplete);
    EXPECT_EQ(buildButtonCaption(0, 37), "&1   Vörösmarty tér");
    EXPECT_EQ(buildButtonCaption(2, 14), "&3   Janus Pannonius út");
    EXPECT_EQ(houseCountText(2), "2");
    EXPECT_EQ(houseCountText(5), "Szálloda");
    EXPECT_EQ(housesBuiltText(0), "0 db. ház");
    EXPECT_EQ(housesBuiltText(5), "Szálloda");
}

// The price of one house is the limit, and reaching it is enough: 1000 offers building, 999 does
// not.
TEST_F(Building, OfferedOnlyOnOwnWholeGroupWhileCashCoversAHouse) {
    struct Case {
        const char* what;
        std::vector<Holding> holdings;
        std::int32_t cash;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"whole group", {{11, 1}, {13, 1}, {14, 1}}, rules::StartingCash, true},
        {"cash exactly one house", {{11, 1}, {13, 1}, {14, 1}}, 1000, true},
        {"cash one short", {{11, 1}, {13, 1}, {14, 1}}, 999, false},
        {"mortgages do not matter", {{11, 1, 0, true}, {13, 1, 0, true}, {14, 1}}, 5000, true},
        {"two of three", {{11, 1}, {13, 1}}, rules::StartingCash, false},
        {"the landed street is another's", {{11, 2}, {13, 2}, {14, 2}}, rules::StartingCash, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        land(c.holdings);
        cash() = c.cash;
        EXPECT_EQ(openStreetCard(t->game).buildingOffered, c.offered);
    }
}

// Each press costs 1000, so after the third there are 3 houses and 3000 less cash. The hotel is
// the fifth house, and a sixth press takes no money.
TEST_F(Building, FivePressesBuildAHotelAndASixthChangesNothing) {
    for (int n = 1; n <= 5; ++n) {
        const BuildStep step = buildHouse(t->game, 11, false);
        EXPECT_EQ(step.result, Result::Built);
        EXPECT_EQ(step.houses, n);
        EXPECT_EQ(houses(11), n);
        EXPECT_EQ(cash(), rules::StartingCash - 1000 * n);
    }
    // Comparing the bytes of the whole table also catches a change to a record other than the one
    // pressed.
    const auto table = test::tableBytes(*t);

    const BuildStep again = buildHouse(t->game, 11, false);

    EXPECT_EQ(again.result, Result::AlreadyHotel);
    EXPECT_EQ(again.houses, 5);
    EXPECT_EQ(cash(), rules::StartingCash - 5000);
    EXPECT_EQ(test::tableBytes(*t), table);
}

TEST_F(Building, HotelFromTheOpeningIsNeitherBuiltNorCharged) {
    land({{11, 1, 5}, {13, 1}, {14, 1}});
    const auto table = test::tableBytes(*t);

    // The offer looks at ownership and cash, not at the houses already there; it is buildHouse
    // that turns a hotel down.
    EXPECT_TRUE(openStreetCard(t->game).buildingOffered) << "its button stays on until pressed";
    EXPECT_EQ(buildHouse(t->game, 11, false).result, Result::AlreadyHotel);
    EXPECT_EQ(cash(), rules::StartingCash);
    EXPECT_EQ(test::tableBytes(*t), table);
}

// cashShort describes the cash left after the step: 1000 - 1000 = 0 does not pay for another
// house. The step itself still counts as built.
TEST_F(Building, CashOfExactlyOneHouseBuildsOneAndThenRunsShort) {
    cash() = 1000;
    const BuildStep step = buildHouse(t->game, 13, false);

    EXPECT_EQ(step.result, Result::Built);
    EXPECT_TRUE(step.cashShort);
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(houses(13), 1);
}

// Four houses go onto 13 while 11 and 14 stay bare, so no rule of even building may be added
// without changing this test.
TEST_F(Building, AnotherStreetOfTheGroupChangesOnlyItsOwnRecord) {
    const PropertyRecord landed = test::recordOf(*t, 11);
    const PropertyRecord third = test::recordOf(*t, 14);

    buildHouse(t->game, 13, false);
    buildHouse(t->game, 13, false);
    buildHouse(t->game, 13, false);
    buildHouse(t->game, 13, false);

    EXPECT_EQ(houses(13), 4) << "houses need not be spread evenly";
    EXPECT_EQ(test::recordOf(*t, 11), landed);
    EXPECT_EQ(test::recordOf(*t, 14), third);
}

// The buttons are set at the opening; the mortgage dialog may spend the cash
// afterwards. A press then builds nothing rather than building on credit.
TEST_F(Building, PressWithoutTheCashForThatHouseBuildsNothing) {
    cash() = 999;
    const auto table = test::tableBytes(*t);

    const BuildStep step = buildHouse(t->game, 14, false);

    EXPECT_EQ(step.result, Result::Refused);
    // Here cashShort comes with a refusal, so it can't be read as a sign that something was built.
    EXPECT_TRUE(step.cashShort);
    EXPECT_EQ(cash(), 999);
    EXPECT_EQ(test::tableBytes(*t), table);
}

// Square 12 lies between 11 and 13 but is not one of the group's streets, so it is refused
// although the group is complete.
TEST_F(Building, RefusedWithoutChangeInInformationModeOrOnAnIncompleteGroup) {
    struct Case {
        const char* what;
        std::vector<Holding> holdings;
        bool info;
        int street;
    };
    const std::vector<Case> cases = {
        {"information mode", {{11, 1}, {13, 1}, {14, 1}}, true, 11},
        {"two of three", {{11, 1}, {13, 1}}, false, 11},
        {"no street", {{11, 1}, {13, 1}, {14, 1}}, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        land(c.holdings);
        const auto table = test::tableBytes(*t);
        EXPECT_EQ(buildHouse(t->game, c.street, c.info).result, Result::Refused);
        EXPECT_EQ(cash(), rules::StartingCash);
        EXPECT_EQ(test::tableBytes(*t), table);
    }
}

// This limit is stricter than the one at the opening: with a house at 1000, cash of exactly 1000
// is enough there but not here, where it takes 1001. Hotels on two of the streets don't withdraw
// the offer.
TEST_F(Building, OfferedAgainAfterTheMortgageDialogOnlyWhenCashIsMoreThanTheHousePrice) {
    struct Case {
        const char* what;
        std::vector<Holding> holdings;
        std::int32_t cash;
        bool offered;
    };
    const std::vector<Case> cases = {
        {"whole group, cash above", {{11, 1}, {13, 1}, {14, 1}}, 1001, true},
        {"whole group, cash equal", {{11, 1}, {13, 1}, {14, 1}}, 1000, false},
        {"hotel street too", {{11, 1, 5}, {13, 1, 5}, {14, 1}}, 1001, true},
        {"two of three", {{11, 1}, {13, 1}}, rules::StartingCash, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        land(c.holdings);
        cash() = c.cash;
        EXPECT_EQ(buildingOfferedAgain(t->game, 11, 1000), c.offered);
    }
}

} // namespace
} // namespace vk
