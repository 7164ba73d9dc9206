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
// cannot continue the number; a text without a leading number is 0. The
// number is rounded to whole forints, an exact half to the even one.
struct Price {
    bool fits = true;        // false: the number does not fit a purse
    std::int32_t amount = 0; // 0 when it does not fit
};
Price parsePrice(std::string_view text);

// The price the dialog proposes for a property, and what the bank pays for
// it: its value with the houses; 0 for a record the table does not hold.
std::int64_t proposedPrice(const Game& game, int record);

enum class TradeOutcome {
    Done,
    SamePlayer,   // seller and buyer are the same
    NoSuchPlayer, // a player number outside 1-4
    NotSellers,   // the property is not the seller's
    CannotPay,    // the price is more than the buyer's cash
    CashOverflow, // a purse would not hold the result
    TableFailed,  // the record could not be written
};

// Owner := buyer, houses and mortgage go with it; the buyer pays the seller.
// A price below 0 is paid by the seller to the buyer.
TradeOutcome sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price);
// Owner := bank, houses := 0, the mortgage flag stays; the seller receives
// the value with the houses (PropertyRecord::value()).
TradeOutcome sellToBank(Game& game, int seller, int record);

} // namespace vk
