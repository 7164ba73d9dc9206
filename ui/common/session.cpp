/*
 * Ties the game, its turn cycle and its Qt services into one session, and hangs their dialogs on
 * the board window.
 */
#include "ui/common/session.h"

#include <utility>

namespace vk {

// Members are initialised in declaration order, so `sounds` must be declared before `game`, whose
// initialiser moves `paths` away.
Session::Session(Paths paths)
    : sounds(paths.programDir),
      game{state, board, windows, prompter, sounds, random, timers, std::move(paths)},
      turn(game) {
    windows.attach(game);
}

void Session::setBoardWindow(QWidget* boardWindow) {
    prompter.setParentWidget(boardWindow);
    windows.setParentWidget(boardWindow);
}

} // namespace vk
