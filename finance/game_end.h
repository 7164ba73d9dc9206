#pragma once

// The end of the game: who is left.

namespace vk {

struct GameState;

// The first player from 1 to playerCount whose playerInGame is -1; when the
// game-end window opens, the one player left. 0 when nobody is.
int winner(const GameState& state);

} // namespace vk
