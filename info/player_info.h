#pragma once

// The rows of frm_play_info: one player's standing, read from the game state
// and the running table. Nothing here changes the game.

#include "game/window_views.h"

#include <optional>
#include <string>

namespace vk {

struct Game;

// The rows for `player`; nothing before any game (currentPlayer 0) or for a
// player number outside 1-4.
std::optional<PlayerInfoRows> playerInfoRows(const Game& game, int player);

} // namespace vk
