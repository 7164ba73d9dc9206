#pragma once

// The rows of frm_play_info: one player's standing, read from the game state
// and the running table. Nothing here changes the game.

#include <optional>
#include <string>

namespace vk {

struct Game;

struct PlayerInfoRows {
    int player = 0;
    std::string name;        // Label1
    std::string number;      // Label6
    std::string cash;        // Label3
    std::string totalWealth; // Label7: cash and the value of every holding
    std::string property;    // Label9
    std::string jailCards;   // Label4
    std::string position;    // Label5
    std::string jailCount;   // Label8
};

// The rows for InfoPlayer; nothing before any game (CurrentPlayer 0) or for
// a player number outside 1-4.
std::optional<PlayerInfoRows> playerInfoRows(const Game& game);

} // namespace vk
