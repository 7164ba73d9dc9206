#pragma once

// The game log: every event the rules tell (game/events.h), as one Hungarian
// line with the round and the player, and the dice record kept beside it.
// Beyond the game's own rules: it only listens, so the game plays the same
// whether anyone reads the log or not.
//
// The texts avoid suffixes that would have to follow the vowels of a name a
// player typed or of a square's name ("Anna fizet 140,-Ft bérleti díjat –
// kap: Béla"), so every line is correct Hungarian whatever the names are.

#include "game/events.h"
#include "game/game.h"
#include "record/dice_record.h"
#include "record/game_statistics.h"

#include <functional>
#include <string>
#include <vector>

namespace vk {

struct LogLine {
    int round = 0;  // 1 from the start of a game, up by one when the turn comes round
    int player = 0; // whose line (1-4), 0 for the game's own
    std::string text;
    friend bool operator==(const LogLine&, const LogLine&) = default;
};

// "12. kör – Anna dob: 3 + 4 = 7".
std::string fullLine(const LogLine& line);
// Money and squares as every line of the log names them: "1 200,-Ft",
// "Török udvar".
std::string logMoney(std::int64_t amount);
std::string logSquareName(int square);

// Everything the log keeps, and what a saved slot keeps of it.
struct LogBook {
    int round = 0;
    std::vector<LogLine> lines;
    DiceRecord dice;
    GameStatistics statistics;
    friend bool operator==(const LogBook&, const LogBook&) = default;
};

// The oldest lines go past this; the dice record keeps every roll.
inline constexpr std::size_t MaxLogLines = 50000;

class GameLog : public SlotCompanion {
public:
    // Names are read from `state` as each event is told (as the board shows
    // them); the log listens from now until it goes.
    GameLog(GameEvents& events, const GameState& state);
    ~GameLog() override;
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    const LogBook& book() const { return m_book; }
    // Up by one whenever lines were taken away or replaced (a new game, a
    // load, the oldest lines gone); otherwise lines are only ever added.
    unsigned generation() const { return m_generation; }
    // Called after every change of the book (a window that shows it).
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }
    // What a player's holdings are worth now, for the wealth in the
    // statistics; without it wealth is cash alone.
    void setHoldingsValue(std::function<std::int64_t(int player)> value) { m_holdingsValue = std::move(value); }

    // The slot's log file, written with the slot and read back by its load.
    std::string_view filePrefix() const override { return "SaveLog"; }
    std::string slotBytes() const override;
    void slotLoaded(const std::optional<std::string>& bytes) override;

private:
    void hear(const GameEvent& event);
    void add(int player, std::string text);
    void flushCardWalk();
    void count(const GameEvent& event);
    void closeRound(int round);
    std::string name(int player) const;

    GameEvents& m_events;
    const GameState& m_state;
    GameEvents::ListenerId m_id = 0;
    LogBook m_book;
    unsigned m_generation = 0;
    std::function<void()> m_changed;
    std::function<std::int64_t(int)> m_holdingsValue;
    // A card's walk is told step by step; the log says where it ended.
    int m_walkPlayer = 0;
    int m_walkTo = -1;
};

} // namespace vk
