#include "ui/app/roll_probe.h"

#include "engine/turn_cycle.h"
#include "game/events.h"
#include "game/game.h"

#include <QEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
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

} // namespace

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
