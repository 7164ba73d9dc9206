/*
 * Builds display rows for one player's properties. holdingRows reads the running table in record
 * order, listed decides which records belong in the chosen list, and holdingRow turns each into
 * text.
 */
#include "finance/holding_rows.h"

#include "game/game_state.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"

namespace vk {

namespace {

constexpr int Hotel = 5;

bool listed(const PropertyRecord& property, HoldingList list) {
    switch (list) {
    case HoldingList::Mortgage: return !property.mortgaged;
    case HoldingList::Redemption: return property.mortgaged;
    case HoldingList::Trade: return true;
    }
    return false;
}

} // namespace

HoldingRow holdingRow(int record, const PropertyRecord& property, HoldingList list) {
    HoldingRow row;
    // Filtering leaves gaps: records 3 and 7 may become the first and second rows, so the record
    // number travels with the row.
    row.record = record;
    row.number = std::to_string(record);
    row.name = trimmed(property.name);
    row.value = formatMoneyList(list == HoldingList::Trade ? property.value() : property.price);
    // Five houses stand for a hotel. A count of 0 reads as a word only in the redemption list; the
    // others show "0".
    if (property.houses == Hotel)
        row.houses = "Szálloda";
    else if (property.houses == 0 && list == HoldingList::Redemption)
        row.houses = "Üres";
    else
        row.houses = std::to_string(property.houses);
    return row;
}

std::vector<HoldingRow> holdingRows(const Game& game, int owner, HoldingList list) {
    std::vector<HoldingRow> rows;
    // Keeps a number such as 0 from matching records that belong to no player.
    if (owner < 1 || owner > MaxPlayers)
        return rows;
    const PropertyTable table = openRunningTable(game);
    const int count = table.recordCount();
    for (int n = 1; n <= count; ++n) {
        const PropertyRecord property = table.read(n);
        if (property.owner == owner && listed(property, list))
            rows.push_back(holdingRow(n, property, list));
    }
    return rows;
}

} // namespace vk
