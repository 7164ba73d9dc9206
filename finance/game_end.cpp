#include "finance/game_end.h"

#include "game/game_state.h"
#include "property/running_table.h"

#include <algorithm>

namespace vk {

int winner(const GameState& state) {
    const int last = std::min<int>(state.PlayerCount, MaxPlayers);
    for (int n = 1; n <= last; ++n)
        if (state.PlayerActive[n] == True)
            return n;
    return 0;
}

std::int64_t propertyTotal(const Game& game, int player) {
    if (player < 1 || player > MaxPlayers)
        return 0;
    const PropertyTable table = openRunningTable(game);
    std::int64_t total = 0;
    const int count = table.recordCount();
    for (int n = 1; n <= count; ++n) {
        const PropertyRecord property = table.read(n);
        if (property.Owner == player)
            total += property.value();
    }
    return total;
}

} // namespace vk
