#pragma once

// What the board tells about its squares and tokens without any game action:
// the square-name line under the board, the tooltips of squares and tokens,
// and the clicks that open a street card or a player's information.

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vk {

class BoardModel;
struct Game;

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

// A click on square 1-39: a street's card opens for information; any other
// square, or a click before any game, does nothing. True when the card was
// opened.
bool squareClicked(Game& game, int square);

// A click on a token: the information window of that player.
void tokenClicked(Game& game, int player);

// What lies under a point of the board, in twips from its top-left corner:
// the square whose box covers it (0-39, or -1), and the player whose token in
// the game covers it (1-4, the one drawn on top where tokens overlap, or 0).
// A token blinked away for the moment still counts: it is in the game.
int squareAt(int x, int y);
int tokenAt(const BoardModel& board, int x, int y);

// What the box of a street, railway or utility says of itself: its name (the
// running table's, or the board's own where the table has lost the record)
// and, while the bank owns it, its price. Both empty for the other squares.
struct BoxCaption {
    std::string name;
    std::string price; // "1 600,-Ft"
    int houses = 0;    // on an owned street: 1-4 houses, 5 a hotel
    friend bool operator==(const BoxCaption&, const BoxCaption&) = default;
};
std::array<BoxCaption, SquareCount> boxCaptions(const Game& game);

} // namespace vk
