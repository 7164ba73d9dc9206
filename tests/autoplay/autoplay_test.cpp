/*
 * Plays whole machine games from fixed seeds and checks them through the referee's list of
 * violations. The tests work from two sides: untouched games must report nothing and give the same
 * result when repeated, while games with a fault slipped in must report that very fault. Faults
 * get in through the afterRoll hook, which playGame calls with the live game and the roll number,
 * so they change state between the rules' own steps. Expected reports are matched as pieces of
 * text, so rewording a referee message means changing the strings here too.
 */
#include "autoplay/autoplay.h"
#include "autoplay/referee.h"

#include "game/board_model.h"
#include "property/building.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vk::autoplay {
namespace {

// The cap of 400 turns keeps a game short; tests that need longer games raise it to 3000 on the
// returned copy.
Settings settingsFor(std::uint64_t seed) {
    Settings settings;
    settings.seed = seed;
    settings.programDir = VARKONDA_GAME_DIR;
    settings.turnCap = 400;
    return settings;
}

// True when at least one violation contains the words. Only the texts are searched, so callers
// check violationCount separately.
bool mentions(const Result& result, const std::string& words) {
    for (const std::string& v : result.violations)
        if (v.find(words) != std::string::npos)
            return true;
    return false;
}

TEST(HalfEven, RoundsExactHalvesToTheEvenNeighbour) {
    struct Case {
        std::int64_t numerator, denominator, expected;
    };
    // 16510/20 is 825.5 and goes up to 826, while 16490/20 is 824.5 and goes down to 824. Negative
    // halves mirror the positive ones, and 9/4 and 11/4 show that anything but an exact half goes
    // to the nearest number.
    for (const Case& c : {Case{5, 2, 2}, Case{7, 2, 4}, Case{-5, 2, -2}, Case{-7, 2, -4}, Case{3, 2, 2},
                          Case{16510, 20, 826}, Case{16490, 20, 824}, Case{16500, 20, 825},
                          Case{-16510, 20, -826}, Case{9, 4, 2}, Case{11, 4, 3}})
        EXPECT_EQ(halfEven(c.numerator, c.denominator), c.expected) << c.numerator << "/" << c.denominator;
}

TEST(MachineGames, FinishWithoutViolationsAndReplayAlike) {
    for (std::uint64_t seed : {3u, 4u, 5u}) {
        const Result first = playGame(settingsFor(seed));
        EXPECT_EQ(first.violationCount, 0) << "seed " << seed << ": "
                                           << (first.violations.empty() ? "" : first.violations.front());
        // Without this, a game that never started would pass as free of violations and equal to
        // its replay.
        EXPECT_GT(first.rolls, 0);
        const Result again = playGame(settingsFor(seed));
        EXPECT_EQ(again.rolls, first.rolls) << "seed " << seed;
        EXPECT_EQ(again.winner, first.winner) << "seed " << seed;
        EXPECT_EQ(again.players, first.players) << "seed " << seed;
    }
}

// The benchmark's baseline: the same games with every file in memory. A
// rule that reached a file past the game's file steps would play another
// game there, or break the referee's books.
TEST(MachineGames, WithEveryFileInMemoryPlayTheSameGames) {
    // Until two games have been saved and loaded: a quarter of the seeds do.
    int savedAndLoaded = 0;
    // Stops at the second game that saved and loaded. If 40 seeds do not bring two, the check
    // after the loop fails.
    for (std::uint64_t seed = 1; seed <= 40 && savedAndLoaded < 2; ++seed) {
        Settings settings = settingsFor(seed);
        settings.turnCap = 3000;
        const Result onDisk = playGame(settings);
        // The same settings object is used again, so the place of the files is the only difference
        // between the two games.
        settings.filesInMemory = true;
        const Result inMemory = playGame(settings);
        EXPECT_EQ(inMemory.violationCount, 0) << "seed " << seed << ": "
                                              << (inMemory.violations.empty() ? "" : inMemory.violations.front());
        EXPECT_EQ(inMemory.rolls, onDisk.rolls) << "seed " << seed;
        EXPECT_EQ(inMemory.turns, onDisk.turns) << "seed " << seed;
        EXPECT_EQ(inMemory.winner, onDisk.winner) << "seed " << seed;
        EXPECT_EQ(inMemory.savedAndLoaded, onDisk.savedAndLoaded) << "seed " << seed;
        // Doubles give a turn more rolls; every turn has one.
        EXPECT_GT(onDisk.turns, 0);
        // The comparison is strict, so each of these games must contain at least one turn with an
        // extra roll.
        EXPECT_LT(onDisk.turns, onDisk.rolls);
        savedAndLoaded += onDisk.savedAndLoaded ? 1 : 0;
    }
    EXPECT_EQ(savedAndLoaded, 2) << "the slot files went untried";
}

TEST(MachineGames, WithComputerSeatsKeepTheRefereesBooksAndEndWhenPlayedToTheEnd) {
    // Five entries for four players: players are numbered from 1, so the first entry belongs to
    // nobody.
    const PerPlayer<Seat> mixes[] = {
        {Seat::Person, Seat::Advanced, Seat::Beginner, Seat::Advanced, Seat::Beginner},
        {Seat::Person, Seat::Person, Seat::Advanced, Seat::Person, Seat::Beginner},
    };
    for (const PerPlayer<Seat>& seats : mixes) {
        for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
            Settings settings = settingsFor(seed);
            settings.players = 4;
            settings.seats = seats;
            settings.turnCap = 3000;
            const Result result = playGame(settings);
            EXPECT_EQ(result.violationCount, 0) << "seed " << seed << ": "
                                                << (result.violations.empty() ? "" : result.violations.front());
            // A game may stop only because one player is left or because the turn cap was reached;
            // any other ending fails.
            EXPECT_TRUE(result.oneLeft || result.capped) << "seed " << seed;
        }
    }
}

// Each fault is slipped in once, behind the rules' back, after the tenth roll.
TEST(Referee, CatchesFaultsBehindTheRulesBack) {
    struct Case {
        const char* name;
        std::function<void(Game&)> fault;
        const char* reported;
    };
    // These faults are applied without asking whether the game suits them, so they rely on the
    // state of seed 7 at the tenth roll. Square 39, for one, must not belong to player 2 or to a
    // complete group by then, or the expected words would not appear.
    const Case cases[] = {
        {"cash from nowhere", [](Game& g) { g.state.playerCash[1] += 1; }, "no rule explains it"},
        {"owner mark without owner", [](Game& g) { g.board.setOwnerMark(39, "2"); }, "is marked"},
        {"houses on a broken group",
         [](Game& g) {
             PropertyTable table = openRunningTable(g, PropertyTable::Mode::ReadWrite);
             PropertyRecord r = table.read(39);
             r.houses = 2;
             table.write(39, r);
         },
         "incomplete group"},
        {"token of a player out of the game", [](Game& g) { g.board.setTokenShown(2, false); },
         "is not shown"},
        {"square off the board", [](Game& g) { g.state.playerPosition[1] = 40; }, "on square 40"},
        {"too many jail turns", [](Game& g) { g.state.jailTurnsLeft[2] = 4; }, "4 jail turns"},
    };
    for (const Case& c : cases) {
        Settings settings = settingsFor(7);
        // The exact comparison makes the fault happen once. A game shorter than ten rolls would
        // get no fault and fail the count below.
        settings.afterRoll = [&c](Game& game, long roll) {
            if (roll == 10)
                c.fault(game);
        };
        const Result result = playGame(settings);
        EXPECT_GT(result.violationCount, 0) << c.name;
        EXPECT_TRUE(mentions(result, c.reported)) << c.name << ": "
                                                  << (result.violations.empty() ? "" : result.violations.front());
    }
}

// What a rule never does, done behind the rules' back once in a machine
// game, at the first roll from the fifth on where the game gives the chance.
// The board's owner marks follow the table, so that only the referee's books
// of what the rules promised can tell.
struct SlippedFault {
    const char* name;
    bool (*slip)(Game&); // false while the game offers no chance for it
    const char* reported;
};

// Changes the first record, counting from 1, that `wanted` accepts, and returns false with nothing
// written when none fits.
bool changeRecord(Game& game, bool (*wanted)(const PropertyRecord&, int), void (*change)(PropertyRecord&, Game&)) {
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    for (int n = 1; n <= TableRecords; ++n) {
        PropertyRecord r = table.read(n);
        if (!wanted(r, n))
            continue;
        change(r, game);
        table.write(n, r);
        // Set from the owner after the change: owner 3 gives "3", owner 0 an empty mark. A stale
        // mark would be reported as a marking fault instead.
        game.board.setOwnerMark(n, r.owner >= 1 && r.owner <= MaxPlayers ? std::to_string(r.owner) : "");
        return true;
    }
    return false;
}

// Another player in the game than `n`, or 0.
int otherPlayer(const Game& game, int n) {
    // The lowest number wins, and 0 can mean "nobody" because players start at 1.
    for (int k = 1; k <= MaxPlayers; ++k)
        if (k != n && game.state.playerInGame[k])
            return k;
    return 0;
}

// Mortgaged squares are left out as well, so a change of owner touches no other book entry.
bool ownedWithoutHouses(const PropertyRecord& r, int) { return r.owner >= 1 && r.houses == 0 && !r.mortgaged; }

const SlippedFault SlippedFaults[] = {
    {"cash moved to another player",
     [](Game& g) {
         const int to = otherPlayer(g, 1);
         if (to == 0 || !g.state.playerInGame[1])
             return false;
         // The sum of all cash stays the same, so only books kept for each player can notice the
         // move.
         g.state.playerCash[1] -= 100;
         g.state.playerCash[to] += 100;
         return true;
     },
     "no rule explains it"},
    {"a square given to another player",
     [](Game& g) {
         // Streets are excluded, so the new owner cannot break up a group that has houses and set
         // off a different report.
         return changeRecord(g, [](const PropertyRecord& r, int n) { return ownedWithoutHouses(r, n) && !isStreet(n); },
                             [](PropertyRecord& r, Game& game) {
                                 const int other = otherPlayer(game, r.owner);
                                 // With nobody else in the game the next number is taken, the last
                                 // player wrapping round to 1, so the owner still changes.
                                 r.owner = static_cast<std::int16_t>(other == 0 ? (r.owner % MaxPlayers) + 1 : other);
                             });
     },
     "has owner"},
    {"a house lost",
     [](Game& g) {
         return changeRecord(g, [](const PropertyRecord& r, int) { return r.houses > 0; },
                             [](PropertyRecord& r, Game&) { r.houses -= 1; });
     },
     "has houses"},
    {"a house added",
     [](Game& g) {
         // Stopping below Hotel keeps the raised count within the valid range, so the value itself
         // gives nothing away.
         return changeRecord(g, [](const PropertyRecord& r, int) { return r.houses > 0 && r.houses < Hotel; },
                             [](PropertyRecord& r, Game&) { r.houses += 1; });
     },
     "has houses"},
    {"a mortgage lifted",
     [](Game& g) {
         return changeRecord(g, [](const PropertyRecord& r, int) { return r.mortgaged; },
                             [](PropertyRecord& r, Game&) { r.mortgaged = false; });
     },
     "has mortgage mark"},
    {"a square returned to the bank",
     [](Game& g) {
         return changeRecord(g, [](const PropertyRecord& r, int n) { return ownedWithoutHouses(r, n) && !isStreet(n); },
                             [](PropertyRecord& r, Game&) { r.owner = 0; });
     },
     "has owner"},
    {"a jail card lost",
     [](Game& g) {
         for (int n = 1; n <= MaxPlayers; ++n)
             if (g.state.jailFreeCards[n] > 0) {
                 g.state.jailFreeCards[n] -= 1;
                 return true;
             }
         return false;
     },
     "get-out-of-jail cards, the rules left"},
    {"a price changed",
     [](Game& g) {
         // Matches whatever the state of the game, so this fault goes in at the first roll it is
         // tried.
         return changeRecord(g, [](const PropertyRecord&, int n) { return n == 39; },
                             [](PropertyRecord& r, Game&) { r.price += 100; });
     },
     "has price"},
    {"a player freed from jail",
     [](Game& g) {
         // Turns must be left, since the expected report is about their number: setting 0 to 0
         // would not show there.
         for (int n = 1; n <= MaxPlayers; ++n)
             if (g.state.playerInJail[n] && g.state.jailTurnsLeft[n] > 0) {
                 g.state.playerInJail[n] = false;
                 g.state.jailTurnsLeft[n] = 0;
                 return true;
             }
         return false;
     },
     "jail turns, the rules left"},
};

// Each fault slipped into games of several seeds: every game that got it
// reports it, by the words of the books it broke.
TEST(Referee, CatchesEverySlippedFault) {
    constexpr int Games = 6;
    for (const SlippedFault& fault : SlippedFaults) {
        int slipped = 0, caught = 0;
        for (std::uint64_t seed = 1; seed <= Games; ++seed) {
            bool done = false;
            Settings settings = settingsFor(seed);
            settings.afterRoll = [&](Game& game, long roll) {
                // Tried again after each roll from the fifth on until a chance comes; `done` then
                // keeps it from happening twice.
                if (!done && roll >= 5)
                    done = fault.slip(game);
            };
            const Result result = playGame(settings);
            // A game that never offered the chance proves nothing either way and is not counted.
            if (!done)
                continue;
            ++slipped;
            // A violation with other words does not count as caught, since it may come from a side
            // effect of the fault.
            const bool found = result.violationCount > 0 && mentions(result, fault.reported);
            caught += found ? 1 : 0;
            EXPECT_TRUE(found) << fault.name << ", seed " << seed << ": "
                               << (result.violations.empty() ? "nothing reported" : result.violations.front());
        }
        // At least 3 of the 6 games must have taken the fault; otherwise a fault that never found
        // its chance would pass unnoticed.
        EXPECT_GE(slipped, Games / 2) << fault.name << " found too few chances";
        std::printf("%-36s slipped into %2d of %d games, caught %2d\n", fault.name, slipped, Games, caught);
    }
}

} // namespace
} // namespace vk::autoplay
