/*
 * Makes the painted board usable by screen readers and from the keyboard. BoardAccess, a child
 * object of the board view, registers one accessible interface per part, squares first and then
 * the status lines, and the installed factory gives the view an interface that lists them after
 * its real child widgets. A game event makes it gather new log lines and then announce the parts
 * whose words differ from those last told. Keys move a cursor round the squares, where -1 means no
 * cursor; each move repaints, and announces the square if somebody listens.
 */
#include "ui/board/board_accessible.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "info/board_readout.h"
#include "info/board_speech.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <utility>

namespace vk {

namespace {

// One square or one line of the board: no widget of its own, so the board's
// interface hands it out among its children.
class PartInterface : public QAccessibleInterface {
public:
    // Keeps the access by reference and the view as a plain pointer, so it must be gone before
    // they are; BoardAccess deletes these interfaces in its destructor.
    PartInterface(const BoardAccess& access, QWidget* view, int part)
        : m_access(access), m_view(view), m_part(part) {}
    bool isValid() const override { return m_view != nullptr; }
    // With no QObject behind a part, its events have to be built from the interface itself, as
    // tell does.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // The name is available for every part. From Turn on, the same words are also given as the
        // value.
        if (t == QAccessible::Name || (t == QAccessible::Value && m_part >= BoardAccess::Turn))
            return m_access.text(m_part);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // place answers in the view's coordinates, whereas accessibility wants screen positions.
        const QRect r = m_access.place(m_part);
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (m_part < SquareCount)
            return QAccessible::ListItem;
        return m_part == BoardAccess::News ? QAccessible::Notification : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (m_part < SquareCount) {
            s.focusable = true;
            s.selectable = true;
            // Follows the board's own cursor, not Qt's keyboard focus, which a part cannot have.
            s.focused = s.selected = m_access.cursor() == m_part;
        }
        // A line with nothing to say counts as invisible, for example Doubles while there is no
        // current player.
        if (!m_view->isVisible() || m_access.text(m_part).isEmpty())
            s.invisible = true;
        return s;
    }

private:
    const BoardAccess& m_access;
    QWidget* m_view;
    int m_part;
};

// The board view: its buttons first, as Qt finds them, then the squares and
// the lines.
class BoardInterface : public QAccessibleWidget {
public:
    BoardInterface(QWidget* view, BoardAccess* access)
        : QAccessibleWidget(view, QAccessible::Pane, "Játéktábla"), m_access(access) {}
    int widgetCount() const { return QAccessibleWidget::childCount(); }
    // None while the view is being taken down: its children go first.
    int partCount() const { return m_access ? BoardAccess::PartCount : 0; }
    int childCount() const override { return widgetCount() + partCount(); }
    // Child numbers run through the widgets first: with three buttons, child 5 is part 2.
    // indexOfChild must keep the same order.
    QAccessibleInterface* child(int index) const override {
        const int widgets = widgetCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        return index - widgets < partCount() ? m_access->partInterface(index - widgets) : nullptr;
    }
    // Parts are found by comparing interface pointers, since they have no object for the widget's
    // own search to match.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int p = 0; p < partCount(); ++p)
            if (m_access->partInterface(p) == child)
                return widgetCount() + p;
        return QAccessibleWidget::indexOfChild(child);
    }
    // Real widgets win over the square beneath them. Otherwise the screen point is turned into
    // view pixels and then twips; a negative square means that none lies there.
    QAccessibleInterface* childAt(int x, int y) const override {
        if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y))
            return w;
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const int square = squareAt(twipsOf(local.x()), twipsOf(local.y()));
        return square >= 0 && m_access ? m_access->partInterface(square) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description)
            return "A nyilak a mezőkön lépkednek, Enter: a mező kártyája, I: az ott álló játékos adatai, "
                   "Esc: vissza.";
        return QAccessibleWidget::text(t);
    }

private:
    // Becomes null by itself when the access object is destroyed, so partCount falls to 0 and no
    // part is asked for any more.
    QPointer<BoardAccess> m_access;
};

// Qt offers the factory other objects of the program as well; null leaves them to the usual
// interfaces. Only a direct child counts, so a window further up that contains the board is not
// taken for it.
QAccessibleInterface* boardFactory(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (auto* access = w->findChild<BoardAccess*>(QString(), Qt::FindDirectChildrenOnly))
        return new BoardInterface(w, access);
    return nullptr;
}

// The nearest box beside `from` in a direction, in the same row or column;
// -1 where the ring ends that way.
int neighbour(int from, int dx, int dy) {
    // `from` goes straight in as an index, so it must be a square's number and not -1.
    const BoxLayout& a = BoxLayouts[static_cast<std::size_t>(from)];
    int best = -1;
    int bestDistance = 0;
    for (int s = 0; s < SquareCount; ++s) {
        const BoxLayout& b = BoxLayouts[static_cast<std::size_t>(s)];
        const int ox = b.left - a.left, oy = b.top - a.top;
        // Only the next box: across the middle of the board is no step.
        const bool inLine = dx != 0 ? (ox * dx > 0 && std::abs(oy) < BoxSize / 2)
                                    : (oy * dy > 0 && std::abs(ox) < BoxSize / 2);
        // The next box is about one BoxSize away and passes; one two sizes away is over the limit
        // of one and a half. The starting box drops out earlier, as its offset is 0 and not above
        // it.
        const bool along = inLine && std::abs(ox) + std::abs(oy) <= BoxSize * 3 / 2;
        const int distance = std::abs(ox) + std::abs(oy);
        if (along && (best < 0 || distance < bestDistance)) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

BoardAccess::BoardAccess(Game& game, QWidget* view)
    : QObject(view), m_game(game), m_view(view), m_lines(game.events, game.state) {
    setObjectName("BoardAccess");
    // The static runs its initialiser once in the program's life, so further boards do not install
    // the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
    // The view's usual interface may have been made already: drop it, so that
    // the next question finds the squares.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
        made && !dynamic_cast<BoardInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // Qt's cache owns an interface once it is registered; the ids kept here, in part order, are
    // the way to reach and delete them.
    for (int p = 0; p < PartCount; ++p)
        m_ids[static_cast<std::size_t>(p)] =
            QAccessible::registerAccessibleInterface(new PartInterface(*this, view, p));
    // Heard after the log's own listener, so its line for the event is there.
    m_listener = game.events.subscribe([this](const GameEvent& e) { hear(e); });
}

BoardAccess::~BoardAccess() {
    // Unsubscribed first so that no event arrives while the parts are being removed.
    m_game.events.unsubscribe(m_listener);
    for (unsigned id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* BoardAccess::partInterface(int part) const {
    if (part < 0 || part >= PartCount)
        return nullptr;
    return QAccessible::accessibleInterface(m_ids[static_cast<std::size_t>(part)]);
}

QString BoardAccess::text(int part) const {
    // Squares and news are answered first because they do not need the status speech, which is
    // worked out as a whole for the remaining lines.
    if (part >= 0 && part < SquareCount)
        return qs(squareSpeech(squareFacts(m_game, part)));
    if (part == News)
        return m_news;
    const BoardStatusSpeech s = boardStatusSpeech(m_game.state, m_game.board);
    switch (part) {
    case Turn:
        return qs(s.turn);
    case Dice:
        return qs(s.dice);
    case Doubles:
        return m_game.state.currentPlayer != 0 ? qs(s.doubles) : QString();
    default:
        break;
    }
    // Checked against the list's length too, so a player without an entry gives empty text.
    // Wealth1 + 2 reads entry 2.
    if (part >= Wealth1 && part <= Wealth4 && static_cast<std::size_t>(part - Wealth1) < s.wealth.size())
        return qs(s.wealth[static_cast<std::size_t>(part - Wealth1)]);
    return {};
}

QRect BoardAccess::place(int part) const {
    if (part >= 0 && part < SquareCount) {
        const BoxLayout& b = BoxLayouts[static_cast<std::size_t>(part)];
        return twRect(b.left, b.top, BoxSize, BoxSize);
    }
    // The status lines have no place of their own here, so they report the whole view.
    return m_view->rect();
}

void BoardAccess::hear(const GameEvent&) {
    const LogBook& book = m_lines.book();
    if (m_lines.generation() != m_generation) {
        // A new game or a load starts the log afresh: only its newest line is news.
        m_generation = m_lines.generation();
        m_linesHeard = book.lines.empty() ? 0 : book.lines.size() - 1;
    }
    if (book.lines.size() > m_linesHeard) {
        QStringList fresh;
        for (std::size_t i = m_linesHeard; i < book.lines.size(); ++i)
            fresh << qs(book.lines[i].text);
        m_linesHeard = book.lines.size();
        m_news = fresh.join(". ");
        // Stays set when refresh returns early, so the news is still due once somebody listens.
        m_newsFresh = true;
    }
    refresh();
}

// An installed teller counts as a listener of its own, even when Qt's accessibility is not active.
bool BoardAccess::listened() const { return m_teller || QAccessible::isActive(); }

void BoardAccess::tell(int part, QAccessible::Event kind) {
    // The event lives only for this call, so a teller must not keep a reference to it.
    QAccessibleEvent event(partInterface(part), kind);
    if (m_teller)
        m_teller(event);
    else
        QAccessible::updateAccessibility(&event);
}

void BoardAccess::refresh() {
    // Nobody listening: nothing is worked out for nobody.
    if (!listened())
        return;
    // While nobody listens m_told stays as it was, so the first refresh with a listener announces
    // whatever has changed since. The news flag is taken back only at News itself; the other parts
    // do not use it up.
    for (int p = 0; p < PartCount; ++p) {
        QString now = text(p);
        QString& told = m_told[static_cast<std::size_t>(p)];
        // The news is told again even in the same words when it happened again.
        const bool fresh = p == News && std::exchange(m_newsFresh, false);
        if (now == told && !fresh)
            continue;
        told = std::move(now);
        tell(p, QAccessible::NameChanged);
    }
}

// Returns true when the key is used up and false when it should go on to others. Alt and Meta
// combinations are left alone, and so are arrows with Ctrl.
bool BoardAccess::key(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    int dx = 0, dy = 0;
    switch (event.key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default: break;
    }
    if ((dx != 0 || dy != 0) && !(event.modifiers() & Qt::ControlModifier)) {
        // The first arrow only brings the cursor up and does not step yet. Without a valid player
        // to roll it starts on square 0.
        if (m_cursor < 0) {
            // The cursor comes up where the player to roll stands.
            const int p = m_game.state.currentPlayer;
            moveCursor(p >= 1 && p <= MaxPlayers ? m_game.state.playerPosition[p] : 0);
        } else if (const int next = neighbour(m_cursor, dx, dy); next >= 0) {
            moveCursor(next);
        } else {
            moveCursor(m_cursor); // said again: the ring ends that way
        }
        return true;
    }
    if (m_cursor < 0)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        moveCursor(-1);
        return true;
    // A held key or Ctrl with Enter is used up but does nothing, so holding Enter does not open
    // the card over and over.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A square without a card is read out again instead.
        if (!event.isAutoRepeat() && !(event.modifiers() & Qt::ControlModifier) &&
            !squareClicked(m_game, m_cursor))
            moveCursor(m_cursor);
        return true;
    case Qt::Key_I: {
        if (event.isAutoRepeat())
            return true;
        // The player to roll first, where he is one of those standing here.
        const GameState& s = m_game.state;
        // The first player found standing here is kept unless the one to roll turns up later. With
        // 2 and 3 here and 3 to roll, `who` goes from 2 to 3; with 1 to roll elsewhere it stays 2.
        int who = 0;
        for (int n = 1; n <= MaxPlayers; ++n)
            if (m_game.board.tokenShown(n) && s.playerPosition[n] == m_cursor && (who == 0 || n == s.currentPlayer))
                who = n;
        if (who != 0)
            tokenClicked(m_game, who);
        return true;
    }
    default:
        return false;
    }
}

// Takes a square, or -1 to remove the cursor, which is not announced. Passing the current square
// is not skipped: that is how key has a square read out again.
void BoardAccess::moveCursor(int square) {
    // The old place is worked out before m_cursor changes, or the old frame would stay on the
    // screen.
    if (m_cursor >= 0)
        m_view->update(place(m_cursor).adjusted(-2, -2, 2, 2));
    m_cursor = square;
    if (m_cursor < 0)
        return;
    m_view->update(place(m_cursor).adjusted(-2, -2, 2, 2));
    if (listened()) {
        tell(m_cursor, QAccessible::Focus);
        tell(m_cursor, QAccessible::NameChanged);
    }
}

void BoardAccess::paintCursor(QPainter& painter) const {
    if (m_cursor < 0)
        return;
    // The inset of 1.5 is half the white pen's width, which keeps the frame inside the square. The
    // dashed line goes over the solid white one, so white shows in its gaps and the frame stands
    // out on light and dark squares.
    const QRectF box = QRectF(place(m_cursor)).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF), 3));
    painter.drawRect(box);
    painter.setPen(QPen(QColor(0xC0, 0x00, 0xC0), 2, Qt::DashLine));
    painter.drawRect(box);
    painter.restore();
}

} // namespace vk
