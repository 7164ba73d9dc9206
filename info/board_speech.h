#pragma once

// The board as words, for a screen reader: what each square holds and who
// stands on it, whose turn it is, the dice and everybody's cash. Read from the
// game at the moment of asking, as the board's painting is.

#include "game/game_state.h"

#include <optional>
#include <string>
#include <vector>

namespace vk {

class BoardModel;
struct Game;

// What a square's words are made of.
struct SquareFacts {
    int square = 0;
    std::string name;
    std::optional<std::int32_t> price;  // only for a street, railway or utility
    std::string owner;                  // empty while the bank owns it
    int houses = 0;                     // 5: a hotel
    bool mortgaged = false;
    std::vector<std::string> tokens;    // the names of the players standing here
    std::vector<std::string> jailed;    // of those, the ones in jail (square 10)
};

// "3 – Török udvar, 600,-Ft, Anna, 2 ház, zálogban, itt áll: Béla". A square
// the bank owns says "eladó" in the owner's place.
std::string squareSpeech(const SquareFacts& facts);

// The facts of square 0-39 in the running game: the table's name, price,
// owner, houses and mortgage, and the tokens of the players still in the game.
SquareFacts squareFacts(const Game& game, int square);

// The lines under the board, read as the board shows them.
struct BoardStatusSpeech {
    std::string turn;    // "Soron: Anna (1. játékos), 15 000,-Ft"; empty before a game
    std::string dice;    // "Dobás: 3 és 4"; empty before the first roll
    std::string doubles; // "Dupla dobások sorban: 1"
    std::vector<std::string> wealth; // "Anna: 15 000,-Ft", one for each player of the game
};
BoardStatusSpeech boardStatusSpeech(const GameState& state, const BoardModel& board);

} // namespace vk
