#pragma once

// The end of the game: who is left.

namespace vk {

struct GameState;

// The player whose PlayerActive is -1; with several, the highest number, as
// the game-end window has always named him; 0 when nobody is left.
int winner(const GameState& state);

} // namespace vk
