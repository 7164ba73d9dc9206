#include "autoplay/autoplay.h"

#include "autoplay/files_in_memory.h"
#include "autoplay/machine_players.h"
#include "autoplay/referee.h"
#include "computer/seats.h"
#include "computer/trade_offers.h"
#include "engine/clock_random.h"
#include "engine/new_game.h"
#include "engine/turn_cycle.h"
#include "finance/game_end.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"
#include "record/game_log.h"
#include "saves/autosave.h"
#include "saves/saved_games.h"
#include "text/money.h"

#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace vk::autoplay {

namespace {

class Silence : public Sounds {
public:
    void play(Cue) override {}
};

// Timers that only remember: the driver runs the ticks itself.
class PlainTimers : public Timers {
public:
    void setEnabled(TimerId id, bool on) override { m_enabled[index(id)] = on; }
    bool enabled(TimerId id) const override { return m_enabled[index(id)]; }
    void setInterval(TimerId id, int ms) override { m_interval[index(id)] = ms; }
    int interval(TimerId id) const override { return m_interval[index(id)]; }

private:
    static int index(TimerId id) { return static_cast<int>(id); }
    bool m_enabled[3] = {false, false, true};
    int m_interval[3] = {100, 500, 200};
};

// A folder of the game's own under the system's temporary folder.
class WorkFolder {
public:
    explicit WorkFolder(bool wanted) {
        if (!wanted)
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "varkonda-play-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

std::string trimmedRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// What a save keeps and a load must give back.
struct Moment {
    GameState state;
    std::array<TokenPlace, MaxPlayers + 1> places{};
    std::array<bool, MaxPlayers + 1> shown{};
    std::array<WealthLine, MaxPlayers + 1> wealth{};
    std::array<std::string, SquareCount> marks{};
    std::array<std::string, 2> turnCaptions{};
    std::string nameCaption, cashCaption, squareCaption;
    std::vector<PropertyRecord> table;
    Referee::Books books;
};

Moment momentOf(const Game& game, const Referee& referee) {
    Moment m;
    m.state = game.state;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const auto i = static_cast<std::size_t>(n);
        m.places[i] = game.board.tokenPlace(n);
        m.shown[i] = game.board.tokenShown(n);
        m.wealth[i] = game.board.wealthLine(n);
    }
    for (int n = 1; n < SquareCount; ++n)
        m.marks[static_cast<std::size_t>(n)] = game.board.ownerMark(n);
    m.turnCaptions = {game.board.turnCaption(0), game.board.turnCaption(1)};
    m.nameCaption = game.board.nameCaption();
    m.cashCaption = game.board.cashCaption();
    m.squareCaption = game.board.squareCaption();
    const PropertyTable table = openRunningTable(game);
    for (int n = 1; n <= table.recordCount(); ++n)
        m.table.push_back(table.read(n));
    m.books = referee.books();
    return m;
}

// Every difference between the moment saved and the one loaded.
void compareMoments(const Moment& saved, const Moment& loaded, Referee& referee) {
    auto differs = [&](bool same, const std::string& what) {
        if (!same)
            referee.violation("the load gave back another " + what + " than was saved");
    };
    const GameState& a = saved.state;
    const GameState& b = loaded.state;
    differs(a.currentPlayer == b.currentPlayer, "current player");
    differs(a.playerCount == b.playerCount, "player count");
    differs(a.doublesRolled == b.doublesRolled && a.doublesCount == b.doublesCount, "doubles");
    differs(a.playerPosition == b.playerPosition, "squares");
    differs(a.playerCash == b.playerCash, "cash");
    // A name comes back in its 30-character field, blanks and all, as the
    // game has always loaded it; every reader trims it.
    for (int n = 1; n <= MaxPlayers; ++n)
        differs(trimmedRight(a.playerName[n]) == trimmedRight(b.playerName[n]), "name");
    differs(a.playerInGame == b.playerInGame, "players in the game");
    differs(a.playerInJail == b.playerInJail && a.jailTurnsLeft == b.jailTurnsLeft, "jail");
    differs(a.jailFreeCards == b.jailFreeCards && a.timesJailed == b.timesJailed, "jail cards or count");
    differs(a.seats == b.seats, "seats");
    differs(saved.places == loaded.places, "token places");
    differs(saved.shown == loaded.shown, "shown tokens");
    for (int n = 1; n <= a.playerCount && n <= MaxPlayers; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const WealthLine& w = saved.wealth[i];
        const WealthLine& l = loaded.wealth[i];
        // The money labels are not saved: a load writes them from the cash.
        differs(w.shown == l.shown && w.name == l.name && l.money == formatMoney(b.playerCash[n]),
                "wealth line " + std::to_string(n) + " (" + (l.shown ? "shown '" : "hidden '") + l.name
                    + "' '" + l.money + "' for " + (w.shown ? "shown '" : "hidden '") + w.name + "' '"
                    + w.money + "')");
    }
    differs(saved.marks == loaded.marks, "owner marks");
    differs(saved.turnCaptions == loaded.turnCaptions, "turn captions");
    differs(trimmedRight(saved.nameCaption) == trimmedRight(loaded.nameCaption), "name caption ('" + loaded.nameCaption + "' for '"
                                                         + saved.nameCaption + "')");
    differs(saved.cashCaption == loaded.cashCaption, "cash caption ('" + loaded.cashCaption + "' for '"
                                                         + saved.cashCaption + "')");
    differs(saved.squareCaption == loaded.squareCaption, "square caption ('" + loaded.squareCaption
                                                             + "' for '" + saved.squareCaption + "')");
    differs(saved.table == loaded.table, "property table");
}

bool gameOver(const Game& game, const MachinePlayers& players) {
    return players.gameEnded() && !game.board.rollEnabled();
}

std::string describe(const GameState& s, long roll) {
    std::string text = "roll " + std::to_string(roll) + ": player " + std::to_string(s.currentPlayer);
    for (int n = 1; n <= s.playerCount && n <= MaxPlayers; ++n)
        text += " | " + std::to_string(n) + ": sq " + std::to_string(s.playerPosition[n]) + ", "
                + std::to_string(s.playerCash[n]) + " Ft" + (s.playerInGame[n] ? "" : ", out")
                + (s.playerInJail[n] ? ", jail " + std::to_string(s.jailTurnsLeft[n]) : "");
    return text;
}

} // namespace

std::string autosaveRefusal(const std::string& folder, const std::string& programDir) {
    GameState state;
    BoardModel board(state);
    Referee referee(false);
    MachinePlayers players(referee, 1);
    Silence sounds;
    SeededRandom dice(1);
    PlainTimers timers;
    Game game{state, board, players, players, sounds, dice, timers, Paths{programDir, folder}};
    board.follow(game.events);
    referee.attach(game);
    players.attach(game);
    if (!autosavePresent(*game.files, folder))
        return {};
    const FileRead kept = game.files->read(game.paths.work(AutosaveStateFile));
    if (restoreAutosave(game, *game.files) != SaveProblem::None)
        return "the autosave was refused";
    const SavedGameBytes again = encodeSavedGame(savedGameOf(game));
    if (std::string(reinterpret_cast<const char*>(again.data()), again.size()) != kept.bytes)
        return "the restored game is not the one autosaved";
    return {};
}

Result playGame(const Settings& settings) {
    Result result;
    result.seed = settings.seed;

    // The plan of the game comes from the seed and from nothing else.
    SeededRandom plan(settings.seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
    result.players = 2 + static_cast<int>(plan.next() * 3);
    if (settings.players >= 2 && settings.players <= MaxPlayers)
        result.players = settings.players;
    result.savedAndLoaded = plan.next() < 0.25 && !settings.lean;
    const long saveAt = 5 + static_cast<long>(plan.next() * 150);
    const long loadAt = saveAt + static_cast<long>(plan.next() * 25);
    const int slot = static_cast<int>(plan.next() * SlotCount);

    WorkFolder work(settings.autosaveFolder.empty());
    const std::string folder = settings.autosaveFolder.empty() ? work.path() : settings.autosaveFolder;
    if (folder.empty()) {
        result.violationCount = 1;
        result.violations.push_back("no temporary folder for the game");
        return result;
    }
    GameState state;
    BoardModel board(state);
    Referee referee(settings.checks);
    MachinePlayers players(referee, settings.seed);
    Silence sounds;
    SeededRandom dice(settings.seed);
    PlainTimers timers;
    Game game{state, board, players, players, sounds, dice, timers, Paths{settings.programDir, folder}};
    FilesInMemory filesInMemory;
    if (settings.filesInMemory)
        game.files = &filesInMemory;
    // The board first, so the referee finds the marks moved when it hears a sale.
    board.follow(game.events);
    referee.attach(game);
    players.attach(game);
    TurnCycle turn(game);
    game.events.subscribe([&result](const GameEvent& e) {
        if (std::holds_alternative<TurnPassed>(e))
            ++result.turns;
    });
    computer::SeatsFile seatsFile(state);
    game.slotCompanions.push_back(&seatsFile);
    computer::TradeOffers offers(game);
    std::optional<GameLog> log;
    std::optional<Autosave> autosave;
    if (!settings.autosaveFolder.empty()) {
        if (settings.onAutosaveGone)
            game.events.subscribe([&settings](const GameEvent& e) {
                if (std::holds_alternative<GameEnded>(e) || std::holds_alternative<GameCleared>(e))
                    settings.onAutosaveGone();
            });
        log.emplace(game.events, state);
        game.slotCompanions.push_back(&*log);
        autosave.emplace(game);
        if (settings.onAutosave) {
            autosave->beforeWrite = [&settings](const Autosave::Written& w) {
                settings.onAutosave(w.state, w.table, false);
            };
            autosave->afterWrite = [&settings](const Autosave::Written& w) {
                settings.onAutosave(w.state, w.table, true);
            };
        }
        turn.setOnSettled([&autosave] { autosave->settled(); });
    }

    // Set up as at the board: the program starts, "Új játék", the player
    // menu, the number of players and the names.
    static const std::array<std::string, 4> Names{"Anna", " Béla ", "Cili néni", "Ödön"};
    bool resume = false;
    if (autosave) {
        startProgram(game);
        resume = autosavePresent(*game.files, folder);
    }
    if (resume) {
        // The program started again after it was killed: the game goes on.
        result.savedAndLoaded = false;
        result.restored = true;
        if (restoreAutosave(game, *game.files) != SaveProblem::None) {
            referee.violation("the autosave could not be restored");
            result.violationCount = referee.violationCount();
            result.violations = referee.violations();
            return result;
        }
        result.players = state.playerCount;
    } else if (const Settings::SlotFiles* slotFiles = settings.startFromSlot) {
        // Or the board at start, and F4 on a slot whose files came from
        // anywhere.
        result.savedAndLoaded = false;
        const std::filesystem::path slotFolder(folder);
        std::ofstream(slotFolder / stateFileName(0), std::ios::binary) << slotFiles->state;
        std::ofstream(slotFolder / tableCopyName(0), std::ios::binary) << slotFiles->table;
        if (!autosave)
            startProgram(game);
        if (loadSlot(game, 0, *game.files) != SaveProblem::None) {
            result.loadRefused = true;
            return result;
        }
        result.players = state.playerCount;
        state.seats = settings.seats;
    } else {
        if (!autosave)
            startProgram(game);
        newGame(game);
        resetGame(game);
        choosePlayerCount(game, result.players);
        std::array<std::string, 4> names{};
        for (int n = 0; n < result.players; ++n)
            names[static_cast<std::size_t>(n)] = Names[static_cast<std::size_t>(n)];
        state.seats = settings.seats;
        if (!startGame(game, names))
            referee.violation("the game could not be set up");
    }
    referee.openBooks();
    referee.checkBoard(settings.startFromSlot || result.restored ? "load" : "set-up", false);

    std::deque<std::string> recent; // the last few steps, for a report
    auto note = [&](std::string step) {
        if (!settings.checks || referee.violationCount() > 0)
            return;
        if (recent.size() == 12)
            recent.pop_front();
        recent.push_back(std::move(step));
    };
    auto keepSteps = [&] {
        if (result.lastSteps.empty() && referee.violationCount() > 0)
            result.lastSteps.assign(recent.begin(), recent.end());
    };

    std::optional<Moment> saved;
    bool loaded = false;
    int idlePresses = 0; // presses in a row that changed nothing
    long rolls = 0;
    // Nobody waits at this board: the table stays open from one write to the
    // next, and is opened again only when it changed underneath.
    const FileHold hold;
    const std::clock_t playStart = std::clock();
    for (;;) {
        const bool over = gameOver(game, players);
        if (result.savedAndLoaded && saved && !loaded && (rolls >= loadAt || over)) {
            // The load brings back the moment of the save, also after the end.
            loaded = true;
            note("load from slot " + std::to_string(slot));
            if (loadSlot(game, slot, *game.files) != SaveProblem::None) {
                referee.violation("the saved game could not be loaded");
            } else {
                if (settings.checks)
                    compareMoments(*saved, momentOf(game, referee), referee);
                referee.restoreBooks(saved->books);
                players.clearGameEnded();
                referee.checkBoard("load", false);
            }
            keepSteps();
            continue;
        }
        if (over)
            break;
        if (rolls >= settings.turnCap) {
            result.capped = true;
            break;
        }

        if (result.savedAndLoaded && !saved && rolls >= saveAt) {
            note("save into slot " + std::to_string(slot));
            Moment moment = momentOf(game, referee);
            const SaveIndexRecord index = readSaveIndex(game, *game.files).record;
            if (saveIntoSlot(game, slot, "Gépi játék " + std::to_string(settings.seed), index,
                             "2026.01.01 12:00:00", *game.files)
                != SaveProblem::None)
                referee.violation("the game could not be saved");
            else
                saved = std::move(moment);
            referee.checkBoard("save", false);
        }

        // Between two rolls a player may press "Zálog" or "Adás-Vétel".
        // Each press one stretch of the program's work: a look at the table
        // or a deck serves the rest of it, as in the program between two
        // waits for the player.
        if (!settings.lean && players.chance(0.04)) {
            const FileLookSpan press;
            turn.mortgageButton();
            referee.checkBoard("mortgage button", false);
        }
        if (!settings.lean && players.chance(0.02)) {
            const FileLookSpan press;
            turn.tradeButton();
            referee.checkBoard("trade button", false);
        }

        // A computer to roll may first offer a person a sale.
        if (!settings.lean && offers.offer(players))
            referee.checkBoard("computer's offer", false);

        if (settings.checks) // the report is only for a game the referee watches
            note(describe(state, rolls));
        // Only what tells a press that changed nothing: a copy of the whole
        // state, names and all, would cost the loop more than some rules.
        const auto cash = state.playerCash;
        const auto position = state.playerPosition;
        const int current = state.currentPlayer;
        const auto jailTurns = state.jailTurnsLeft;
        const auto inGame = state.playerInGame;
        {
            const FileLookSpan press;
            referee.beforeRollRequest();
            turn.rollRequest();
            referee.afterRollRequest();
            if (!turn.playOut())
                referee.violation("a roll did not come to an end");
            referee.afterRoll();
        }
        // Outside the press: a test's hand, as another program's, changes
        // the files while the game waits.
        if (settings.afterRoll)
            settings.afterRoll(game, rolls);
        referee.checkBoard("roll", gameOver(game, players));
        keepSteps();
        ++rolls;

        // A press that changes nothing may happen (a debt answered with No),
        // but never for long: the debt answer must not loop for ever.
        const bool same = cash == state.playerCash && position == state.playerPosition
                          && current == state.currentPlayer && jailTurns == state.jailTurnsLeft
                          && inGame == state.playerInGame;
        idlePresses = same ? idlePresses + 1 : 0;
        if (idlePresses > 5) {
            referee.violation("the roll button changed nothing five times in a row");
            keepSteps();
            break;
        }
    }

    result.playCpuSeconds = static_cast<double>(std::clock() - playStart) / CLOCKS_PER_SEC;
    result.rolls = rolls;
    result.savedAndLoaded = loaded;
    int left = 0;
    for (int n = 1; n <= MaxPlayers; ++n)
        left += state.playerInGame[n] ? 1 : 0;
    result.oneLeft = !result.capped && left == 1;
    if (!result.capped && referee.violationCount() == 0) {
        if (left != 1 || board.shownTokenCount() != 1)
            referee.violation(std::to_string(left) + " players left at the end");
        else if (!state.playerInGame[winner(state)])
            referee.violation("the winner named is not the one left");
    }
    keepSteps();
    result.winner = result.oneLeft ? winner(state) : 0;
    result.violationCount = referee.violationCount();
    result.violations = referee.violations();
    return result;
}

} // namespace vk::autoplay
