/*
 * Checks how a typed price is read and how a property passes to another player or to the bank.
 * parsePrice turns text into a whole amount or a PriceProblem, while sellToPlayer takes a bare
 * number and does its own check for a negative one. A finished sale shows in three places: the
 * owner in the table, the cash in the game state and the owner mark on the board. A refused sale
 * must leave them as they were.
 */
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
    constexpr auto NoNumber = PriceProblem::NoNumber;
    constexpr auto Negative = PriceProblem::Negative;
    constexpr auto TooLarge = PriceProblem::TooLarge;
    constexpr auto None = PriceProblem::None;
    struct Case {
        const char* text;
        PriceProblem problem;
        std::int32_t amount;
    };
    // The edge rows show that rounding comes before the sign and the upper limit are judged. -0.4
    // becomes 0 and is valid, -0.6 becomes -1 and is Negative, and 2147483647.5 goes to the even
    // 2147483648, one past the largest amount. An exponent without digits, as in "5e", is left off
    // and the number before it stands.
    const Case cases[] = {
        {"1500", None, 1500},
        {"  1500", None, 1500},
        {"1 500", None, 1500},         // blanks are skipped inside the number too
        {"1500 Ft", None, 1500},
        {"1500,50", None, 1500},       // a comma ends the number
        {"+7", None, 7},
        {"00012", None, 12},
        {"12.5", None, 12},            // an exact half goes to the even forint
        {"13.5", None, 14},
        {"12.51", None, 13},
        {".6", None, 1},
        {"0.0004", None, 0},
        {"2e3", None, 2000},
        {"2E+3x", None, 2000},
        {"5e", None, 5},
        {"1e-300", None, 0},
        {"2147483647", None, 2147483647},
        // A typed 0 is a price: the seller may give the property away.
        {"0", None, 0},
        {"0 Ft", None, 0},
        {"-0", None, 0},
        {"-0.4", None, 0},             // rounds to 0
        // No number: never read as 0.
        {"", NoNumber, 0},
        {"   ", NoNumber, 0},
        {"sok", NoNumber, 0},
        {"abc", NoNumber, 0},
        {"Ft 1500", NoNumber, 0},
        {"--5", NoNumber, 0},
        {"-", NoNumber, 0},
        {".", NoNumber, 0},
        {"e5", NoNumber, 0},
        // Below 0, however large.
        {"-200", Negative, 0},
        {"- 200", Negative, 0},
        {"-12.5", Negative, 0},
        {"-0.6", Negative, 0},
        {"-2147483648", Negative, 0},
        {"-99999999999", Negative, 0},
        {"-1e300", Negative, 0},
        // More than any purse holds.
        {"2147483648", TooLarge, 0},
        {"2147483647.5", TooLarge, 0},
        {"99999999999", TooLarge, 0},
        {"1e300", TooLarge, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const Price price = parsePrice(c.text);
        EXPECT_EQ(price.problem, c.problem);
        // The amount is 0 beside every problem, the same as for a typed 0, so a caller has to look
        // at the problem or at valid() before using it.
        EXPECT_EQ(price.amount, c.amount);
        EXPECT_EQ(price.valid(), c.problem == None);
    }
}

TEST(Trade, SaleToAPlayerMovesOwnerCashAndMarkAndKeepsHousesAndMortgage) {
    TableGame g(3);
    // Houses and a mortgage together are a mix that mortgageProperty refuses to make. It is set
    // here to see that a sale carries both fields over unchanged.
    g.set(6, 1, 2, true);
    // set() writes only the table, so the seller's mark has to be put on the board separately.
    g.board.setOwnerMark(6, "1");

    EXPECT_EQ(sellToPlayer(g.game, 1, 3, 6, 4000), TradeOutcome::Done);

    EXPECT_EQ(g.state.playerCash[1], 19000);
    EXPECT_EQ(g.state.playerCash[3], 11000);
    EXPECT_EQ(g.state.playerCash[2], 15000);
    const PropertyRecord sold = g.record(6);
    EXPECT_EQ(sold.owner, 3);
    EXPECT_EQ(sold.houses, 2);
    EXPECT_EQ(sold.mortgaged, true);
    EXPECT_EQ(g.board.ownerMark(6), "3");
}

// Nobody tells the board: it reads the money, and hears that it moved.
TEST(Trade, ASaleShowsOnTheBoardWithoutAnyoneTellingIt) {
    TableGame g(3);
    g.board.showTurn();
    // The buyer becomes the current player after showTurn, so the cash caption checked below has
    // to follow the state and show his 11 000.
    g.state.currentPlayer = 3;
    g.set(6, 1);
    int changes = 0;
    // Hooked up after the setup, so that the count holds only changes made by the sale.
    g.board.setOnChange([&] { ++changes; });

    ASSERT_EQ(sellToPlayer(g.game, 1, 3, 6, 4000), TradeOutcome::Done);

    // How many notices one sale sends is left open; the board must hear of it at least once.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(g.board.wealthLine(1).money, " 19 000,-Ft");
    EXPECT_EQ(g.board.wealthLine(3).money, " 11 000,-Ft");
    EXPECT_EQ(g.board.cashCaption(), " 11 000,-Ft");
    EXPECT_EQ(g.board.ownerMark(6), "3");
}

TEST(Trade, SaleToAPlayerTakesAnyPriceHisCashCovers) {
    struct Case {
        const char* name;
        std::int32_t buyerCash, price;
        TradeOutcome outcome;
        std::int32_t sellerAfter, buyerAfter;
    };
    // A negative price is refused whatever the purse holds: at -500 in cash and a price of -500
    // the answer is NegativePrice, not CannotPay. A price of 0 still needs a purse of at least 0,
    // so the buyer with -500 cannot take a gift.
    const Case cases[] = {
        {"all he has", 5000, 5000, TradeOutcome::Done, 20000, 0},
        {"a forint more", 5000, 5001, TradeOutcome::CannotPay, 15000, 5000},
        {"for nothing", 0, 0, TradeOutcome::Done, 15000, 0},
        {"never below 0", 100, -300, TradeOutcome::NegativePrice, 15000, 100},
        {"a buyer in debt cannot pay 0", -500, 0, TradeOutcome::CannotPay, 15000, -500},
        {"nor be paid to take one", -500, -500, TradeOutcome::NegativePrice, 15000, -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame g;
        g.set(9, 1);
        g.state.playerCash[2] = c.buyerCash;
        EXPECT_EQ(sellToPlayer(g.game, 1, 2, 9, c.price), c.outcome);
        EXPECT_EQ(g.state.playerCash[1], c.sellerAfter);
        EXPECT_EQ(g.state.playerCash[2], c.buyerAfter);
        EXPECT_EQ(g.record(9).owner, c.outcome == TradeOutcome::Done ? 2 : 1);
    }
}

TEST(Trade, RefusedSalesChangeNothing) {
    TableGame g(3);
    g.set(9, 1);
    g.set(11, 2);
    g.board.setOwnerMark(9, "1");
    // The seller has room for 10 Ft. A price of 11 is the smallest that no longer fits, and the
    // buyer's 15000 covers it, so the refusal can only come from the seller's side. The bank would
    // pay at least the 1200 Ft price of record 9.
    g.state.playerCash[1] = static_cast<std::int32_t>(MostCash - 10);

    EXPECT_EQ(sellToPlayer(g.game, 1, 1, 9, 0), TradeOutcome::SamePlayer);
    EXPECT_EQ(sellToPlayer(g.game, 1, 2, 11, 0), TradeOutcome::NotSellers);
    EXPECT_EQ(sellToPlayer(g.game, 1, 5, 9, 0), TradeOutcome::NoSuchPlayer);
    EXPECT_EQ(sellToPlayer(g.game, 0, 2, 9, 0), TradeOutcome::NoSuchPlayer);
    EXPECT_EQ(sellToPlayer(g.game, 1, 2, 9, 11), TradeOutcome::CashOverflow);
    EXPECT_EQ(sellToBank(g.game, 1, 9), TradeOutcome::CashOverflow);
    EXPECT_EQ(sellToBank(g.game, 3, 9), TradeOutcome::NotSellers);
    // Record 0 gets the same answer as a property that belongs to someone else.
    EXPECT_EQ(sellToBank(g.game, 1, 0), TradeOutcome::NotSellers);

    EXPECT_EQ(g.record(9).owner, 1);
    EXPECT_EQ(g.record(11).owner, 2);
    EXPECT_EQ(g.board.ownerMark(9), "1");
    EXPECT_EQ(g.state.playerCash[1], MostCash - 10);
    EXPECT_EQ(g.state.playerCash[2], 15000);
}

TEST(Trade, TheBankPaysTheValueWithHousesAndTakesTheHouses) {
    struct Case {
        const char* name;
        int houses;
        bool mortgaged;
        std::int32_t paid;
    };
    // Houses count at their full price: the hotel brings 1400 + 5000 = 6400 Ft, which takes the
    // seller from 15000 to 21400.
    const Case cases[] = {
        {"a hotel", 5, false, 1400 + 5 * 1000},
        {"two houses", 2, false, 1400 + 2 * 1000},
        {"mortgaged: full value, and the flag stays", 0, true, 1400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableGame g;
        g.set(11, 1, c.houses, c.mortgaged); // Egyetem utca, 1400 Ft, houses 1000 Ft
        g.board.setOwnerMark(11, "1");

        EXPECT_EQ(sellToBank(g.game, 1, 11), TradeOutcome::Done);

        EXPECT_EQ(g.state.playerCash[1], 15000 + c.paid);
        const PropertyRecord sold = g.record(11);
        EXPECT_EQ(sold.owner, 0);
        EXPECT_EQ(sold.houses, 0);
        EXPECT_EQ(sold.mortgaged, c.mortgaged);
        // The table stores the bank as owner 0, but the board mark is emptied and does not read
        // "0".
        EXPECT_EQ(g.board.ownerMark(11), "");
    }
}

} // namespace
} // namespace vk
