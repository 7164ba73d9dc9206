#include "engine/new_game.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/token_geometry.h"
#include "property/property_table.h"
#include "property/table_check.h"
#include "saves/autosave.h"
#include "saves/saved_games.h"
#include "text/text.h"

#include <algorithm>

namespace vk {

namespace {

bool isPlayerCount(int n) { return n >= 2 && n <= MaxPlayers; }

// A table lost since the start is brought back from the built-in one, so the
// new game has streets to buy; any other failure is passed over and the
// set-up goes on.
void clearMasterTable(Game& game) {
    const std::string path = game.paths.work(rules::MasterTableFile);
    ensureTable(path, *game.files);
    resetTable(path, *game.files);
}

} // namespace

void startProgram(Game& game) {
    GameState& state = game.state;
    state.soundOn = true;
    state.typedDice = false;
    state.currentPlayer = 0;
    state.playerCount = 0;
    for (int n = 1; n <= MaxPlayers; ++n)
        state.playerCash[n] = rules::StartingCash;
    game.board.setSquareCaption({});
    // A save cut short by a crash is finished (or cleared away) before any
    // file of the folder is read.
    settleSavesAtStart(game, *game.files);
    finishInterruptedAutosave(*game.files, game.paths.workDir);
    ensureTable(game.paths.work(rules::MasterTableFile), *game.files);
    offerBuiltInTable(game);
    game.timers.setEnabled(TimerId::Blink, true);
}

void resetGame(Game& game) {
    GameState& s = game.state;
    BoardModel& board = game.board;

    // A reset in the middle of a roll must not let the roll finish on the
    // new board and enable "DOBÁS" before the names are in.
    game.timers.setEnabled(TimerId::Dice, false);
    game.timers.setEnabled(TimerId::Step, false);
    // Nor leave the board as a roll has it: the dice frame stays away only
    // while the dice turn.
    board.setDiceFrameShown(true);

    // No game until the names are in: nobody to roll, mortgage or trade for.
    board.setRollEnabled(false);
    board.setMortgageEnabled(false);
    board.setTradeEnabled(false);
    board.setPlayerMenuEnabled(true);
    s.playerCount = 0;
    s.currentPlayer = 1;
    // Player 1 is named at once, his number and cash only at the first roll.
    board.holdTurnCaptions({std::string(), std::nullopt, std::string()});
    board.setDoublesCaption(0);
    board.setSquareCaption(std::string());

    for (int n = 1; n <= MaxPlayers; ++n) {
        board.setTokenPlace(n, startSpot(n));
        s.playerPosition[n] = 0;
    }
    for (int n = 1; n <= MaxPlayers; ++n) {
        board.setTokenShown(n, false);
        s.jailTurnsLeft[n] = 0;
        s.playerName[n].clear();
        s.playerInJail[n] = false;
        s.jailFreeCards[n] = 0;
        s.playerCash[n] = rules::StartingCash;
        s.playerInGame[n] = false;
        s.timesJailed[n] = 0;
    }
    s.doublesRolled = false;
    s.doublesCount = 0;
}

bool newGame(Game& game) {
    const Answer answer = game.prompter.message(" Új játék kezdése ",
                                                "Biztos hogy új játékot\r\nakarsz kezdeni?\r\n",
                                                Icon::Question, Buttons::YesNo);
    if (answer != Answer::Yes)
        return false;
    game.state.loadedSlot = 0;
    clearMasterTable(game);
    game.board.clearOwnerMarks();
    game.state.tablePath = rules::MasterTableFile;
    resetGame(game);
    game.events.emit(GameCleared{});
    return true;
}

void choosePlayerCount(Game& game, int n) {
    if (!isPlayerCount(n))
        return;
    // The count first: the board's wealth lines follow it when the tokens
    // change.
    game.state.playerCount = static_cast<std::int16_t>(n);
    for (int p = 1; p <= MaxPlayers; ++p)
        game.board.setTokenShown(p, p <= n);
}

int enabledNameBoxes(int playerCount) { return isPlayerCount(playerCount) ? playerCount : -1; }

int firstMissingName(int playerCount, const std::array<std::string, 4>& names) {
    const int count = std::min(playerCount, static_cast<int>(names.size()));
    for (int i = 0; i < count; ++i)
        if (trimmed(names[static_cast<std::size_t>(i)]).empty())
            return i;
    return -1;
}

bool startGame(Game& game, const std::array<std::string, 4>& names) {
    GameState& s = game.state;
    BoardModel& board = game.board;
    const int count = s.playerCount;
    // The player menu was opened again after the count was chosen: there is
    // no game to start until a count is chosen anew.
    if (!isPlayerCount(count))
        return false;

    if (firstMissingName(count, names) >= 0) {
        game.prompter.message("Hiányos Név megadás",
                              "Nincs beírva mind a " + std::to_string(count) + " név",
                              Icon::Exclamation, Buttons::Ok);
        return false;
    }

    // A box disabled for this count may still hold a name typed for a larger
    // one; it belongs to nobody in this game.
    for (int n = 1; n <= MaxPlayers; ++n)
        s.playerName[n] = n <= count ? names[n - 1] : std::string();
    for (int n = 1; n <= count; ++n)
        s.playerInGame[n] = true;
    clearMasterTable(game);
    // After the clear, only what a new game cannot mend is left to report.
    offerBuiltInTable(game);
    // The marks mirror the owners, and the table has just lost them all.
    board.clearOwnerMarks();
    board.setMortgageEnabled(true);
    board.setTradeEnabled(true);
    board.setPlayerMenuEnabled(false);
    board.setRollEnabled(true);
    s.tablePath = rules::MasterTableFile;
    GameStarted started{count, {}, {}};
    for (int n = 1; n <= MaxPlayers; ++n) {
        started.names[n] = s.playerName[n];
        started.cash[n] = s.playerCash[n];
    }
    game.events.emit(started);
    return true;
}

} // namespace vk
