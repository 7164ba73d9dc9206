#pragma once

// Raising and spending cash on one's own property: mortgaging a property
// without houses for half its price, selling houses back one at a time at the
// full house price, and redeeming a mortgage for 55 per cent of the price.
//
// Each action reads the record afresh, checks it, writes it back and only
// then moves the cash, all before it returns: the table and the purse agree
// whatever window is closed afterwards, and a failed write costs nothing.

#include <cstdint>

namespace vk {

struct Game;

enum class MortgageOutcome {
    Done,
    NotYours,      // the property is not the player's (or there is no player)
    Mortgaged,     // already mortgaged
    NotMortgaged,  // nothing to redeem
    HasHouses,     // houses must be sold before mortgaging
    NoHouses,      // no house left to sell
    CannotPay,     // the redemption is more than the cash
    CashOverflow,  // the new cash would not fit the purse
    TableFailed,   // the record could not be written
};

// The new cash, exactly: the price halved / 55 per cent of it, the result
// rounded to whole forints with an exact half going to the even number.
std::int64_t cashAfterMortgage(std::int32_t cash, std::int32_t price);
std::int64_t cashAfterRedemption(std::int32_t cash, std::int32_t price);
// The cash covers 55 per cent of the price (exactly: 825 Ft redeems 1500 Ft).
bool coversRedemption(std::int32_t cash, std::int32_t price);

MortgageOutcome mortgageProperty(Game& game, int player, int record);
MortgageOutcome sellHouse(Game& game, int player, int record);
MortgageOutcome redeemProperty(Game& game, int player, int record);

// What the mortgage list offers for a row: the player's unmortgaged property
// is mortgaged when it has no houses, else its houses are sold.
struct MortgageChoices {
    bool mortgage = false;
    bool sellHouse = false;
};
MortgageChoices mortgageChoices(const Game& game, int player, int record);
// The property is the player's, mortgaged, and his cash covers the redemption.
bool canRedeem(const Game& game, int player, int record);

} // namespace vk
