/*
 * Turns a record's rent list, or a throw of the dice, into the amount due, answering 0 for counts
 * that would index outside the list.
 */
#include "property/rent.h"

#include "property/property_table.h"

namespace vk {

std::int64_t streetRent(const PropertyRecord& street, bool groupComplete) {
    if (street.houses < 0 || street.houses > 5)
        return 0;
    const std::int64_t rent = street.rent[static_cast<std::size_t>(street.houses)];
    return groupComplete && street.houses == 0 ? 2 * rent : rent;
}

std::int64_t railwayRent(const PropertyRecord& railway, int railwaysOwned) {
    if (railwaysOwned < 1 || railwaysOwned > 4)
        return 0;
    return railway.rent[static_cast<std::size_t>(railwaysOwned - 1)];
}

std::int64_t utilityRent(int die1, int die2, int utilitiesOwned) {
    // A throw of 3 and 4 gives 700, or 1400 with two utilities.
    const std::int64_t rent = std::int64_t{die1 + die2} * 100;
    return utilitiesOwned == 2 ? 2 * rent : rent;
}

} // namespace vk
