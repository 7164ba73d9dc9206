/*
 * Finds the lowest-numbered player still in the game by scanning the flags in player order.
 */
#include "finance/game_end.h"

#include "game/game_state.h"

#include <algorithm>

namespace vk {

int winner(const GameState& state) {
    // Capped so that a larger playerCount cannot lead the scan past the last player number.
    const int last = std::min<int>(state.playerCount, MaxPlayers);
    for (int n = 1; n <= last; ++n)
        if (state.playerInGame[n])
            return n;
    return 0;
}

} // namespace vk
