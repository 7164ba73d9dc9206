#pragma once

// The two card decks: what each card does, the draw the card window makes as
// it opens, and the card routines that turn the drawn card into the four card
// variables. The turn cycle applies the variables after the routine returns;
// a card's effect is tied to its number, never to the text on it.

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <functional>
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
    Stay,      // CardGoto -1
    ToStart,   // CardGoto 0: GoToStart
    ToSquare,  // CardGoto = the rule's square, walked forward to
    BackThree, // CardGoto = the current square - 3, walked forward round the board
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
    std::int32_t CardMoney = 0;
    std::int16_t CardGoto = -1;
    std::int16_t CardEachPlayer = 0;
    std::int16_t CardJailFree = 0;
    friend bool operator==(const CardVariables&, const CardVariables&) = default;
};

// The card variables of a rule for a player on `square`, in a game chosen for
// `playerCount` players, who owns `houses` houses (hotels counted as five).
CardVariables cardVariables(const CardRule& rule, int playerCount, int square, std::int64_t houses);

// The houses on the current player's property in the running table, a hotel
// counting as five. A missing table holds none.
std::int64_t repairCount(const Game& game);

// What the card window shows.
struct CardFace {
    std::string title;
    std::string text;
};

// The card window's opening: the deck named by CardFile ("Lucky.txt" exactly
// is the Szerencse deck, anything else the Meglepetés deck) is read from the
// program's folder and a card 1-15 drawn into LuckyIndex or SurpriseIndex.
// With the deck file missing nothing is drawn, the index keeps its value and
// the text says which file is missing.
CardFace drawFromDeck(Game& game);

// The card routines. Each plays the card sound (when sound is on), lets
// showCard open the card window modally and, when it has returned, sets the
// four card variables from the card drawn; the deck index is cleared first,
// so a missing deck gives card 0.
void lucky_rutin(Game& game, const std::function<void()>& showCard);
void Surprise_rutin(Game& game, const std::function<void()>& showCard);

// Movement code 0: the current token to its START spot, square 0, 2000 Ft,
// and the money labels shown afresh.
void GoToStart(Game& game);

} // namespace vk
