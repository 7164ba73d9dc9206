#pragma once

// What each player did over a game, for the statistics at its end: rent paid
// and received (and where it came from), purchases, houses built, cards
// drawn, time in jail, and everybody's cash and total wealth as each round
// closed. Kept by the game log from the events it hears, and saved with it.

#include "game/game_state.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

struct PlayerStatistics {
    std::int64_t rentPaid = 0;
    std::int64_t rentReceived = 0;
    std::array<std::int64_t, SquareCount> rentBySquare{}; // received, by the square that earned it
    int purchases = 0;                                    // squares bought from the bank
    std::int64_t purchaseSpending = 0;
    int housesBuilt = 0; // a hotel counts as one more building step
    int cardsDrawn = 0;
    int jailTurns = 0; // turns sat out
    int timesJailed = 0;
    friend bool operator==(const PlayerStatistics&, const PlayerStatistics&) = default;
};

// Everybody's standing as a round closed; round 0 is the start of the game.
struct RoundStanding {
    int round = 0;
    PerPlayer<std::int64_t> cash{};
    PerPlayer<std::int64_t> wealth{}; // cash and the value of every holding
    friend bool operator==(const RoundStanding&, const RoundStanding&) = default;
};

// The oldest standings go past this many; a chart of more says no more.
inline constexpr std::size_t MaxStandings = 20000;

struct GameStatistics {
    int players = 0; // in the game when it started
    PerPlayer<PlayerStatistics> player{};
    std::vector<RoundStanding> standings;

    // A later standing of the same round (the game's end) replaces it.
    void addStanding(const RoundStanding& standing);
    friend bool operator==(const GameStatistics&, const GameStatistics&) = default;
};

// The square that earned the player most rent, nothing while none earned
// any; of two that earned the same, the first on the board.
std::optional<int> bestEarningSquare(const PlayerStatistics& stats);

// What the statistics window shows of one player, every figure as text.
struct PlayerStatisticsRow {
    int player = 0;
    std::string name;
    std::string rentPaid;
    std::string rentReceived;
    std::string bestSquare; // "Török udvar (1 200,-Ft)" or "–"
    std::string purchases;  // "3 (1 800,-Ft)"
    std::string housesBuilt;
    std::string cardsDrawn;
    std::string jail; // "2 alkalommal, 4 kör"
    friend bool operator==(const PlayerStatisticsRow&, const PlayerStatisticsRow&) = default;
};

struct StatisticsView {
    std::vector<PlayerStatisticsRow> rows; // the game's players, in order
    std::vector<RoundStanding> standings;
};

// Names as the board shows them; a player without one is "n. játékos".
StatisticsView statisticsView(const GameStatistics& stats, const PerPlayer<std::string>& names);

} // namespace vk
