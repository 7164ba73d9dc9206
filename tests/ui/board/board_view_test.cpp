// The board's read-out under the mouse: tooltips of squares and tokens, and
// the clicks that open a street's card or a player's standing.
#include "ui/board/board_view.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "ui/board/board_window.h"
#include "ui/board/name_dialog.h"
#include "ui/common/layout.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

class BoardReadOut : public ::testing::Test {
protected:
    void SetUp() override {
        tabla = std::make_unique<Tabla>(ui.game, ui.turn, ui.timers);
        view = tabla->findChild<BoardView*>("BoardView");
        ASSERT_NE(view, nullptr);
    }

    void startGame() {
        tabla->playerMenuOpened();
        tabla->choosePlayers(2);
        PlayName* dialog = tabla->nameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>("Text1_0")->setText("Anna");
        dialog->findChild<QLineEdit*>("Text1_1")->setText("Béla");
        dialog->okClicked();
        ASSERT_EQ(ui.state.currentPlayer, 1);
    }

    // The upper part of a box, where no token stands.
    static QPoint squarePoint(int square) {
        const BoxLayout& box = BoxLayouts[static_cast<std::size_t>(square)];
        return {px(box.left + 540), px(box.top + 300)};
    }
    QPoint tokenPoint(int player) const {
        const TokenPlace place = ui.board.tokenPlace(player);
        return {px(place.left + TokenWidth / 2), px(place.top + TokenHeight / 2)};
    }

    QRect tokenRect(int player) const {
        const TokenPlace place = ui.board.tokenPlace(player);
        return QRect(px(place.left), px(place.top), px(TokenWidth), px(TokenHeight));
    }

    void click(QPoint down, QPoint up) {
        QMouseEvent press(QEvent::MouseButtonPress, down, view->mapToGlobal(down), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, up, view->mapToGlobal(up), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }
    void click(QPoint at) { click(at, at); }

    test::UiGame ui;
    std::unique_ptr<Tabla> tabla;
    BoardView* view = nullptr;
};

TEST_F(BoardReadOut, NothingBeforeAnyGame) {
    for (int square : {1, 14, 39})
        EXPECT_EQ(view->toolTipAt(squarePoint(square)), "") << square;
    click(squarePoint(1));
    EXPECT_TRUE(ui.windows.calls.empty());
}

// The board is first drawn whole straight onto the window; the first repaint
// of a part (a blink) keeps a picture of it. Both ways must draw the same
// board, so that no blink leaves a patch of another colour or font behind.
TEST_F(BoardReadOut, TheBoardLooksTheSameDrawnWholeAndFromItsKeptPicture) {
    startGame();
    const QImage drawnWhole = view->grab().toImage();
    view->grab(tokenRect(1)); // a part: the picture is made
    const QImage fromPicture = view->grab().toImage();
    ASSERT_EQ(drawnWhole.size(), fromPicture.size());
    EXPECT_TRUE(drawnWhole == fromPicture);
}

// Before any game nothing else reads the table: the first picture, drawn
// whole, must still carry the boxes' names and prices.
TEST_F(BoardReadOut, TheFirstPictureBeforeAnyGameCarriesTheBoxCaptions) {
    const QImage drawnWhole = view->grab().toImage();
    view->grab(QRect(0, 0, 10, 10)); // a part: the picture is made
    const QImage fromPicture = view->grab().toImage();
    ASSERT_EQ(drawnWhole.size(), fromPicture.size());
    EXPECT_TRUE(drawnWhole == fromPicture);
}

TEST_F(BoardReadOut, TooltipsOfSquaresAndTokens) {
    startGame();
    std::vector<PropertyRecord> table = defaultTable();
    table[13].houses = 2;
    table[15].houses = 5;
    table[15].mortgaged = true;
    ASSERT_TRUE(writeTable(ui.work.file("SaveTab.dat"), table));

    EXPECT_EQ(view->toolTipAt(squarePoint(14)), "14 - Janus Pannonius út  Ház(ak): 2 db.");
    EXPECT_EQ(view->toolTipAt(squarePoint(16)), "16 - Petőfi tér  Szálloda ZÁLOGBAN");
    EXPECT_EQ(view->toolTipAt(squarePoint(0)), "") << "START has no read-out";
    EXPECT_EQ(view->toolTipAt(tokenPoint(1)), "1. számú játékos - Anna ");
    EXPECT_EQ(view->toolTipAt(tokenPoint(2)), "2. számú játékos - Béla ");
    EXPECT_EQ(view->toolTipAt(QPoint(px(5000), px(5000))), "") << "the picture in the middle";
}

// The tip as the pointer's stop shows it, with its markup-looking name.
TEST_F(BoardReadOut, TooltipsStayOnOneLineAndShowNamesAsTyped) {
    startGame();
    ui.state.playerName[2] = "<b>Béla</b> & Co";
    std::vector<PropertyRecord> table = defaultTable();
    table[13].houses = 2;
    table[15].houses = 5;
    table[15].mortgaged = true;
    ASSERT_TRUE(writeTable(ui.work.file("SaveTab.dat"), table));
    tabla->show();

    for (const QPoint at : {squarePoint(14), squarePoint(16), tokenPoint(1), tokenPoint(2)}) {
        const QString text = view->toolTipAt(at);
        SCOPED_TRACE(text.toStdString());
        QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &help);
        QLabel* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "qtooltip_label" && w->isVisible())
                tip = qobject_cast<QLabel*>(w);
        ASSERT_NE(tip, nullptr);
        QTextDocument shown;
        shown.setHtml(tip->text());
        EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, ' '), text);
        EXPECT_LT(tip->sizeHint().height(), 2 * tip->fontMetrics().lineSpacing());
    }
}

TEST_F(BoardReadOut, StreetClickShowsItsCardForInformation) {
    startGame();
    click(squarePoint(14));
    ASSERT_EQ(ui.windows.cardOpenings.size(), 1u);
    EXPECT_EQ(ui.windows.cardOpenings[0].square, 14);
    EXPECT_TRUE(ui.windows.cardOpenings[0].info);
    for (int other : {5, 12, 2, 4, 10, 30, 0})
        click(squarePoint(other));
    click(squarePoint(13), squarePoint(16)); // let go over another square: no click
    EXPECT_EQ(ui.windows.calls, std::vector<std::string>{"streetCard"});
}

TEST_F(BoardReadOut, TokenClickShowsThatPlayersStanding) {
    startGame();
    int shown = 0;
    ui.windows.onPlayerInfo = [&] { shown = ui.windows.playerInfos.back().player; };
    click(tokenPoint(2));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(ui.windows.calls, std::vector<std::string>{"playerInfo"});
}

} // namespace
} // namespace vk
