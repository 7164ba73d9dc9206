#pragma once

// The board for those who do not see it. A screen reader finds the 40
// squares as children of the board, each named with what it holds and who
// stands on it, and beside them the turn, the dice, the doubles, everybody's
// cash and the last thing that happened, all changing with the game. The
// keyboard gets a cursor over the squares: the arrows move it, Enter opens
// the square's card, I the standing of a player on it, Esc puts it away.
// Until an arrow is pressed there is no cursor and no key does anything new.

#include "game/events.h"
#include "record/game_log.h"

#include <QAccessible>
#include <QObject>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAccessibleEvent;
class QAccessibleInterface;
class QKeyEvent;
class QPainter;
class QWidget;

namespace vk {

struct Game;

class BoardAccess : public QObject {
    Q_OBJECT
public:
    // What the board tells besides its squares, as children after them.
    enum Part { Turn = 40, Dice, Doubles, Wealth1, Wealth4 = Wealth1 + 3, News, PartCount };

    BoardAccess(Game& game, QWidget* view);
    ~BoardAccess() override;

    // The words of square 0-39 or of a part; empty for a wealth line of a
    // seat nobody plays on.
    QString text(int part) const;
    // Where a square or part stands on the view (the parts: the view).
    QRect place(int part) const;
    QAccessibleInterface* partInterface(int part) const;

    // The square under the cursor, or -1 while there is none.
    int cursor() const { return m_cursor; }
    // A key the board window hears while no dialog is open: true when the
    // cursor took it.
    bool key(const QKeyEvent& event);
    // Draws the cursor's frame along the square's box, before the tokens, so
    // that a token standing at the edge stays whole on top of it.
    void paintCursor(QPainter& painter) const;

    // Tells a screen reader which texts changed since it last heard.
    void refresh();

    // Where the changes go: the accessibility layer, while a screen reader
    // listens. A test hears them itself.
    using Teller = std::function<void(QAccessibleEvent&)>;
    void setTeller(Teller teller) { m_teller = std::move(teller); }

private:
    void moveCursor(int square);
    void hear(const GameEvent& event);
    bool listened() const;
    void tell(int part, QAccessible::Event kind);

    Game& m_game;
    QWidget* m_view;
    // The game log's own lines, kept here, are what the board announces.
    GameLog m_lines;
    std::size_t m_linesHeard = 0;
    unsigned m_generation = 0;
    QString m_news;
    bool m_newsFresh = false;
    GameEvents::ListenerId m_listener = 0;
    std::array<unsigned, PartCount> m_ids{};
    std::array<QString, PartCount> m_told;
    int m_cursor = -1;
    Teller m_teller;
};

} // namespace vk
