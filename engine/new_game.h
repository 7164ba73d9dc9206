#pragma once

// Setting up a game from the menus: "Új já&ték" clears the board, opening the
// "&Játékosok" menu resets the players, a player count shows the tokens and
// the name dialog's "&Rendben" starts the game.

#include <array>
#include <string>

namespace vk {

struct Game;

// The board window's load: the start values of a program run, the board's
// labels empty, a save that a crash cut short finished or cleared away, a
// missing or empty "SaveTab.dat" replaced by the built-in table, one that no
// game can use reported with the built-in table offered in its place, and
// the blink timer running.
void startProgram(Game& game);

// The players, the turn variables and the board labels back to their start.
void resetGame(Game& game);

// Asks first; on No returns false and nothing is changed. On Yes clears the
// owners, houses and mortgages of "SaveTab.dat" (a table that cannot be
// opened is passed over), makes it the game's table and resets the game.
bool newGame(Game& game);

// Shows the tokens and wealth lines of players 1 to n and fixes playerCount.
// Only 2, 3 and 4 are player counts; any other value changes nothing.
void choosePlayerCount(Game& game, int n);

// How many name boxes the name dialog enables for a player count; -1 when the
// count is not 2, 3 or 4 (then no box changes).
int enabledNameBoxes(int playerCount);

// The first of the first `playerCount` names that is missing: empty, or
// nothing but blanks, which would play an invisible player. -1 when every
// one of them names somebody.
int firstMissingName(int playerCount, const std::array<std::string, 4>& names);

// The name dialog's "&Rendben", with the texts of the four name boxes as
// typed. False after the "Hiányos Név megadás" warning when a name is
// missing (see firstMissingName; nothing is stored),
// and also, without a message, when no player count is chosen; true when the
// game has started and the dialog may close. A master table that no game can
// use even once cleared is reported, with the built-in table offered.
bool startGame(Game& game, const std::array<std::string, 4>& names);

} // namespace vk
