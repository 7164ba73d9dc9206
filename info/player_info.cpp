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

Holdings holdingsOf(const PropertyTable& table, int player) {
    Holdings h;
    const int count = table.recordCount();
    for (int n = 1; n <= count; ++n) {
        const PropertyRecord r = table.read(n);
        if (r.Owner != player)
            continue;
        ++h.streets;
        h.buildings += r.Houses;
    }
    return h;
}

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
    if (s.CurrentPlayer == 0 || p < 1 || p > MaxPlayers)
        return std::nullopt;

    PlayerInfoRows rows;
    rows.player = p;
    rows.name = s.PlayerName[p];
    rows.number = std::to_string(p);
    rows.cash = formatMoney(s.PlayerMoney[p]);
    rows.jailCards = s.JailCards[p] == 0 ? " NINCS"
                                         : std::to_string(s.JailCards[p]) + " db. áll rendelkezésére.";
    rows.jailCount = s.JailCount[p] == 0 ? " még egyszer sem!"
                                         : std::to_string(s.JailCount[p]) + " alkalommal";

    const PropertyTable table = openRunningTable(game);
    const int q = s.PlayerPos[p];
    // START has no record, and a table that lost a record still has the
    // board's own name for the square.
    std::string squareName;
    if (q >= 1)
        squareName = table.read(q).Name;
    if (squareName.empty() && q >= 0 && q < SquareCount)
        squareName = std::string(Board[q].name);
    rows.position = std::to_string(q) + ". mező  - " + squareName;

    const Holdings h = holdingsOf(table, p);
    rows.property = propertyRow(h);
    // Mortgages make no difference to what a holding is worth.
    rows.totalWealth = formatMoney(std::int64_t{s.PlayerMoney[p]} + holdingsValue(table, p));
    return rows;
}

} // namespace vk
