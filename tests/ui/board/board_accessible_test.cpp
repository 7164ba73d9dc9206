// The board as a screen reader and the keyboard have it: the squares and
// lines as children of the board, and the cursor over the squares.

#include "ui/board/board_accessible.h"

#include "game/board_layout.h"
#include "game/events.h"
#include "game/token_geometry.h"
#include "property/holdings_fixture.h"
#include "record/game_log.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/board/board_view.h"
#include "ui/board/board_window.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/keyboard.h"
#include "ui/ui_game.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace vk {
namespace {

// Walks the token from its start spot one square at a time, because stepFrom works out a place
// from the one before it. For square 3 it steps from 0, 1 and 2; for square 0 the start spot is
// returned as it is.
TokenPlace placeOn(int player, int square) {
    TokenPlace place = startSpot(player);
    for (int s = 0; s < square; ++s)
        place = stepFrom(s, place, player);
    return place;
}

class BoardAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        tabla = std::make_unique<Tabla>(ui.game, ui.turn, ui.timers);
        // Béla owns square 3 with two houses; Anna stands on it.
        test::setUpTable(ui, {{3, 2, 2}}, 2);
        // Where the game has the player and where the board draws the token are kept apart, so
        // both have to be set or they would disagree.
        ui.state.playerPosition[1] = 3;
        ui.board.setTokenPlace(1, placeOn(1, 3));
        view = tabla->findChild<BoardView*>("BoardView");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the view
        // without checking it again.
        ASSERT_NE(view, nullptr);
    }
    BoardAccess& access() { return view->access(); }
    QAccessibleInterface* boardInterface() { return QAccessible::queryAccessibleInterface(view); }
    // Sends a key as the keyboard would, to the widget with the focus.
    void press(int key, const QString& text = {}) { test::pressFocused(key, text); }

    // Declared before the window that is built on its game, turn and timers, because members are
    // destroyed in reverse order and the window must go first. The view is found among the
    // window's children and is not owned here.
    test::UiGame ui;
    std::unique_ptr<Tabla> tabla;
    BoardView* view = nullptr;
};

TEST_F(BoardAccessTest, TheBoardsChildrenAreItsSquaresAndLinesAsTheGameHasThem) {
    QAccessibleInterface* board = boardInterface();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->text(QAccessible::Name).isEmpty());
    int squares = 0;
    for (int i = 0; i < board->childCount(); ++i) {
        QAccessibleInterface* c = board->child(i);
        ASSERT_NE(c, nullptr) << i;
        // Children and their indices must agree both ways, so that a screen reader can find its
        // position again from a child.
        EXPECT_EQ(board->indexOfChild(c), i);
        if (c->role() == QAccessible::ListItem)
            ++squares;
    }
    EXPECT_EQ(squares, SquareCount);

    // Name and price are taken from the table, so the expected text follows the data. What the
    // test fixes is the order: number, name, price, owner, houses and who stands there.
    const PropertyRecord third = test::recordOf(ui, 3);
    EXPECT_EQ(access().partInterface(3)->text(QAccessible::Name),
              qs("3 – " + third.name + ", " + trimmed(formatMoney(third.price)) + ", Béla, 2 ház, itt áll: Anna"));
    EXPECT_EQ(access().partInterface(0)->text(QAccessible::Name).toStdString(),
              "0 – STARTMEZŐ, itt áll: Béla");
    EXPECT_EQ(access().text(BoardAccess::Turn).toStdString(), "Soron: Anna (1. játékos), 15 000,-Ft");
    EXPECT_TRUE(access().text(BoardAccess::Wealth4).isEmpty()) << "only two play";
    EXPECT_TRUE(access().partInterface(BoardAccess::Wealth4)->state().invisible);

    // Read at the asking: money moved shows at once.
    ui.state.playerCash[2] = 321;
    // The wealth lines are numbered one after another from player 1, so adding 1 gives the line of
    // player 2.
    EXPECT_EQ(access().text(BoardAccess::Wealth1 + 1).toStdString(), "Béla: 321,-Ft");

    // A point of the board finds its square.
    const QRect box = access().place(3);
    // childAt takes screen coordinates, while place gives the box within the view.
    const QPoint centre = view->mapToGlobal(box.center());
    EXPECT_EQ(board->childAt(centre.x(), centre.y()), access().partInterface(3));
}

TEST_F(BoardAccessTest, TheNewsIsTheGameLogsLineOfWhatHappened) {
    // The log has to exist before the event is sent, since it can write down only what it hears.
    GameLog log(ui.game.events, ui.state);
    ui.game.events.emit(RentPaid{1, 2, 3, 140});
    ASSERT_FALSE(log.book().lines.empty());
    EXPECT_EQ(access().text(BoardAccess::News), qs(log.book().lines.back().text));
}

// What a screen reader hears from the board.
using Heard = std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>>;

// Counts the name changes told for one part and passes over other kinds of events. Parts are
// compared by pointer, which works because asking for a part again gives the same interface.
int heardChanges(const Heard& heard, QAccessibleInterface* part) {
    int n = 0;
    for (const auto& [type, iface] : heard)
        n += type == QAccessible::NameChanged && iface == part;
    return n;
}

TEST_F(BoardAccessTest, EachChangeIsToldOnceAndOnlyWhereItHappened) {
    Heard heard;
    access().setTeller([&](QAccessibleEvent& e) { heard.emplace_back(e.type(), e.accessibleInterface()); });
    ui.game.events.emit(RentPaid{1, 2, 3, 140}); // the first hearing tells everything once
    heard.clear();

    // The state is changed before the event is sent, because the hearing reads the texts from the
    // state as it is then.
    ui.state.playerPosition[1] = 4;
    ui.game.events.emit(TokenMoved{1, 3, 4, MoveKind::Dice});
    // The step changes who stands on square 3 and on square 4, so those two are told once each and
    // the other squares not at all.
    for (int s = 0; s < SquareCount; ++s)
        EXPECT_EQ(heardChanges(heard, access().partInterface(s)), s == 3 || s == 4 ? 1 : 0) << "square " << s;
    EXPECT_EQ(heardChanges(heard, access().partInterface(BoardAccess::News)), 0) << "a step is no news";

    heard.clear();
    ui.state.currentPlayer = 2;
    ui.game.events.emit(TurnPassed{1, 2});
    EXPECT_EQ(heardChanges(heard, access().partInterface(BoardAccess::News)), 1);
    EXPECT_EQ(heardChanges(heard, access().partInterface(BoardAccess::Turn)), 1);
    // Nobody has rolled, so the line of the dice keeps its text and must stay silent.
    EXPECT_EQ(heardChanges(heard, access().partInterface(BoardAccess::Dice)), 0);
}

TEST_F(BoardAccessTest, ArrowsBringTheCursorWhereThePlayerStandsAndWalkTheRing) {
    test::activate(tabla.get());
    EXPECT_EQ(access().cursor(), -1);
    // The first arrow only brings the cursor up, whichever way it points; it does not move on to a
    // neighbour.
    press(Qt::Key_Left);
    EXPECT_EQ(access().cursor(), 3) << "where Anna, the player to roll, stands";
    // Square numbers fall towards the right along the bottom row, so three steps lead from 3 over
    // 2 and 1 to START.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(access().cursor(), 0);
    press(Qt::Key_Right);
    EXPECT_EQ(access().cursor(), 0) << "the ring ends on the right of START";
    // Going up from START leads into the right column, where the ring closes with its last square,
    // 39.
    press(Qt::Key_Up);
    EXPECT_EQ(access().cursor(), 39);
    press(Qt::Key_Left);
    EXPECT_EQ(access().cursor(), 39) << "no step across the middle of the board";
    press(Qt::Key_Down);
    EXPECT_EQ(access().cursor(), 0);
    // Ten steps left from START pass along the whole bottom row to 10. From there the next key up
    // goes on to 11, in the left column.
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Left);
    EXPECT_EQ(access().cursor(), 10) << "the bottom row ends at the corner";
    press(Qt::Key_Up);
    EXPECT_EQ(access().cursor(), 11);
    press(Qt::Key_Escape);
    EXPECT_EQ(access().cursor(), -1);
}

TEST_F(BoardAccessTest, EnterOpensTheSquaresCardWhileTheCursorIsUpAndRollsOtherwise) {
    test::activate(tabla.get());
    auto* roll = tabla->findChild<QToolButton*>("Command1");
    // With the button disabled, a dice timer that stays off would prove nothing about Enter.
    ASSERT_TRUE(roll->isEnabled());
    press(Qt::Key_Down); // up on square 3, a street
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(ui.windows.count("streetCard"), 1);
    EXPECT_FALSE(ui.timers.enabled(TimerId::Dice)) << "Enter on the board must not roll";

    // I: the standing of the player on the square.
    press(Qt::Key_I, "i");
    ASSERT_EQ(ui.windows.count("playerInfo"), 1);

    // Escape takes the cursor away. The same key then starts the dice, and the count of street
    // cards stays at one.
    press(Qt::Key_Escape);
    press(Qt::Key_Return, "\r");
    EXPECT_EQ(ui.windows.count("streetCard"), 1);
    EXPECT_TRUE(ui.timers.enabled(TimerId::Dice)) << "without the cursor Enter rolls as ever";
}

TEST_F(BoardAccessTest, KeysOtherThanArrowsDoNothingNewWithoutTheCursor) {
    test::activate(tabla.get());
    press(Qt::Key_I, "i");
    press(Qt::Key_Escape);
    EXPECT_EQ(ui.windows.count("playerInfo"), 0);
    EXPECT_EQ(access().cursor(), -1);
}

TEST_F(BoardAccessTest, TheCursorIsAFrameThatLeavesTheTokensAsTheyAre) {
    test::activate(tabla.get());
    ui.state.playerPosition[1] = 0; // both tokens on START
    ui.board.setTokenPlace(1, placeOn(1, 0));
    // A blink between two of the pictures would change the token's pixels and be mistaken for the
    // work of the cursor.
    ui.timers.setEnabled(TimerId::Blink, false);
    // Pending events are handled first, so that the picture holds the changes made just before it.
    const auto shot = [this] {
        QApplication::processEvents();
        return view->grab().toImage();
    };
    for (int n = 1; n <= 2; ++n)
        ui.board.setTokenShown(n, false);
    // Three pictures are compared: the bare board without tokens, the board with tokens, and the
    // board with tokens and cursor. The first tells which pixels belong to a token.
    const QImage bare = shot();
    for (int n = 1; n <= 2; ++n)
        ui.board.setTokenShown(n, true);
    ui.board.showCurrentToken();
    const QImage before = shot();
    ui.state.currentPlayer = 1;
    press(Qt::Key_Up); // the cursor comes up on START
    ASSERT_EQ(access().cursor(), 0);
    const QImage after = shot();
    const QRect box = access().place(0);
    int edgeChanged = 0;
    // Looks along a row two pixels below the top edge of the box, leaving out the corners. More
    // than a third of the width must change for a frame to count as seen.
    for (int x = box.left() + 2; x < box.right() - 2; ++x)
        edgeChanged += before.pixel(x, box.top() + 2) != after.pixel(x, box.top() + 2);
    EXPECT_GT(edgeChanged, box.width() / 3) << "no frame along the top of the box";
    for (int n = 1; n <= 2; ++n) {
        const TokenPlace t = ui.board.tokenPlace(n);
        const QRect token = twRect(t.left, t.top, TokenWidth, TokenHeight).adjusted(1, 1, -1, -1);
        for (int y = token.top(); y <= token.bottom(); ++y)
            for (int x = token.left(); x <= token.right(); ++x) {
                // Where a token's rectangle shows the plain ground, the frame may run through it;
                // only pixels that the token itself coloured must stay the same.
                if (before.pixel(x, y) != bare.pixel(x, y)) { // the token's own pixel
                    ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << "token " << n << " covered at " << x << "," << y;
                }
            }
    }
}

} // namespace
} // namespace vk
