#pragma once

// What the property table says about one player's holdings, for every window
// that needs it: the landing cards, building, mortgage and trade, the end of
// the game and the player information. One place, so that "the whole group"
// and "what a holding is worth" mean the same everywhere.

#include <cstdint>

namespace vk {

class PropertyTable;

// The owner that every street of the street's group has in the table: 0 when
// the bank holds them all, -1 when the owners differ or the square is no
// street. Mortgages do not matter.
int groupOwner(const PropertyTable& table, int street);
// The street's whole group belongs to the player (1-4).
bool ownsWholeGroup(const PropertyTable& table, int street, int player);

// How many of the four railways, or of the two utilities, the player (1-4)
// owns; mortgaged ones count.
int railwaysOwnedBy(const PropertyTable& table, int player);
int utilitiesOwnedBy(const PropertyTable& table, int player);

// Price + Houses x HousePrice over every record the player (1-4) owns.
std::int64_t holdingsValue(const PropertyTable& table, int player);

} // namespace vk
