#include "ui/app/roll_probe.h"

#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/events.h"
#include "game/game.h"
#include "game/game_state.h"
#include "ui/board/board_view.h"
#include "ui/common/layout.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <variant>

namespace vk {

namespace {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* board) : QObject(board), m_board(board) { board->installEventFilter(this); }

    void report() const {
        std::printf("probe roll paints=%d pixels=%lld board=%d\n", m_paints, m_pixels,
                    m_board->width() * m_board->height());
        std::fflush(stdout);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_board && event->type() == QEvent::Paint) {
            ++m_paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                m_pixels += qint64(r.width()) * r.height();
        }
        return false;
    }

private:
    QWidget* m_board;
    int m_paints = 0;
    qint64 m_pixels = 0;
};

// Closes each dialog as soon as it shows, as its close button would.
class DialogCloser : public QObject {
public:
    explicit DialogCloser(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isModal())
                QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        return false;
    }
};

// The sum of the next roll from `square`: onto a square that opens nothing
// if one is in reach, else as far as possible without a luck or surprise
// card or the way to jail, whose windows would not close unanswered.
int probeRollSum(int square) {
    constexpr int FreeParking = 20;
    constexpr std::array<int, 5> quiet{0, rules::IncomeTaxSquare, rules::JailSquare, FreeParking,
                                       rules::ExtraTaxSquare};
    const auto lands = [square](int sum) { return (square + sum) % SquareCount; };
    const auto among = [](int to, const auto& squares) { return std::ranges::find(squares, to) != squares.end(); };
    for (int sum = 11; sum >= 3; --sum)
        if (among(lands(sum), quiet))
            return sum;
    for (int sum = 11; sum >= 3; --sum) {
        const int to = lands(sum);
        if (to != rules::GoToJailSquare && !among(to, rules::LuckSquares) && !among(to, rules::SurpriseSquares))
            return sum;
    }
    return 3;
}

} // namespace

void ProbeDice::choose(int first, int second) {
    m_faces[0] = first;
    m_faces[1] = second;
}

double ProbeDice::next() {
    const int face = m_faces[(m_calls++ + (m_swapped ? 1 : 0)) % 2];
    return (face - 0.5) / 6.0;
}

void ProbeDice::reseed() {
    m_swapped = !m_swapped;
    m_calls = 0;
}

KeyProbe keysProbe(Game& game, ProbeDice& dice, QWidget* board) {
    new DialogCloser(board);
    using Look = std::tuple<int, int, bool>;
    const auto look = [&game] {
        return Look{game.board.dieFace(1), game.board.dieFace(2), game.board.diceFrameShown()};
    };
    auto before = std::make_shared<Look>();
    KeyProbe probe;
    probe.painted = board;
    probe.patch = BoardView::dicePlace().toAlignedRect();
    probe.pressed = [&game, &dice, before, look] {
        *before = look();
        const GameState& s = game.state;
        const int sum = probeRollSum(s.playerPosition[std::clamp<int>(s.currentPlayer, 1, MaxPlayers)]);
        // Never a double: the turn passes, and three of them would jail.
        dice.choose((sum - 1) / 2, sum - (sum - 1) / 2);
    };
    probe.shown = [before, look] { return look() != *before; };
    probe.settled = [&game] {
        return game.board.rollEnabled() && !game.timers.enabled(TimerId::Dice) &&
               !game.timers.enabled(TimerId::Step) && !QApplication::activeModalWidget();
    };
    return probe;
}

void startRollProbe(Game& game, TurnCycle& turn, QWidget* board) {
    // The board's first pictures are drawn before the roll starts.
    QTimer::singleShot(1500, board, [&game, &turn, board] {
        auto* counter = new PaintCounter(board);
        game.events.subscribe([counter, board](const GameEvent& event) {
            if (!std::holds_alternative<Landed>(event))
                return;
            // The last step's repaint comes after the landing is told; the
            // card that opens next is a window of its own, and its loop would
            // outlive a polite exit.
            QTimer::singleShot(150, board, [counter] {
                counter->report();
                std::_Exit(0);
            });
        });
        turn.rollRequest();
    });
}

} // namespace vk
