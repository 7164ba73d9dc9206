#pragma once

// The computer's turns in the running game: when the turn comes to a
// computer seat, its roll starts by itself after a short wait, the dice and
// the steps animate at the board's speeds, and what it decides is shown as
// one line in the board window's title (the computer answers its windows
// without opening them). "Gép: &gyors" (F7) plays its turns at once instead.
// The people keep the menus: saving, loading, help and quitting work during
// a computer's turn.

#include "game/events.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QAction;
class QMainWindow;

namespace vk {

class Session;

class ComputerTurns : public QObject {
    Q_OBJECT
public:
    // The roll of a computer waits this long, so the line of its last
    // decision can be read; in fast play only a moment.
    static constexpr int RollDelayMs = 1200;
    static constexpr int FastRollDelayMs = 0;

    ComputerTurns(Session& session, QMainWindow* board);
    ~ComputerTurns() override;

    bool fast() const { return m_fast; }
    void setFast(bool fast);
    QAction* fastAction() const { return m_fastAction; }
    // The last line a computer's decision was told in.
    QString lastLine() const { return m_lastLine; }

private:
    void schedule(int ms);
    void check();
    void tell(const std::string& line);

    Session& m_session;
    QMainWindow* m_board;
    QAction* m_fastAction = nullptr;
    QTimer m_timer;
    GameEvents::ListenerId m_listener{};
    bool m_fast = false;
    bool m_rollDue = false; // the timer's next shot rolls, not only looks
    bool m_rollHeld = false; // "DOBÁS" switched off until the computer rolls
    QString m_title;
    QString m_lastLine;
};

} // namespace vk
