#include "finance/mortgage.h"

#include "finance/cash.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"

namespace vk {

namespace {

bool validPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

// The redemption is 11/20 of the price; comparing and subtracting in
// twentieths keeps it exact (55 per cent of 1500 is 825, not a hair more).
constexpr std::int64_t RedeemParts = 11;
constexpr std::int64_t RedeemWhole = 20;

// Writes the record and then sets the cash; nothing changes unless both can.
MortgageOutcome settle(Game& game, PropertyTable& table, int player, int record,
                       const PropertyRecord& changed, std::int64_t newCash) {
    if (!fitsCash(newCash))
        return MortgageOutcome::CashOverflow;
    if (!table.write(record, changed))
        return MortgageOutcome::TableFailed;
    game.state.PlayerMoney[player] = static_cast<std::int32_t>(newCash);
    return MortgageOutcome::Done;
}

} // namespace

std::int64_t cashAfterMortgage(std::int32_t cash, std::int32_t price) {
    return roundHalfEven(2 * std::int64_t{cash} + price, 2);
}

std::int64_t cashAfterRedemption(std::int32_t cash, std::int32_t price) {
    return roundHalfEven(RedeemWhole * std::int64_t{cash} - RedeemParts * price, RedeemWhole);
}

bool coversRedemption(std::int32_t cash, std::int32_t price) {
    return RedeemWhole * std::int64_t{cash} >= RedeemParts * std::int64_t{price};
}

MortgageOutcome mortgageProperty(Game& game, int player, int record) {
    if (!validPlayer(player))
        return MortgageOutcome::NotYours;
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    PropertyRecord property = table.read(record);
    if (record < 1 || record > table.recordCount() || property.Owner != player)
        return MortgageOutcome::NotYours;
    if (property.Mortgaged != False)
        return MortgageOutcome::Mortgaged;
    if (property.Houses > 0)
        return MortgageOutcome::HasHouses;
    property.Mortgaged = True;
    return settle(game, table, player, record, property,
                  cashAfterMortgage(game.state.PlayerMoney[player], property.Price));
}

MortgageOutcome sellHouse(Game& game, int player, int record) {
    if (!validPlayer(player))
        return MortgageOutcome::NotYours;
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    PropertyRecord property = table.read(record);
    if (record < 1 || record > table.recordCount() || property.Owner != player)
        return MortgageOutcome::NotYours;
    if (property.Mortgaged != False)
        return MortgageOutcome::Mortgaged;
    if (property.Houses <= 0)
        return MortgageOutcome::NoHouses;
    property.Houses -= 1;
    return settle(game, table, player, record, property,
                  std::int64_t{game.state.PlayerMoney[player]} + property.HousePrice);
}

MortgageOutcome redeemProperty(Game& game, int player, int record) {
    if (!validPlayer(player))
        return MortgageOutcome::NotYours;
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    PropertyRecord property = table.read(record);
    if (record < 1 || record > table.recordCount() || property.Owner != player)
        return MortgageOutcome::NotYours;
    if (property.Mortgaged != True)
        return MortgageOutcome::NotMortgaged;
    const std::int32_t cash = game.state.PlayerMoney[player];
    if (!coversRedemption(cash, property.Price))
        return MortgageOutcome::CannotPay;
    property.Mortgaged = False;
    return settle(game, table, player, record, property, cashAfterRedemption(cash, property.Price));
}

MortgageChoices mortgageChoices(const Game& game, int player, int record) {
    if (!validPlayer(player))
        return {};
    const PropertyTable table = openRunningTable(game);
    if (record < 1 || record > table.recordCount())
        return {};
    const PropertyRecord property = table.read(record);
    if (property.Owner != player || property.Mortgaged != False)
        return {};
    return {property.Houses == 0, property.Houses > 0};
}

bool canRedeem(const Game& game, int player, int record) {
    if (!validPlayer(player))
        return false;
    const PropertyTable table = openRunningTable(game);
    if (record < 1 || record > table.recordCount())
        return false;
    const PropertyRecord property = table.read(record);
    return property.Owner == player && property.Mortgaged == True &&
           coversRedemption(game.state.PlayerMoney[player], property.Price);
}

} // namespace vk
