#include "ui/app/computer_turns.h"

#include "game/board_model.h"
#include "ui/app/session.h"
#include "ui/common/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>

#include <type_traits>
#include <variant>

namespace vk {

namespace {

constexpr int RetryMs = 250; // a person's window is open, or a roll still runs

} // namespace

ComputerTurns::ComputerTurns(Session& session, QMainWindow* board)
    : QObject(board), m_session(session), m_board(board), m_title(board->windowTitle()) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
    m_session.computer.setNarrator([this](const std::string& line) { tell(line); });
    m_listener = m_session.game.events.subscribe([this](const GameEvent& e) {
        if (std::holds_alternative<GameStarted>(e) || std::holds_alternative<GameCleared>(e)
            || std::holds_alternative<GameLoaded>(e)) {
            m_lastLine.clear();
            m_board->setWindowTitle(m_title);
        }
        // Whatever happened may have handed the turn to a computer, or
        // ended the roll it waited for: look once the rule has returned.
        if (!m_timer.isActive())
            schedule(0);
    });

    m_fastAction = new QAction("Gép: &gyors", board);
    m_fastAction->setObjectName("mnu_GepGyors");
    m_fastAction->setShortcut(Qt::Key_F7);
    m_fastAction->setCheckable(true);
    connect(m_fastAction, &QAction::triggered, this, [this](bool on) { setFast(on); });
    if (auto* setup = board->findChild<QMenu*>("mnu_stup"))
        setup->addAction(m_fastAction);
    board->addAction(m_fastAction);
}

ComputerTurns::~ComputerTurns() {
    m_session.game.events.unsubscribe(m_listener);
    m_session.computer.setNarrator({});
}

void ComputerTurns::setFast(bool fast) {
    m_fast = fast;
    m_fastAction->setChecked(fast);
    if (m_rollDue && m_timer.isActive())
        schedule(fast ? FastRollDelayMs : RollDelayMs);
}

void ComputerTurns::schedule(int ms) {
    if (ms == 0)
        m_rollDue = false;
    m_timer.start(ms);
}

void ComputerTurns::check() {
    if (!m_session.computer.computerToMove()) {
        // Whatever took the turn from the computer (a load, a new game) set
        // the roll button itself.
        m_rollDue = false;
        m_rollHeld = false;
        return;
    }
    const Timers& timers = m_session.timers;
    // "DOBÁS" is off while the computer is to roll: its roll is its own.
    if (m_session.board.rollEnabled() && !timers.enabled(TimerId::Dice) && !timers.enabled(TimerId::Step)) {
        m_session.board.setRollEnabled(false);
        m_rollHeld = true;
    }
    const bool ready = m_rollHeld && !timers.enabled(TimerId::Dice)
                       && !timers.enabled(TimerId::Step) && !QApplication::activeModalWidget()
                       && !QApplication::activePopupWidget();
    if (!ready) {
        m_rollDue = false;
        m_timer.start(RetryMs);
        return;
    }
    if (!m_rollDue) {
        // Its one offer of the turn to a person comes before its roll; the
        // roll waits as usual once the offer is answered.
        if (m_session.offers.offer(computer::plainHands(), [this](const std::string& line) { tell(line); })) {
            schedule(0);
            return;
        }
        m_rollDue = true;
        m_timer.start(m_fast ? FastRollDelayMs : RollDelayMs);
        return;
    }
    m_rollDue = false;
    m_rollHeld = false;
    m_session.board.setRollEnabled(true);
    m_session.turn.rollRequest();
    // Fast: the roll plays out at once, without the dice and steps' timers.
    if (m_fast)
        m_session.turn.playOut();
    schedule(0);
}

void ComputerTurns::tell(const std::string& line) {
    m_lastLine = qs(line);
    m_board->setWindowTitle(m_title + " – " + m_lastLine);
}

} // namespace vk
