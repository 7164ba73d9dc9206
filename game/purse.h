#pragma once

// A player's cash changes only through addCash and moveCash. Both work in 64
// bits and refuse, changing nothing, a result beyond PurseLimit either way:
// a purse never wraps round from rich to broke, and stays well inside the
// 32-bit field that holds it. The table's amounts are bounded (see
// property/property_table.h) so that a game never comes near the limit; the
// refusal is the last guard, not a rule anyone plays by.

#include <cstdint>

namespace vk {

struct GameState;

inline constexpr std::int64_t PurseLimit = 1'000'000'000;

inline bool fitsPurse(std::int64_t cash) { return cash >= -PurseLimit && cash <= PurseLimit; }

// Player 1-4's cash moved by amount; it may go below 0 (a debt). false, with
// nothing changed, for another player number or a result beyond the limit.
bool addCash(GameState& state, int player, std::int64_t amount);

// from pays amount to to: both purses change or neither does.
bool moveCash(GameState& state, int from, int to, std::int64_t amount);

} // namespace vk
