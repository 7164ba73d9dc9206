/*
 * Runs the mortgage, house sale and redemption rules, and the lists built from them, against a
 * table file that each TableGame writes afresh. A test sets up records with set(), calls the rule
 * and reads the record back with record(). Cash lives in the game state and ownership, houses and
 * mortgages in the file, so the tests look at both to see that an action changed them together or
 * left both alone.
 */
#include "finance/mortgage.h"

#include "finance/cash.h"
#include "finance/holding_rows.h"
#include "text/money.h"
#include "finance/table_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TableGame;

// Keeps the order of the rows, so a comparison checks the sorting of a list as well as its
// contents.
std::vector<int> records(const std::vector<HoldingRow>& rows) {
    std::vector<int> out;
    for (const auto& row : rows)
        out.push_back(row.record);
    return out;
}

TEST(Mortgage, MortgagingPaysHalfThePriceAndMovesTheRowToTheRedemptionList) {
    TableGame g;
    g.set(6, 1);  // Nagykőrösi út, 1000 Ft
    g.set(9, 1);  // Kisfaludy út, 1200 Ft
    g.set(8, 2);  // someone else's
    ASSERT_EQ(records(holdingRows(g.game, 1, HoldingList::Mortgage)), (std::vector<int>{6, 9}));
    EXPECT_TRUE(holdingRows(g.game, 1, HoldingList::Redemption).empty());

    EXPECT_EQ(mortgageProperty(g.game, 1, 6), MortgageOutcome::Done);

    // Each seat starts with 15000 Ft, and half of 1000 Ft comes on top.
    EXPECT_EQ(g.state.playerCash[1], 15500);
    EXPECT_EQ(g.record(6).mortgaged, true);
    EXPECT_EQ(g.record(6).owner, 1) << "a mortgaged property keeps its owner";
    EXPECT_EQ(records(holdingRows(g.game, 1, HoldingList::Mortgage)), (std::vector<int>{9}));
    EXPECT_EQ(records(holdingRows(g.game, 1, HoldingList::Redemption)), (std::vector<int>{6}));
}

TEST(Mortgage, AHotelTakesFiveHouseSalesBeforeTheStreetCanBeMortgaged) {
    TableGame g;
    g.set(1, 1, 5); // Piac tér with a hotel; a house is 500 Ft
    g.state.playerCash[1] = -2000;

    EXPECT_EQ(mortgageProperty(g.game, 1, 1), MortgageOutcome::HasHouses);
    EXPECT_EQ(g.state.playerCash[1], -2000);
    // A hotel is stored as five houses and is sold one step at a time at the full house price, so
    // cash climbs from -2000 through -1500 up to 500. Being in debt does not stop a sale.
    for (int sold = 1; sold <= 5; ++sold) {
        ASSERT_EQ(sellHouse(g.game, 1, 1), MortgageOutcome::Done) << sold;
        EXPECT_EQ(g.record(1).houses, 5 - sold);
        EXPECT_EQ(g.state.playerCash[1], -2000 + 500 * sold);
    }
    EXPECT_EQ(sellHouse(g.game, 1, 1), MortgageOutcome::NoHouses);
    EXPECT_EQ(g.state.playerCash[1], 500);

    // With the last house gone the mortgage goes through and adds half of 600 Ft: 500 + 300 = 800.
    EXPECT_EQ(mortgageProperty(g.game, 1, 1), MortgageOutcome::Done);
    EXPECT_EQ(g.state.playerCash[1], 800);
}

TEST(Mortgage, RedemptionCostsFiftyFivePercentAndExactlyThatMuchIsEnough) {
    struct Case {
        std::int32_t price, cash;
        MortgageOutcome outcome;
        std::int32_t cashAfter;
        bool mortgagedAfter;
    };
    const Case cases[] = {
        {1000, 15000, MortgageOutcome::Done, 14450, false},
        {1500, 825, MortgageOutcome::Done, 0, false},
        {1500, 824, MortgageOutcome::CannotPay, 824, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price << " Ft with " << c.cash << " Ft in cash");
        TableGame g;
        // The price is put into the record, so the cost has to follow the table: 1000 Ft costs 550
        // and leaves 14450, while 1500 Ft costs 825, which 824 in cash does not cover.
        g.set(6, 1, 0, true, c.price);
        g.state.playerCash[1] = c.cash;

        // Asked first, while the record is still mortgaged, because a successful redemption clears
        // the flag that the answer depends on.
        EXPECT_EQ(canRedeem(g.game, 1, 6), c.outcome == MortgageOutcome::Done);
        EXPECT_EQ(redeemProperty(g.game, 1, 6), c.outcome);
        EXPECT_EQ(g.state.playerCash[1], c.cashAfter);
        EXPECT_EQ(g.record(6).mortgaged, c.mortgagedAfter);
    }
}

// Each action checks the record it finds in the table, whatever a list showed
// before, and changes neither the table nor the cash when it refuses.
TEST(Mortgage, RefusedActionsChangeNothing) {
    struct Case {
        const char* name;
        int owner, houses;
        bool mortgaged;
        // The three actions share this signature of game, player and record number, so one loop
        // can run them all.
        MortgageOutcome (*action)(Game&, int, int);
        MortgageOutcome outcome;
    };
    // The mortgaged street in the sale row also has two houses, which shows that the mortgage
    // alone is enough to block a sale.
    const Case cases[] = {
        {"mortgage another's", 2, 0, false, mortgageProperty, MortgageOutcome::NotYours},
        {"mortgage the bank's", 0, 0, false, mortgageProperty, MortgageOutcome::NotYours},
        {"mortgage twice", 1, 0, true, mortgageProperty, MortgageOutcome::Mortgaged},
        {"mortgage with a house", 1, 1, false, mortgageProperty, MortgageOutcome::HasHouses},
        {"sell another's house", 2, 3, false, sellHouse, MortgageOutcome::NotYours},
        {"sell on a mortgaged street", 1, 2, true, sellHouse, MortgageOutcome::Mortgaged},
        {"sell where none is", 1, 0, false, sellHouse, MortgageOutcome::NoHouses},
        {"redeem another's", 2, 0, true, redeemProperty, MortgageOutcome::NotYours},
        {"redeem what is free", 1, 0, false, redeemProperty, MortgageOutcome::NotMortgaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame g;
        g.set(6, c.owner, c.houses, c.mortgaged);
        const PropertyRecord before = g.record(6);
        EXPECT_EQ(c.action(g.game, 1, 6), c.outcome);
        EXPECT_EQ(g.record(6), before);
        EXPECT_EQ(g.state.playerCash[1], 15000);
        EXPECT_EQ(g.state.playerCash[2], 15000);
    }
    TableGame g;
    g.set(6, 1);
    EXPECT_EQ(mortgageProperty(g.game, 0, 6), MortgageOutcome::NotYours) << "no game set up";
    EXPECT_EQ(mortgageProperty(g.game, 1, 40), MortgageOutcome::NotYours) << "past the table";
    EXPECT_EQ(g.record(6).mortgaged, false);

    // From here the game names a table file that does not exist. The answer is the same NotYours
    // as for a record past the table, so a caller cannot tell these cases apart by the outcome.
    g.state.tablePath = "nincs.dat";
    EXPECT_EQ(mortgageProperty(g.game, 1, 6), MortgageOutcome::NotYours);
    EXPECT_FALSE(std::filesystem::exists(runningTablePath(g.game))) << "looking creates no table";
}

TEST(Mortgage, CashThatWouldNotFitIsRefusedNotWrapped) {
    TableGame g;
    g.set(6, 1);
    g.set(8, 1, 1);
    // There is room for only 100 Ft, while mortgaging record 6 would bring 500. The refusal has to
    // come before the record is written, or the property would change with no money paid for it.
    g.state.playerCash[1] = static_cast<std::int32_t>(MostCash - 100);

    EXPECT_EQ(mortgageProperty(g.game, 1, 6), MortgageOutcome::CashOverflow);
    EXPECT_EQ(sellHouse(g.game, 1, 8), MortgageOutcome::CashOverflow);
    EXPECT_EQ(g.state.playerCash[1], MostCash - 100);
    EXPECT_EQ(g.record(6).mortgaged, false);
    EXPECT_EQ(g.record(8).houses, 1);
}

TEST(Holdings, RowsShowNumberNameValueAndHouses) {
    TableGame g;
    g.set(1, 1, 5);       // Piac tér, 600 Ft, hotel; houses 500 Ft
    g.set(3, 1, 2);       // Török udvar, 700 Ft
    g.set(11, 1, 0, true); // Egyetem utca, 1400 Ft, mortgaged
    g.set(12, 1, 0, true);

    // The mortgage flag splits the four holdings: records 1 and 3 are listed here, 11 and 12 for
    // redemption, and the trade list shows all four.
    const auto mortgage = holdingRows(g.game, 1, HoldingList::Mortgage);
    ASSERT_EQ(mortgage.size(), 2u);
    EXPECT_EQ(mortgage[0].number, "1");
    EXPECT_EQ(mortgage[0].name, "Piac tér");
    EXPECT_EQ(mortgage[0].value, "     600 Ft.") << "the price alone";
    EXPECT_EQ(mortgage[0].houses, "Szálloda");
    EXPECT_EQ(mortgage[1].houses, "2");

    const auto redemption = holdingRows(g.game, 1, HoldingList::Redemption);
    ASSERT_EQ(redemption.size(), 2u);
    EXPECT_EQ(redemption[0].number, "11");
    EXPECT_EQ(redemption[0].value, formatMoneyList(1400));
    EXPECT_EQ(redemption[0].houses, "Üres");

    const auto trade = holdingRows(g.game, 1, HoldingList::Trade);
    ASSERT_EQ(records(trade), (std::vector<int>{1, 3, 11, 12}));
    // The hotel counts as five houses, so 600 + 2500 = 3100 Ft, where the mortgage list showed 600
    // for the same record.
    EXPECT_EQ(trade[0].value, formatMoneyList(600 + 5 * 500)) << "the value with the houses";
    EXPECT_EQ(trade[1].value, formatMoneyList(700 + 2 * 500));
    // Record 11 again: having no houses is a digit in this list but the word "Üres" in the
    // redemption list.
    EXPECT_EQ(trade[2].houses, "0");

    // Owner 0 stands for the bank, and asking for its holdings gives no rows. Player 2 owns
    // nothing here.
    EXPECT_TRUE(holdingRows(g.game, 0, HoldingList::Trade).empty());
    EXPECT_TRUE(holdingRows(g.game, 2, HoldingList::Trade).empty());
}

} // namespace
} // namespace vk
