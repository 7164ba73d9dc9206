#include "property/building.h"

#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/holdings.h"
#include "property/property_table.h"
#include "property/running_table.h"

namespace vk {

BuildFrame readBuildFrame(const PropertyTable& table, int street) {
    BuildFrame frame;
    const int group = streetGroupOf(street);
    if (group < 0)
        return frame;
    const StreetGroup& g = StreetGroups[static_cast<std::size_t>(group)];
    frame.size = g.size;
    for (int i = 0; i < g.size; ++i) {
        const auto row = static_cast<std::size_t>(i);
        frame.GroupRecords[row] = g.streets[row];
        frame.houses[row] = table.read(g.streets[row]).Houses;
    }
    frame.GroupComplete = groupOwner(table, street) >= 0;
    return frame;
}

std::string buildButtonCaption(int row, int street) {
    std::string caption = "&" + std::to_string(row + 1) + "   ";
    if (isStreet(street))
        caption += Board[static_cast<std::size_t>(street)].name;
    return caption;
}

std::string houseCountText(int houses) {
    return houses == Hotel ? std::string("Szálloda") : std::to_string(houses);
}

std::string housesBuiltText(int houses) {
    return houses == Hotel ? std::string("Szálloda") : std::to_string(houses) + " db. ház";
}

bool buildingOffered(const GameState& state, bool info, const PropertyRecord& shown,
                     const BuildFrame& frame) {
    const int me = state.CurrentPlayer;
    return !info && me >= 1 && me <= MaxPlayers && shown.Owner == me
           && state.PlayerMoney[me] >= shown.HousePrice && frame.GroupComplete;
}

bool buildingOfferedAgain(const Game& game, int street, std::int32_t housePriceAtOpening) {
    const int me = game.state.CurrentPlayer;
    if (me < 1 || me > MaxPlayers)
        return false;
    const PropertyTable table = openRunningTable(game);
    return table.read(street).Owner == me && ownsWholeGroup(table, street, me)
           && housePriceAtOpening < game.state.PlayerMoney[me];
}

BuildStep buildHouse(Game& game, int street, bool info) {
    BuildStep step;
    GameState& s = game.state;
    const int me = s.CurrentPlayer;
    if (info || !isStreet(street) || me < 1 || me > MaxPlayers)
        return step;

    if (game.files->status(runningTablePath(game)) != FileStatus::Present) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    if (table.recordCount() < street) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    PropertyRecord record = table.read(street);
    step.houses = record.Houses;
    if (record.Houses >= Hotel) {
        step.result = BuildStep::Result::AlreadyHotel;
        return step;
    }
    // The buttons were set when the card opened; since then the mortgage
    // dialog may have spent the cash, and a house is never built on credit.
    if (record.Houses < 0 || record.HousePrice < 0 || !ownsWholeGroup(table, street, me))
        return step;
    if (s.PlayerMoney[me] < record.HousePrice
        || !fitsPurse(std::int64_t{s.PlayerMoney[me]} - record.HousePrice)) {
        step.cashShort = true;
        return step;
    }
    record.Houses = static_cast<std::int16_t>(record.Houses + 1);
    if (!table.write(street, record)) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    addCash(s, me, -std::int64_t{record.HousePrice});
    game.events.emit(HouseBuilt{me, street, record.Houses, record.HousePrice});
    step.result = BuildStep::Result::Built;
    step.houses = record.Houses;
    step.cashShort = s.PlayerMoney[me] < record.HousePrice;
    return step;
}

} // namespace vk
