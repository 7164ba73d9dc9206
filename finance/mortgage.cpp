/*
 * Trades a player's property for cash and back. Each action fetches the record through ownRecord,
 * checks its condition, alters its own copy and hands that to settle with the new cash. settle
 * writes the table first and the purse second, and an event goes out only when the outcome is
 * Done. The two query functions at the end use the same ownership check but change nothing.
 */
#include "finance/mortgage.h"

#include "finance/cash.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/running_table.h"

#include <optional>

namespace vk {

namespace {

// The redemption is 11/20 of the price; comparing and subtracting in
// twentieths keeps it exact (55 per cent of 1500 is 825, not a hair more).
constexpr std::int64_t RedeemParts = 11;
constexpr std::int64_t RedeemWhole = 20;

// The player's own record, as the table holds it now.
std::optional<PropertyRecord> ownRecord(const Game& game, int player, int record) {
    // The player number is checked here, so callers may index playerCash once a record has come
    // back.
    std::optional<PropertyRecord> property = readRunningRecord(game, record);
    if (player < 1 || player > MaxPlayers || !property || property->owner != player)
        return std::nullopt;
    return property;
}

// Writes the record and then sets the cash; nothing changes unless both can.
MortgageOutcome settle(Game& game, int player, int record, const PropertyRecord& changed,
                       std::int64_t newCash) {
    // Tested before the write: a sum found too large afterwards would leave the record changed and
    // the cash not.
    if (!fitsPurse(newCash))
        return MortgageOutcome::CashOverflow;
    if (!writeRunningRecord(game, record, changed))
        return MortgageOutcome::TableFailed;
    // addCash takes a difference, so the target sum is turned back into one.
    addCash(game.state, player, newCash - game.state.playerCash[player]);
    return MortgageOutcome::Done;
}

} // namespace

// Both terms are doubled to keep the half exact. Cash 100 and price 25 give 225 / 2 = 112.5,
// rounded to 112; cash 101 gives 113.5, rounded to 114.
std::int64_t cashAfterMortgage(std::int32_t cash, std::int32_t price) {
    return roundHalfEven(2 * std::int64_t{cash} + price, 2);
}

// Cash 1000 and price 1500 give (20000 - 16500) / 20 = 175. The final cash is rounded, not the
// fee, so the same price can cost a forint more or less depending on the cash.
std::int64_t cashAfterRedemption(std::int32_t cash, std::int32_t price) {
    return roundHalfEven(RedeemWhole * std::int64_t{cash} - RedeemParts * price, RedeemWhole);
}

// Compares without rounding: a price of 10 costs 5.5, so cash of 5 is refused and 6 is enough.
// Passing this test also means that cashAfterRedemption cannot go below 0.
bool coversRedemption(std::int32_t cash, std::int32_t price) {
    return RedeemWhole * std::int64_t{cash} >= RedeemParts * std::int64_t{price};
}

MortgageOutcome mortgageProperty(Game& game, int player, int record) {
    std::optional<PropertyRecord> property = ownRecord(game, player, record);
    if (!property)
        return MortgageOutcome::NotYours;
    if (property->mortgaged)
        return MortgageOutcome::Mortgaged;
    if (property->houses > 0)
        return MortgageOutcome::HasHouses;
    property->mortgaged = true;
    // Taken before settle changes the purse, so the event can report the sum really gained,
    // rounding included.
    const std::int32_t before = game.state.playerCash[player];
    const MortgageOutcome outcome =
        settle(game, player, record, *property, cashAfterMortgage(before, property->price));
    if (outcome == MortgageOutcome::Done)
        game.events.emit(PropertyMortgaged{player, record,
                                           std::int64_t{game.state.playerCash[player]} - before});
    return outcome;
}

MortgageOutcome sellHouse(Game& game, int player, int record) {
    std::optional<PropertyRecord> property = ownRecord(game, player, record);
    if (!property)
        return MortgageOutcome::NotYours;
    if (property->mortgaged)
        return MortgageOutcome::Mortgaged;
    if (property->houses <= 0)
        return MortgageOutcome::NoHouses;
    // Only this copy changes until settle writes it. A hotel, stored as 5, becomes four houses,
    // for the price of one house.
    property->houses -= 1;
    const MortgageOutcome outcome =
        settle(game, player, record, *property,
               std::int64_t{game.state.playerCash[player]} + property->housePrice);
    if (outcome == MortgageOutcome::Done)
        game.events.emit(HouseSold{player, record, property->houses, property->housePrice});
    return outcome;
}

MortgageOutcome redeemProperty(Game& game, int player, int record) {
    std::optional<PropertyRecord> property = ownRecord(game, player, record);
    if (!property)
        return MortgageOutcome::NotYours;
    if (!property->mortgaged)
        return MortgageOutcome::NotMortgaged;
    const std::int32_t cash = game.state.playerCash[player];
    // Has to come before settle, which checks only that the new cash fits the purse.
    if (!coversRedemption(cash, property->price))
        return MortgageOutcome::CannotPay;
    property->mortgaged = false;
    const MortgageOutcome outcome =
        settle(game, player, record, *property, cashAfterRedemption(cash, property->price));
    if (outcome == MortgageOutcome::Done)
        game.events.emit(PropertyRedeemed{player, record,
                                          std::int64_t{cash} - game.state.playerCash[player]});
    return outcome;
}

MortgageChoices mortgageChoices(const Game& game, int player, int record) {
    const std::optional<PropertyRecord> property = ownRecord(game, player, record);
    if (!property || property->mortgaged)
        return {};
    // At most one of the two is offered, by the same conditions that mortgageProperty and
    // sellHouse check.
    return {property->houses == 0, property->houses > 0};
}

// True means that the conditions hold now; redeemProperty checks them again and can still fail at
// the table write.
bool canRedeem(const Game& game, int player, int record) {
    const std::optional<PropertyRecord> property = ownRecord(game, player, record);
    return property && property->mortgaged &&
           coversRedemption(game.state.playerCash[player], property->price);
}

} // namespace vk
