#include "finance/game_end.h"

#include "game/game_state.h"

namespace vk {

int winner(const GameState& state) {
    int found = 0;
    for (int n = 1; n <= MaxPlayers; ++n)
        if (state.PlayerActive[n] == True)
            found = n;
    return found;
}

} // namespace vk
