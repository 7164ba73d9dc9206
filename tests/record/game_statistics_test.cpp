/*
 * Plays scripted games as events and checks the statistics that the log gathers from them. The
 * events tell what happened but move no money, so the fixture's pay and holdings change the
 * players' means beside them. Counters such as rent grow as the events come, whereas standings are
 * taken at the start, at the close of a round and at the end. The later ones read cash and
 * holdings as they are then, so money has to be moved before the event that closes the round.
 */
#include "record/game_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk {
namespace {

// Three players; each one's holdings are worth what the test says they are.
struct StatisticsFixture {
    GameState state;
    GameEvents events;
    GameLog log{events, state};
    PerPlayer<std::int64_t> holdings{};

    StatisticsFixture() {
        state.playerCount = 3;
        // Seat 3 is in play but has no name, which makes its row in the view read 3. játékos.
        state.playerName = {"", "Anna", "Béla   ", "", ""};
        state.playerInGame = {false, true, true, true, false};
        log.setHoldingsValue([this](int n) { return holdings[static_cast<std::size_t>(n)]; });
        // The opening standing takes its cash from this event, as state.playerCash is filled in
        // after it. The holdings callback is already set by now, because wealth is cash plus
        // holdings.
        events.emit(GameStarted{3, {"", "Anna", "Béla", "", ""}, {0, 15000, 15000, 15000, 15000}});
        state.playerCash = {0, 15000, 15000, 15000, 0};
    }
    void pay(int player, std::int64_t amount) { state.playerCash[static_cast<std::size_t>(player)] += static_cast<std::int32_t>(amount); }
};

// A short game: two rounds, then Béla goes bankrupt and Anna wins.
TEST(GameStatistics, CountWhatEachPlayerDidInAScriptedGame) {
    StatisticsFixture f;
    auto& e = f.events;
    // round 1
    e.emit(SquareBought{1, 39, 4000});
    f.pay(1, -4000);
    f.holdings[1] = 4000;
    e.emit(TurnPassed{1, 2});
    e.emit(RentPaid{2, 1, 39, 500});
    f.pay(2, -500);
    f.pay(1, 500);
    e.emit(CardDrawn{2, Deck::Luck, 3, "x", ""});
    e.emit(JailEntered{2, JailReason::Card, 3});
    e.emit(TurnPassed{2, 3});
    e.emit(SquareBought{3, 5, 2000});
    f.pay(3, -2000);
    f.holdings[3] = 2000;
    // Passing from seat 3 back to 1 closes round 1. Anna has 15000 - 4000 + 500 = 11500 by now,
    // and with her square worth 4000 a wealth of 15500.
    e.emit(TurnPassed{3, 1});
    // round 2
    e.emit(HouseBuilt{1, 39, 1, 2000});
    e.emit(HouseBuilt{1, 39, 2, 2000});
    f.pay(1, -4000);
    f.holdings[1] = 8000;
    e.emit(TurnPassed{1, 2});
    e.emit(JailTurnSatOut{2, 2});
    e.emit(TurnPassed{2, 3});
    // Square 39 has now earned Anna 500 + 1500 = 2000 against 1500 from square 37, so it is her
    // best; together they make the 3500 she received.
    e.emit(RentPaid{3, 1, 39, 1500});
    e.emit(RentPaid{3, 1, 37, 1500});
    e.emit(RentPaid{2, 3, 5, 250});
    f.pay(3, -3000 + 250);
    f.pay(1, 3000);
    f.pay(2, -250);
    e.emit(TurnPassed{3, 1});
    e.emit(WentBankrupt{2, -5});
    // Round 3 is open when the game ends, so this adds a standing for it, with the figures of
    // round 2 because no money moved since.
    e.emit(GameEnded{1});

    // The purchase total leaves building out: Anna's two houses cost another 4000, yet her row
    // says 1 (4 000,-Ft) and counts the houses apart as 2. Béla's one jail turn sat out is one
    // round, although the event itself carries a 2.
    const StatisticsView view = statisticsView(f.log.book().statistics, f.state.playerName);
    // Square names as the board's own list gives them.
    const std::vector<PlayerStatisticsRow> want{
        {1, "Anna", "0,-Ft", "3 500,-Ft", logSquareName(39) + " (2 000,-Ft)", "1 (4 000,-Ft)", "2", "0", "–"},
        {2, "Béla", "750,-Ft", "0,-Ft", "–", "0 (0,-Ft)", "0", "1", "1 alkalommal, 1 kör"},
        {3, "3. játékos", "3 000,-Ft", "250,-Ft", logSquareName(5) + " (250,-Ft)", "1 (2 000,-Ft)", "0", "0", "–"},
    };
    ASSERT_EQ(view.rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(view.rows[i], want[i]) << "player " << i + 1;

    // The start, the two rounds, and the end in the third round.
    ASSERT_EQ(view.standings.size(), 4u);
    const struct {
        int round;
        std::array<std::int64_t, 3> cash;
        std::array<std::int64_t, 3> wealth;
    } standings[] = {
        {0, {15000, 15000, 15000}, {15000, 15000, 15000}},
        {1, {11500, 14500, 13000}, {15500, 14500, 15000}},
        {2, {10500, 14250, 10250}, {18500, 14250, 12250}},
        {3, {10500, 14250, 10250}, {18500, 14250, 12250}},
    };
    for (std::size_t i = 0; i < std::size(standings); ++i) {
        const RoundStanding& got = view.standings[i];
        EXPECT_EQ(got.round, standings[i].round);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(got.cash[static_cast<std::size_t>(n)], standings[i].cash[static_cast<std::size_t>(n - 1)])
                << "round " << got.round << " player " << n;
            EXPECT_EQ(got.wealth[static_cast<std::size_t>(n)], standings[i].wealth[static_cast<std::size_t>(n - 1)])
                << "round " << got.round << " player " << n;
        }
    }
}

TEST(GameStatistics, TheBestSquareIsTheOneThatEarnedMostTheFirstOnATie) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::int64_t>> rents;
        std::optional<int> best;
    } cases[] = {
        {"nothing earned", {}, std::nullopt},
        {"one square", {{6, 100}}, 6},
        {"the larger sum of two", {{6, 100}, {8, 60}, {8, 60}}, 8},
        {"a tie goes to the first on the board", {{9, 100}, {6, 100}}, 6},
    };
    for (const auto& c : cases) {
        PlayerStatistics p;
        for (const auto& [square, amount] : c.rents)
            p.rentBySquare[static_cast<std::size_t>(square)] += amount;
        // Rents on one square add up, so 60 + 60 on square 8 beats 100 on square 6. In the tie
        // square 9 earned first, yet 6 is expected: the order on the board decides, not that of
        // the payments.
        EXPECT_EQ(bestEarningSquare(p), c.best) << c.what;
    }
}

TEST(GameStatistics, ANewGameStartsThemAfreshAndTheEndOfARoundIsKeptOnce) {
    StatisticsFixture f;
    f.events.emit(RentPaid{2, 1, 39, 500});
    f.events.emit(TurnPassed{3, 1});
    f.events.emit(GameEnded{1}); // in round 2, which no turn has closed
    // Round 2 already has its standing, so a second end adds none: the opening, round 1 and round
    // 2 make 3.
    f.events.emit(GameEnded{1});
    EXPECT_EQ(f.log.book().statistics.standings.size(), 3u);

    f.events.emit(GameStarted{2, {"", "Cili", "Dani", "", ""}, {0, 9000, 8000, 0, 0}});
    const GameStatistics& fresh = f.log.book().statistics;
    EXPECT_EQ(fresh.players, 2);
    EXPECT_EQ(fresh.player[1], PlayerStatistics{});
    ASSERT_EQ(fresh.standings.size(), 1u);
    EXPECT_EQ(fresh.standings[0].wealth[2], 8000);
}

} // namespace
} // namespace vk
