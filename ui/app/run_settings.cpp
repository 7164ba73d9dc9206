/*
 * Carries the remembered settings into a run and back out of it. rememberSettings() first applies
 * what was stored, then installs a callback that takes a snapshot with settingsOfRun() and writes
 * it. That order matters: switches flipped while applying do not cause a write through the
 * callback, since nothing is connected yet.
 */
#include "ui/app/run_settings.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "ui/app/session.h"
#include "ui/board/board_window.h"
#include "ui/log/log_window.h"

#include <QAction>

namespace vk {

namespace {

// Null until a log window exists as a direct child of the board.
frm_Naplo* openLogWindow(const Tabla& board) {
    return board.findChild<frm_Naplo*>("frm_Naplo", Qt::FindDirectChildrenOnly);
}

} // namespace

// The clicked commands flip a switch, so they run only when the stored value differs from the
// current one; an unset optional leaves the run as it is.
void applyRememberedSettings(const RememberedSettings& settings, Session& session, Tabla& board) {
    if (settings.soundOn && *settings.soundOn != session.state.soundOn)
        board.switchSoundClicked();
    if (settings.typedDice && *settings.typedDice != session.state.typedDice)
        board.switchTypedDiceClicked();
    if (settings.diceSpeed)
        session.board.setDiceSpeed(*settings.diceSpeed);
    if (settings.stepSpeed)
        session.board.setStepSpeed(*settings.stepSpeed);
    restoreWindowGeometry(&board, settings.boardGeometry);
    if (settings.logOpen && session.log) {
        frm_Naplo* log = showLogWindow(session.state, *session.log, &board);
        restoreWindowGeometry(log, settings.logGeometry);
        // The board keeps the keyboard: the log only shows.
        board.activateWindow();
    }
}

RememberedSettings settingsOfRun(const Session& session, const Tabla& board) {
    RememberedSettings out;
    out.soundOn = session.state.soundOn;
    out.typedDice = session.state.typedDice;
    out.diceSpeed = session.board.diceSpeed();
    out.stepSpeed = session.board.stepSpeed();
    out.boardGeometry = board.saveGeometry();
    const frm_Naplo* log = openLogWindow(board);
    // A hidden log window can still be found, so visibility decides whether it counts as open.
    out.logOpen = log && log->isVisible();
    // A log closed now keeps the place it had when last open.
    out.logGeometry = log ? log->saveGeometry() : readRememberedSettings().logGeometry;
    return out;
}

void rememberSettings(Session& session, Tabla& board) {
    applyRememberedSettings(readRememberedSettings(), session, board);
    // The callback holds references, so session and board must both live as long as it can run.
    const auto keep = [&session, &board] { writeRememberedSettings(settingsOfRun(session, board)); };
    for (const char* name : {"mnu_Hangok", "mnu_KeziDobas"})
        if (QAction* action = board.findChild<QAction*>(name))
            QObject::connect(action, &QAction::toggled, &board, keep);
    board.setBeforeQuit(keep);
}

} // namespace vk
