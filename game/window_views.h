#pragma once

// What the turn cycle hands a window and what the window hands back: plain
// values, worked out by the rules before the window opens and applied by them
// after it has closed, so no window needs a rule of its own.

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// A computer's offer to a person, who answers yes or no: each line as the
// window shows it.
struct TradeOfferView {
    std::string to;        // "Anna, Gép Cili ajánlata:"
    std::string deal;      // "Megvenné tőled: Török udvar" / "Eladná neked: ..."
    std::string price;     // "Ár: 1 050,-Ft"
    std::string cashAfter; // "Pénzed utána: 16 050,-Ft"
};

// One player's standing in the information window, as its labels show it.
struct PlayerInfoRows {
    int player = 0;
    std::string name;
    std::string number;
    std::string cash;
    std::string totalWealth; // cash and the value of every holding
    std::string property;
    std::string jailCards;
    std::string position;
    std::string jailCount;
};

// The table editor: one row per record of the master table, record 1 first.
struct TableEditorView {
    std::vector<std::string> rows;
};

// A save slot, 0-4; none when the dialog closed without one.
using SlotChoice = std::optional<int>;

// One of the five slots of the save and load dialogs.
struct SaveSlotLine {
    std::string name;    // as saved, trimmed
    std::string savedAt; // "2000.05.05 - 10:05:20"
    bool used = false;
};

// What the save and load dialogs list.
struct SaveSlotsView {
    // Why the slots cannot be shown (the index cannot be read, a save is
    // unfinished), shown in their place; empty when they can.
    std::string problem;
    std::array<SaveSlotLine, 5> slots{};
    // The slot the running game was loaded from: the one used slot a save
    // may go into, chosen when the save dialog opens.
    SlotChoice loaded;
};

// The save dialog's answer: the slot and the name as typed.
struct SaveChoice {
    int slot = 0;
    std::string name;
};

// The load dialog's answer. "Mégsem" (cancelled) also makes the running game
// no longer the loaded slot's, so a save no longer offers that slot.
struct LoadChoice {
    SlotChoice slot;
    bool cancelled = false;
};

} // namespace vk
