#pragma once

// Whole games played by the machine: set up from the menus' rules, played
// roll after roll through the real turn cycle, the real rules and the real
// property table in a folder of its own, with the referee watching every
// step. One seed gives one game, the same every time.

#include "game/game_state.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vk {
struct Game;
}

namespace vk::autoplay {

struct Settings {
    std::uint64_t seed = 1;
    // Presses of the roll button after which a game is called off.
    int turnCap = 3000;
    // Where the card decks are read from (the game's own folder).
    std::string programDir;
    // Off: no referee, for measuring the game's own speed.
    bool checks = true;
    // The plainest players, for measuring the game rather than its players:
    // they buy, build and pay as the cards offer, and raise cash only in
    // debt; no trade, no mortgage between rolls, no save.
    bool lean = false;
    // Called after every roll with the number of rolls so far; lets a test
    // break a rule behind the game's back and see the referee catch it.
    std::function<void(Game&, long)> afterRoll;
    // When set, the game does not start from the menus: these two files are
    // put into slot 1 of the game's folder and loaded, and the machine plays
    // on from there (no further save or load). A load that refuses the slot
    // ends the game at once, with loadRefused set.
    struct SlotFiles {
        std::string state; // SavePlay0.dat
        std::string table; // SaveTab0.dat
    };
    const SlotFiles* startFromSlot = nullptr;
    // When set, the game is played in this folder, which outlives it, with
    // the autosave on (and the game log riding along): an autosave found
    // there at the start is put back and played on instead of a new game,
    // as the program does after a crash. The game ended, the autosave goes.
    std::string autosaveFolder;
    // Told before an autosave is written (completed false) and once it has
    // been (true), with the player state and the table it holds; and just
    // before the end of the game takes the autosave away.
    std::function<void(const std::string& state, const std::string& table, bool completed)> onAutosave;
    std::function<void()> onAutosaveGone;
    // Who plays each seat: a person (the machine players' policy) or the
    // computer at a strength. A game with a computer seat also saves and
    // loads its seats with the slot.
    PerPlayer<Seat> seats{};
    // The number of players; 0 takes it from the seed.
    int players = 0;
    // Every file in memory (files_in_memory.h) instead of on the disk: the
    // baseline of the headless figures, the same games without a system call.
    bool filesInMemory = false;
};

struct Result {
    std::uint64_t seed = 0;
    int players = 0;
    bool savedAndLoaded = false;
    bool loadRefused = false; // the slot of Settings::startFromSlot
    bool restored = false;    // went on from the autosave of Settings::autosaveFolder
    long rolls = 0;        // presses of the roll button
    // Processor time from the first press to the end: the game's set-up (a
    // fresh folder, the new table written to the disk, the decks) is not a roll.
    double playCpuSeconds = 0;
    long turns = 0;        // turns passed from one player to the next
    bool oneLeft = false;  // ended with exactly one player in the game
    bool capped = false;   // reached the turn cap
    int winner = 0;
    int violationCount = 0;
    std::vector<std::string> violations; // the first few
    std::vector<std::string> lastSteps;  // what happened just before the first violation
};

// What stops the autosave in `folder` from being played on, as the program
// would put it back at its start: the restore refused, or a game that no
// longer writes the same record; empty when it is fine or there is none.
std::string autosaveRefusal(const std::string& folder, const std::string& programDir);

// The number of players and whether the game is saved and loaded follow
// from the seed.
Result playGame(const Settings& settings);

} // namespace vk::autoplay
