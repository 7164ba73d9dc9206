/*
 * Builds one run and wires its parts together once the members exist. The board model follows the
 * events before the log is created, and the autosave comes last, after both slot companions are
 * registered.
 */
#include "ui/app/session.h"

#include "property/holdings.h"
#include "property/running_table.h"

#include <utility>

namespace vk {

Session::Session(Paths paths, SessionSeams seams)
    : sounds(paths.programDir),
      computer(windows, seams.prompter ? *seams.prompter : prompter),
      game{state,
           board,
           computer,
           computer,
           sounds,
           seams.random ? *seams.random : random,
           timers,
           std::move(paths)},
      turn(game) {
    board.follow(game.events);
    windows.attach(game);
    computer.attach(game);
    log.emplace(game.events, state);
    // The list receives addresses of members, so a Session has to stay where it was built.
    game.slotCompanions.push_back(&*log);
    game.slotCompanions.push_back(&seatsFile);
    log->setHoldingsValue([this](int player) { return holdingsValue(openRunningTable(game), player); });
    windows.setLog(&*log);
    autosave.emplace(game);
    turn.setOnSettled([this] { autosave->settled(); });
}

void Session::setBoardWindow(QWidget* boardWindow) {
    prompter.setParentWidget(boardWindow);
    windows.setParentWidget(boardWindow);
}

} // namespace vk
