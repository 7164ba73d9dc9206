#pragma once

// The two card decks: what each card does, the draw, and the four card
// variables a drawn card gives. The turn cycle draws, shows the card through
// the Windows seam and applies the drawn card's variables; a card's effect is tied to its
// number, never to the text on it.

#include "game/window_views.h"

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace vk {

struct Game;

// How a card's money follows from its amount.
enum class CardAmount {
    Fixed,          // the amount itself
    PerOtherPlayer, // the amount for each other player chosen for the game, bankrupt or not
    PerHouse,       // the amount for each house on the player's own property, a hotel as five
    PassingStart,   // the amount when the walk to the target passes START, else nothing
};

enum class CardMove {
    Stay,      // goTo -1
    ToStart,   // goTo 0: goToStart
    ToSquare,  // goTo = the rule's square, walked forward to
    BackThree, // goTo = the current square - 3, walked forward round the board
};

struct CardRule {
    CardAmount amountKind;
    std::int32_t amount;
    CardMove move;
    std::int16_t square;     // the target of ToSquare and PassingStart
    std::int16_t eachPlayer; // added to the cash of every other player
    std::int16_t jailFree;   // above 0: a get-out-of-jail card
    // What the card does, shown when the deck file lacks the card's line.
    const char* effect;
};

// Index = card number, 0-15. Card 0 applies only when the deck file is
// missing and is never drawn.
extern const std::array<CardRule, 16> LuckCards;
extern const std::array<CardRule, 16> SurpriseCards;
const std::array<CardRule, 16>& cardRules(Deck deck);

struct CardVariables {
    std::int32_t money = 0;
    std::int16_t goTo = -1;
    std::int16_t eachPlayer = 0;
    std::int16_t jailFree = 0;
    friend bool operator==(const CardVariables&, const CardVariables&) = default;
};

// The card variables of a rule for a player on `square`, in a game chosen for
// `playerCount` players, who owns `houses` houses (hotels counted as five).
CardVariables cardVariables(const CardRule& rule, int playerCount, int square, std::int64_t houses);

// The houses on the current player's property in the running table, a hotel
// counting as five. A missing table holds none.
std::int64_t repairCount(const Game& game);

// A drawn card: what the card window shows and what the card then does,
// worked out from where it was drawn.
struct DrawnCard {
    CardFace face;
    CardVariables effect;
};

// Reads the deck file of `deck` from the program's folder and draws a card
// 1-15 through game.random. With the deck file missing nothing is drawn: the
// card is 0 and the text says which file is missing.
DrawnCard drawCard(Game& game, Deck deck);

// The card variables of card `card` of `deck` for the current player on the
// square he stands on. A number outside the deck gives none at all; the table
// is read only for a card that charges by the house.
CardVariables cardVariablesOf(const Game& game, Deck deck, int card);

// Movement code 0: the current token to its START spot, square 0, 2000 Ft,
// and the money labels shown afresh.
void goToStart(Game& game);

} // namespace vk
