/*
 * Turns one player's entries in the game state and his records in the running table into the
 * finished strings of the information window. The player is checked first, the plain values are
 * then formatted from the state, and the table is opened once to serve the square's name, the
 * count of holdings and the total wealth.
 */
#include "info/player_info.h"

#include "game/game.h"
#include "game/game_state.h"
#include "property/holdings.h"
#include "property/running_table.h"
#include "text/money.h"

#include <cstdint>

namespace vk {

namespace {

struct Holdings {
    int streets = 0;
    std::int64_t buildings = 0; // a hotel counts as five
};

// Counts by owner alone, so railways and utilities are streets here too.
Holdings holdingsOf(const PropertyTable& table, int player) {
    Holdings h;
    const int count = table.recordCount();
    for (int n = 1; n <= count; ++n) {
        const PropertyRecord r = table.read(n);
        if (r.owner != player)
            continue;
        ++h.streets;
        h.buildings += r.houses;
    }
    return h;
}

// Two streets, one with 3 houses and one with a hotel, give 3 + 5 = 8 and so "8 db. ház, 2 telek."
std::string propertyRow(const Holdings& h) {
    if (h.streets == 0 && h.buildings == 0)
        return " még nincs ingatlan vagyona...";
    if (h.buildings == 0)
        return std::to_string(h.streets) + " telek, még nem épített...";
    return std::to_string(h.buildings) + " db. ház, " + std::to_string(h.streets) + " telek.";
}

} // namespace

std::optional<PlayerInfoRows> playerInfoRows(const Game& game, int player) {
    const GameState& s = game.state;
    const int p = player;
    // Must come before the per-player arrays are indexed with p.
    if (s.currentPlayer == 0 || p < 1 || p > MaxPlayers)
        return std::nullopt;

    PlayerInfoRows rows;
    rows.player = p;
    rows.name = s.playerName[p];
    rows.number = std::to_string(p);
    rows.cash = formatMoney(s.playerCash[p]);
    rows.jailCards = s.jailFreeCards[p] == 0 ? " NINCS"
                                         : std::to_string(s.jailFreeCards[p]) + " db. áll rendelkezésére.";
    rows.jailCount = s.timesJailed[p] == 0 ? " még egyszer sem!"
                                         : std::to_string(s.timesJailed[p]) + " alkalommal";

    const PropertyTable table = openRunningTable(game);
    const int q = s.playerPosition[p];
    // START has no record, and a table that lost a record still has the
    // board's own name for the square.
    std::string squareName;
    if (q >= 1)
        squareName = table.read(q).name;
    // The range test keeps a damaged position from indexing past Board; the name then stays empty.
    if (squareName.empty() && q >= 0 && q < SquareCount)
        squareName = std::string(Board[q].name);
    rows.position = std::to_string(q) + ". mező  - " + squareName;

    const Holdings h = holdingsOf(table, p);
    rows.property = propertyRow(h);
    // Mortgages make no difference to what a holding is worth.
    rows.totalWealth = formatMoney(std::int64_t{s.playerCash[p]} + holdingsValue(table, p));
    return rows;
}

} // namespace vk
