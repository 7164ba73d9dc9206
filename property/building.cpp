/*
 * Fills the building frame of a street card, decides whether its buttons are offered, and carries
 * out one press. The offer at the opening works on the record and frame already read, while the
 * later check and the press open the running table again and trust nothing the card remembers
 * about ownership. A press writes the table first, then takes the cash, then announces the house.
 */
#include "property/building.h"

#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/holdings.h"
#include "property/property_table.h"
#include "property/running_table.h"

namespace vk {

// A square that is no street gives the empty frame. groupComplete is also true when the bank holds
// the whole group (owner 0), so it says nothing about who the owner is.
BuildFrame readBuildFrame(const PropertyTable& table, int street) {
    BuildFrame frame;
    const int group = streetGroupOf(street);
    if (group < 0)
        return frame;
    const StreetGroup& g = StreetGroups[static_cast<std::size_t>(group)];
    frame.size = g.size;
    for (int i = 0; i < g.size; ++i) {
        const auto row = static_cast<std::size_t>(i);
        frame.streets[row] = g.streets[row];
        frame.houses[row] = table.read(g.streets[row]).houses;
    }
    frame.groupComplete = groupOwner(table, street) >= 0;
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

// The shown street being the player's own, together with a complete group, makes the whole group
// his. The range test on me must stay ahead of playerCash[me].
bool buildingOffered(const GameState& state, bool info, const PropertyRecord& shown,
                     const BuildFrame& frame) {
    const int me = state.currentPlayer;
    return !info && me >= 1 && me <= MaxPlayers && shown.owner == me
           && state.playerCash[me] >= shown.housePrice && frame.groupComplete;
}

bool buildingOfferedAgain(const Game& game, int street, std::int32_t housePriceAtOpening) {
    const int me = game.state.currentPlayer;
    if (me < 1 || me > MaxPlayers)
        return false;
    const PropertyTable table = openRunningTable(game);
    return table.read(street).owner == me && ownsWholeGroup(table, street, me)
           && housePriceAtOpening < game.state.playerCash[me];
}

BuildStep buildHouse(Game& game, int street, bool info) {
    BuildStep step;
    GameState& s = game.state;
    const int me = s.currentPlayer;
    if (info || !isStreet(street) || me < 1 || me > MaxPlayers)
        return step;

    // Checked before the table is opened for writing, which would create a missing file.
    if (game.files->status(runningTablePath(game)) != FileStatus::Present) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    // A table too short to hold this street cannot be built on.
    if (table.recordCount() < street) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    PropertyRecord record = table.read(street);
    step.houses = record.houses;
    if (record.houses >= Hotel) {
        step.result = BuildStep::Result::AlreadyHotel;
        return step;
    }
    // The buttons were set when the card opened; since then the mortgage
    // dialog may have spent the cash, and a house is never built on credit.
    if (record.houses < 0 || record.housePrice < 0 || !ownsWholeGroup(table, street, me))
        return step;
    // The remainder is worked out in 64 bits and tested before anything is written.
    if (s.playerCash[me] < record.housePrice
        || !fitsPurse(std::int64_t{s.playerCash[me]} - record.housePrice)) {
        step.cashShort = true;
        return step;
    }
    record.houses = static_cast<std::int16_t>(record.houses + 1);
    // The cash moves only after a successful write, so a failed one costs the player nothing and
    // emits no event.
    if (!table.write(street, record)) {
        step.result = BuildStep::Result::TableError;
        return step;
    }
    addCash(s, me, -std::int64_t{record.housePrice});
    game.events.emit(HouseBuilt{me, street, record.houses, record.housePrice});
    step.result = BuildStep::Result::Built;
    step.houses = record.houses;
    // Asks about the next house: at a price of 100, cash of 250 leaves 150 and the buttons stay;
    // 150 leaves 50 and they go off.
    step.cashShort = s.playerCash[me] < record.housePrice;
    return step;
}

} // namespace vk
