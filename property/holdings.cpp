/*
 * Answers ownership questions by reading the property table afresh on each call and keeping
 * nothing between calls. Group questions go through the street's group, the others count or add up
 * records by owner.
 */
#include "property/holdings.h"

#include "game/game_state.h"
#include "property/property_table.h"

namespace vk {

// Compares each street with the first: owners 2, 2, 1 give -1, and 2, 2, 2 give 2.
int groupOwner(const PropertyTable& table, int street) {
    const int group = streetGroupOf(street);
    if (group < 0)
        return -1;
    const StreetGroup& g = StreetGroups[static_cast<std::size_t>(group)];
    const int owner = table.read(g.streets[0]).owner;
    for (int i = 1; i < g.size; ++i)
        if (table.read(g.streets[static_cast<std::size_t>(i)]).owner != owner)
            return -1;
    return owner;
}

// The range test is needed because groupOwner may return 0 or -1, which a player number of 0 or -1
// would match.
bool ownsWholeGroup(const PropertyTable& table, int street, int player) {
    return player >= 1 && player <= MaxPlayers && groupOwner(table, street) == player;
}

namespace {

template <typename Squares>
int countOwned(const PropertyTable& table, const Squares& squares, int player) {
    // Without this, player 0 would count the bank's squares.
    if (player < 1 || player > MaxPlayers)
        return 0;
    int count = 0;
    for (const int square : squares)
        if (table.read(square).owner == player)
            ++count;
    return count;
}

} // namespace

int railwaysOwnedBy(const PropertyTable& table, int player) {
    return countOwned(table, rules::RailwaySquares, player);
}

int utilitiesOwnedBy(const PropertyTable& table, int player) {
    const std::array<int, 2> utilities{rules::ElectricitySquare, rules::WaterSquare};
    return countOwned(table, utilities, player);
}

std::int64_t holdingsValue(const PropertyTable& table, int player) {
    if (player < 1 || player > MaxPlayers)
        return 0;
    std::int64_t total = 0;
    const int count = table.recordCount();
    // Records are numbered from 1, and the last one is included.
    for (int n = 1; n <= count; ++n) {
        const PropertyRecord record = table.read(n);
        if (record.owner == player)
            total += record.value();
    }
    return total;
}

} // namespace vk
