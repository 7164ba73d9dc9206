#pragma once

// How the dice fell, per player and for the whole game: the rolls, the
// doubles and how often each sum came, beside how often fair dice would give
// it, and a plain verdict on whether the spread is believable. Dice typed by
// hand ("Kézi dobás") are counted apart and never judged: nobody chose them
// at random.

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

inline constexpr int LowestSum = 2;
inline constexpr int HighestSum = 12;

struct DiceTally {
    std::array<std::int64_t, HighestSum + 1> sums{}; // index 2-12
    std::int64_t doubles = 0;

    void add(int die1, int die2);
    std::int64_t rolls() const;
    DiceTally& operator+=(const DiceTally& other);
    friend bool operator==(const DiceTally&, const DiceTally&) = default;
};

struct DiceRecord {
    PerPlayer<DiceTally> rolled{}; // by the game's own dice
    PerPlayer<DiceTally> typed{};  // by hand

    void add(int player, int die1, int die2, bool byHand);
    // Every player's together (player 0), or one player's (1-4).
    DiceTally rolledBy(int player) const;
    DiceTally typedBy(int player) const;
    friend bool operator==(const DiceRecord&, const DiceRecord&) = default;
};

// Ways out of 36 that two fair dice give `sum` (0 outside 2-12).
int waysOfSum(int sum);
// n · ways / 36.
double expectedCount(std::int64_t rolls, int sum);

// Too few rolls for any verdict below this.
inline constexpr std::int64_t RollsForVerdict = 30;

struct DiceVerdict {
    enum class Kind { TooFew, Fair, Unlikely };
    Kind kind = Kind::TooFew;
    double chiSquare = 0.0; // over the merged groups of sums
    int degrees = 0;        // groups - 1
    double pValue = 1.0;
    std::string text;       // what the players read
};

// The chi-square test of the sums against fair dice, neighbouring sums merged
// until each group expects at least five rolls.
DiceVerdict judgeDice(const DiceTally& tally);

// The groups judgeDice merges the sums into: each the first and last sum.
std::vector<std::array<int, 2>> mergedSumGroups(std::int64_t rolls);

} // namespace vk
