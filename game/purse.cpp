#include "game/purse.h"

#include "game/game_state.h"

namespace vk {

namespace {

bool isPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

bool fitsAfter(const GameState& state, int player, std::int64_t amount) {
    // Amounts come from int32 fields and products of them; anything that
    // large is refused before it could overflow the sum.
    if (amount > 2 * PurseLimit || amount < -2 * PurseLimit)
        return false;
    return fitsPurse(std::int64_t{state.playerCash[player]} + amount);
}

} // namespace

bool addCash(GameState& state, int player, std::int64_t amount) {
    if (!isPlayer(player) || !fitsAfter(state, player, amount))
        return false;
    state.playerCash[player] = static_cast<std::int32_t>(state.playerCash[player] + amount);
    return true;
}

bool moveCash(GameState& state, int from, int to, std::int64_t amount) {
    if (!isPlayer(from) || !isPlayer(to))
        return false;
    if (from == to)
        return fitsAfter(state, from, 0);
    if (!fitsAfter(state, from, -amount) || !fitsAfter(state, to, amount))
        return false;
    addCash(state, from, -amount);
    addCash(state, to, amount);
    return true;
}

} // namespace vk
