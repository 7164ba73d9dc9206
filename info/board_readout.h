#pragma once

// What the board tells about its squares and tokens without any game action:
// the square-name line under the board, the tooltips of squares and tokens,
// and the clicks that open a street card or a player's information.

#include <cstdint>
#include <optional>
#include <string>

namespace vk {

struct Game;
struct GameState;

// lb_TelekNeve: the fixed name of a square (never the table's) and its colour.
struct SquareNameLine {
    std::string name;
    std::uint32_t colour = 0x000000; // RGB
};
// Nothing for a square off the board.
std::optional<SquareNameLine> squareNameLine(int square);

// The tooltip of square 1-39, read from the running table at this moment:
// "14 - Janus Pannonius út  Ház(ak): 2 db.", "  Szálloda" for a hotel,
// " ZÁLOGBAN" while mortgaged. Empty before any game and for START.
std::string squareTooltip(const Game& game, int square);

// "2. számú játékos - Béla ".
std::string tokenTooltip(const GameState& state, int player);

// A click on square 1-39: a street's card opens for information (InfoSquare
// holds the square while it is open); any other square, or a click before
// any game, does nothing. True when the card was opened.
bool squareClicked(Game& game, int square);

// A click on a token: the information window of that player.
void tokenClicked(Game& game, int player);

} // namespace vk
