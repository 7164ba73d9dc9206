#pragma once

// The end of the game: who is left and what he holds.

#include <cstdint>

namespace vk {

struct Game;
struct GameState;

// The first player from 1 to PlayerCount whose PlayerActive is -1; when the
// game-end window opens, the one player left. 0 when nobody is.
int winner(const GameState& state);

// The value with houses of every property the player owns in the running
// game's table, mortgaged ones at full value; 0 when the table cannot be read.
std::int64_t propertyTotal(const Game& game, int player);

} // namespace vk
