#include "finance/trade.h"

#include "finance/cash.h"
#include "finance/table_game.h"
#include "game/board_model.h"

#include <gtest/gtest.h>

#include <string>

namespace vk {
namespace {

using test::TableGame;

TEST(Trade, PriceIsReadAsALeadingNumberInWholeForints) {
    struct Case {
        const char* text;
        bool fits;
        std::int32_t amount;
    };
    const Case cases[] = {
        {"1500", true, 1500},
        {"  1500", true, 1500},
        {"1 500", true, 1500},         // blanks are skipped inside the number too
        {"1500 Ft", true, 1500},
        {"1500,50", true, 1500},       // a comma ends the number
        {"", true, 0},
        {"sok", true, 0},
        {"Ft 1500", true, 0},
        {"-200", true, -200},
        {"- 200", true, -200},
        {"+7", true, 7},
        {"--5", true, 0},
        {"00012", true, 12},
        {"12.5", true, 12},            // an exact half goes to the even forint
        {"13.5", true, 14},
        {"12.51", true, 13},
        {"-12.5", true, -12},
        {".6", true, 1},
        {"0.0004", true, 0},
        {"2e3", true, 2000},
        {"2E+3x", true, 2000},
        {"5e", true, 5},
        {"1e-300", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"2147483647.5", false, 0},
        {"99999999999", false, 0},
        {"1e300", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const Price price = parsePrice(c.text);
        EXPECT_EQ(price.fits, c.fits);
        EXPECT_EQ(price.amount, c.amount);
    }
}

TEST(Trade, SaleToAPlayerMovesOwnerCashAndMarkAndKeepsHousesAndMortgage) {
    TableGame g(3);
    g.set(6, 1, 2, True);
    g.board.setOwnerMark(6, "1");

    EXPECT_EQ(sellToPlayer(g.game, 1, 3, 6, 4000), TradeOutcome::Done);

    EXPECT_EQ(g.state.PlayerMoney[1], 19000);
    EXPECT_EQ(g.state.PlayerMoney[3], 11000);
    EXPECT_EQ(g.state.PlayerMoney[2], 15000);
    const PropertyRecord sold = g.record(6);
    EXPECT_EQ(sold.Owner, 3);
    EXPECT_EQ(sold.Houses, 2);
    EXPECT_EQ(sold.Mortgaged, True);
    EXPECT_EQ(g.board.ownerMark(6), "3");
}

TEST(Trade, SaleToAPlayerTakesAnyPriceHisCashCovers) {
    struct Case {
        const char* name;
        std::int32_t buyerCash, price;
        TradeOutcome outcome;
        std::int32_t sellerAfter, buyerAfter;
    };
    const Case cases[] = {
        {"all he has", 5000, 5000, TradeOutcome::Done, 20000, 0},
        {"a forint more", 5000, 5001, TradeOutcome::CannotPay, 15000, 5000},
        {"for nothing", 0, 0, TradeOutcome::Done, 15000, 0},
        {"below 0: the seller pays", 100, -300, TradeOutcome::Done, 14700, 400},
        {"a buyer in debt pays no more than his debt", -500, -500, TradeOutcome::Done, 14500, 0},
        {"a buyer in debt cannot pay 0", -500, 0, TradeOutcome::CannotPay, 15000, -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame g;
        g.set(9, 1);
        g.state.PlayerMoney[2] = c.buyerCash;
        EXPECT_EQ(sellToPlayer(g.game, 1, 2, 9, c.price), c.outcome);
        EXPECT_EQ(g.state.PlayerMoney[1], c.sellerAfter);
        EXPECT_EQ(g.state.PlayerMoney[2], c.buyerAfter);
        EXPECT_EQ(g.record(9).Owner, c.outcome == TradeOutcome::Done ? 2 : 1);
    }
}

TEST(Trade, RefusedSalesChangeNothing) {
    TableGame g(3);
    g.set(9, 1);
    g.set(11, 2);
    g.board.setOwnerMark(9, "1");
    g.state.PlayerMoney[1] = static_cast<std::int32_t>(MostCash - 10);

    EXPECT_EQ(sellToPlayer(g.game, 1, 1, 9, 0), TradeOutcome::SamePlayer);
    EXPECT_EQ(sellToPlayer(g.game, 1, 2, 11, 0), TradeOutcome::NotSellers);
    EXPECT_EQ(sellToPlayer(g.game, 1, 5, 9, 0), TradeOutcome::NoSuchPlayer);
    EXPECT_EQ(sellToPlayer(g.game, 0, 2, 9, 0), TradeOutcome::NoSuchPlayer);
    EXPECT_EQ(sellToPlayer(g.game, 1, 2, 9, 11), TradeOutcome::CashOverflow);
    EXPECT_EQ(sellToBank(g.game, 1, 9), TradeOutcome::CashOverflow);
    EXPECT_EQ(sellToBank(g.game, 3, 9), TradeOutcome::NotSellers);
    EXPECT_EQ(sellToBank(g.game, 1, 0), TradeOutcome::NotSellers);

    EXPECT_EQ(g.record(9).Owner, 1);
    EXPECT_EQ(g.record(11).Owner, 2);
    EXPECT_EQ(g.board.ownerMark(9), "1");
    EXPECT_EQ(g.state.PlayerMoney[1], MostCash - 10);
    EXPECT_EQ(g.state.PlayerMoney[2], 15000);
}

TEST(Trade, TheBankPaysTheValueWithHousesAndTakesTheHouses) {
    struct Case {
        const char* name;
        int houses;
        Flag mortgaged;
        std::int32_t paid;
    };
    const Case cases[] = {
        {"a hotel", 5, False, 1400 + 5 * 1000},
        {"two houses", 2, False, 1400 + 2 * 1000},
        {"mortgaged: full value, and the flag stays", 0, True, 1400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame g;
        g.set(11, 1, c.houses, c.mortgaged); // Egyetem utca, 1400 Ft, houses 1000 Ft
        g.board.setOwnerMark(11, "1");

        EXPECT_EQ(sellToBank(g.game, 1, 11), TradeOutcome::Done);

        EXPECT_EQ(g.state.PlayerMoney[1], 15000 + c.paid);
        const PropertyRecord sold = g.record(11);
        EXPECT_EQ(sold.Owner, 0);
        EXPECT_EQ(sold.Houses, 0);
        EXPECT_EQ(sold.Mortgaged, c.mortgaged);
        EXPECT_EQ(g.board.ownerMark(11), "");
    }
}

} // namespace
} // namespace vk
