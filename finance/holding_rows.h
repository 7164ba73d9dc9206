#pragma once

// The rows of the report lists in which the mortgage and trade dialogs show a
// player's properties: record number, name, value and houses, in record order.

#include "property/property_table.h"

#include <string>
#include <vector>

namespace vk {

struct Game;

enum class HoldingList {
    Mortgage,   // not mortgaged; valued at the price
    Redemption, // mortgaged; valued at the price; no houses reads "Üres"
    Trade,      // every property; valued with its houses
};

struct HoldingRow {
    int record = 0;
    std::string number; // "No."
    std::string name;   // "Telek neve"
    std::string value;  // "Értéke"
    std::string houses; // "Ház db"
};

HoldingRow holdingRow(int record, const PropertyRecord& property, HoldingList list);
// The rows of the owner's properties in the running game's table; none for an
// owner outside 1-4.
std::vector<HoldingRow> holdingRows(const Game& game, int owner, HoldingList list);

} // namespace vk
