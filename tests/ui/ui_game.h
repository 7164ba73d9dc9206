#pragma once

// A whole game for window tests: the fakes of the core's tests, the real Qt
// timers (the board window wires them) and the turn cycle, as Session builds
// them in the program. The working folder is a fresh temporary folder, the
// program folder the built game folder.

#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/common/qt_platform.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace vk::test {

struct UiGame {
    TempDir work;
    GameState state;
    BoardModel board{state};
    FakeWindows windows;
    FakePrompter prompter;
    FakeSounds sounds;
    ScriptedRandom random;
    QtTimers timers;
    Game game{state, board, windows, prompter, sounds, random, timers,
              Paths{VARKONDA_GAME_DIR, work.path().string()}};
    TurnCycle turn{game};

    UiGame() { board.follow(game.events); }
    void seat(int players) { seatPlayers(state, board, players); }
};

// The control that a window names `name`; a test failure when there is none.
template <typename W>
W* control(const QWidget* window, const char* name) {
    auto* widget = window->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Closes the modal window still open after a while, so that a window that
// does not close fails its test instead of hanging the suite.
class ModalRescue {
public:
    explicit ModalRescue(int ms = 5000) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                open->done(QDialog::Rejected);
        });
        m_timer.start(ms);
    }

private:
    QTimer m_timer;
};

} // namespace vk::test
