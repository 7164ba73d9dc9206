#pragma once

// What the turn cycle hands a window and what the window hands back: plain
// values, worked out by the rules before the window opens and applied by them
// after it has closed, so no window needs a rule of its own.

#include "game/game_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vk {

// A drawn card: which it is and what the card window shows of it.
struct CardFace {
    Deck deck = Deck::Luck;
    int card = 0; // 0 only when the deck file is missing
    std::string title;
    std::string text;
};

// What a jailed player may do this turn.
struct JailOffer {
    int rounds = 0;          // rounds still to sit out, this one included
    bool canPay = false;     // cash of at least the fine
    bool canUseCard = false; // a get-out-of-jail card in hand
    bool wayOut() const { return canPay || canUseCard; }
};

enum class JailAnswer : std::int16_t { PaidFine = 1, UsedCard = 2, Stays = 3 };

// Two typed dice, each 1-6.
struct Dice {
    int die1 = 1;
    int die2 = 1;
};

// A save slot, 0-4; none when the dialog closed without one.
using SlotChoice = std::optional<int>;

} // namespace vk
