#pragma once

// Moving a property from one player to another for an agreed price, or back
// to the bank at its value. As with the mortgage, each sale reads the record
// afresh, writes it and only then moves the cash, so the table, the purses
// and the owner marks on the board always agree.

#include <cstdint>
#include <string_view>

namespace vk {

struct Game;

// The price box is read as a leading number: blanks are skipped wherever they
// are ("12 500" is 12500), a sign may lead, a point starts the fraction, an
// exponent may follow ("2e3"), and reading stops at the first character that
// cannot continue the number ("1500 Ft" is 1500). The number is rounded to
// whole forints, an exact half to the even one. A text that does not begin
// with a number is no price at all, not 0: a property is never given away
// because the box was left empty. Nor is a sale price below 0.
enum class PriceProblem {
    None,
    NoNumber, // the text does not begin with a number
    Negative, // below 0 once rounded to forints
    TooLarge, // more than any purse holds, so no buyer can pay it
};
struct Price {
    PriceProblem problem = PriceProblem::None;
    std::int32_t amount = 0; // 0 unless the price is valid
    bool valid() const { return problem == PriceProblem::None; }
};
Price parsePrice(std::string_view text);
// What the player is told about a price that cannot be taken; nullptr for
// a valid one.
const char* priceRefusal(PriceProblem problem);

// The price the dialog proposes for a property, and what the bank pays for
// it: its value with the houses; 0 for a record the table does not hold.
std::int64_t proposedPrice(const Game& game, int record);

enum class TradeOutcome {
    Done,
    SamePlayer,   // seller and buyer are the same
    NoSuchPlayer, // a player number outside 1-4
    NotSellers,   // the property is not the seller's
    NegativePrice, // a sale price is never below 0
    CannotPay,    // the price is more than the buyer's cash
    CashOverflow, // a purse would not hold the result
    TableFailed,  // the record could not be written
};

// Owner := buyer, houses and mortgage go with it; the buyer pays the seller.
TradeOutcome sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price);
// Owner := bank, houses := 0, the mortgage flag stays; the seller receives
// the value with the houses (PropertyRecord::value()).
TradeOutcome sellToBank(Game& game, int seller, int record);

} // namespace vk
