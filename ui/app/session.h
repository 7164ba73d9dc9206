#pragma once

// One run of the game, built in one place: the game state and the board
// model, the Qt side of the seams, the Game context that the turn cycle and
// every window receive, and the turn cycle itself. main() builds one; the
// board window and the dialogs only borrow it.

#include "computer/computer_seats.h"
#include "computer/seats.h"
#include "computer/trade_offers.h"
#include "engine/clock_random.h"
#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "record/game_log.h"
#include "saves/autosave.h"
#include "ui/app/game_windows.h"
#include "ui/common/qt_platform.h"

#include <optional>

class QWidget;

namespace vk {

// What a run takes from outside instead of its own Qt seam: a test that plays
// the real windows unattended answers the message boxes and draws the cards
// itself. Null keeps the run's own.
struct SessionSeams {
    Prompter* prompter = nullptr;
    Random* random = nullptr;
};

class Session {
public:
    explicit Session(Paths paths, SessionSeams seams = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The window that message boxes and dialogs belong to and are placed by.
    void setBoardWindow(QWidget* board);

    GameState state;
    BoardModel board{state};
    QtPrompter prompter;
    QtSounds sounds;
    ClockRandom random;
    QtTimers timers;
    GameWindows windows;
    // Answers the windows of a computer's turn; passes everything else on to
    // the real windows and message boxes.
    computer::ComputerSeats computer;
    Game game;
    TurnCycle turn;
    // A computer's own offers to the people, before its roll.
    computer::TradeOffers offers{game};
    // Hears the game from its first event and rides along with every save.
    // (Built after the board model has begun to follow the game.)
    std::optional<GameLog> log;
    // Which seats the computer plays, kept with every save.
    computer::SeatsFile seatsFile{state};
    // Writes the game whenever it stands still after a change; built after
    // every slot companion, whose bytes it keeps too.
    std::optional<Autosave> autosave;
};

} // namespace vk
