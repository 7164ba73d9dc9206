#include "autoplay/autoplay.h"
#include "autoplay/referee.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vk::autoplay {
namespace {

Settings settingsFor(std::uint64_t seed) {
    Settings settings;
    settings.seed = seed;
    settings.programDir = VARKONDA_GAME_DIR;
    settings.turnCap = 400;
    return settings;
}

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
        EXPECT_GT(first.rolls, 0);
        const Result again = playGame(settingsFor(seed));
        EXPECT_EQ(again.rolls, first.rolls) << "seed " << seed;
        EXPECT_EQ(again.winner, first.winner) << "seed " << seed;
        EXPECT_EQ(again.players, first.players) << "seed " << seed;
    }
}

// Each fault is slipped in once, behind the rules' back, after the tenth roll.
TEST(Referee, CatchesFaultsBehindTheRulesBack) {
    struct Case {
        const char* name;
        std::function<void(Game&)> fault;
        const char* reported;
    };
    const Case cases[] = {
        {"cash from nowhere", [](Game& g) { g.state.PlayerMoney[1] += 1; }, "no rule explains it"},
        {"owner mark without owner", [](Game& g) { g.board.setOwnerMark(39, "2"); }, "is marked"},
        {"houses on a broken group",
         [](Game& g) {
             PropertyTable table = openRunningTable(g, PropertyTable::Mode::ReadWrite);
             PropertyRecord r = table.read(39);
             r.Houses = 2;
             table.write(39, r);
         },
         "incomplete group"},
        {"token of a player out of the game", [](Game& g) { g.board.setTokenShown(2, false); },
         "is not shown"},
        {"square off the board", [](Game& g) { g.state.PlayerPos[1] = 40; }, "on square 40"},
        {"too many jail turns", [](Game& g) { g.state.JailTurns[2] = 4; }, "4 jail turns"},
    };
    for (const Case& c : cases) {
        Settings settings = settingsFor(7);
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

} // namespace
} // namespace vk::autoplay
