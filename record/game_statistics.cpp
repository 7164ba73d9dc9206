/*
 * Keeps the list of round standings and turns a game's totals into text for display. The game log
 * fills GameStatistics while it listens; statisticsView() only reads it, and formats money and
 * squares with the log's own functions, so both show them alike.
 */
#include "record/game_statistics.h"

#include "record/game_log.h"
#include "text/text.h"

namespace vk {

void GameStatistics::addStanding(const RoundStanding& standing) {
    // Only the last entry is compared, so rounds have to be added in rising order.
    if (!standings.empty() && standings.back().round == standing.round) {
        standings.back() = standing;
        return;
    }
    standings.push_back(standing);
    // At 20001 entries the oldest 2000 go at once and 18001 stay, so the list is not shifted at
    // every round.
    if (standings.size() > MaxStandings)
        standings.erase(standings.begin(), standings.begin() + static_cast<std::ptrdiff_t>(MaxStandings / 10));
}

std::optional<int> bestEarningSquare(const PlayerStatistics& stats) {
    std::optional<int> best;
    for (int q = 0; q < SquareCount; ++q) {
        const std::int64_t earned = stats.rentBySquare[static_cast<std::size_t>(q)];
        // It takes strictly more to overtake, so squares 3 and 8 with 500 each give 3. A square
        // that earned nothing is passed over.
        if (earned > 0 && (!best || earned > stats.rentBySquare[static_cast<std::size_t>(*best)]))
            best = q;
    }
    return best;
}

StatisticsView statisticsView(const GameStatistics& stats, const PerPlayer<std::string>& names) {
    StatisticsView view;
    for (int n = 1; n <= stats.players && n <= MaxPlayers; ++n) {
        const PlayerStatistics& p = stats.player[static_cast<std::size_t>(n)];
        PlayerStatisticsRow row;
        row.player = n;
        row.name = trimmed(names[static_cast<std::size_t>(n)]);
        if (row.name.empty())
            row.name = std::to_string(n) + ". játékos";
        row.rentPaid = logMoney(p.rentPaid);
        row.rentReceived = logMoney(p.rentReceived);
        const std::optional<int> best = bestEarningSquare(p);
        row.bestSquare = best ? logSquareName(*best) + " (" + logMoney(p.rentBySquare[static_cast<std::size_t>(*best)]) + ")"
                              : std::string("–");
        row.purchases = std::to_string(p.purchases) + " (" + logMoney(p.purchaseSpending) + ")";
        row.housesBuilt = std::to_string(p.housesBuilt);
        row.cardsDrawn = std::to_string(p.cardsDrawn);
        row.jail = p.timesJailed == 0 && p.jailTurns == 0
                       ? std::string("–")
                       : std::to_string(p.timesJailed) + " alkalommal, " + std::to_string(p.jailTurns) + " kör";
        view.rows.push_back(std::move(row));
    }
    view.standings = stats.standings;
    return view;
}

} // namespace vk
