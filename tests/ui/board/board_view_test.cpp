// The board's read-out under the mouse: tooltips of squares and tokens, and
// the clicks that open a street's card or a player's standing.
#include "ui/board/board_view.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "game/events.h"
#include "property/building.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "support/fakes.h"
#include "ui/art/token_art.h"
#include "ui/board/board_window.h"
#include "ui/board/name_dialog.h"
#include "ui/common/layout.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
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


// The board as the screen holds it: each repaint paints only the region Qt
// asks for onto what was there. The fixture keeps a copy of the screen that
// way, so that a repaint that leaves out a changed part shows as a
// difference from the board drawn whole.
class BoardOnScreen : public BoardReadOut, public QObject {
protected:
    void SetUp() override {
        BoardReadOut::SetUp();
        startGame();
        // The test blinks the token itself.
        ui.timers.setEnabled(TimerId::Blink, false);
        tabla->show();
        settle();
        screen = drawn(view->rect());
        view->installEventFilter(this);
    }
    void TearDown() override { view->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view && event->type() == QEvent::Paint && !drawing)
            repainted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    // A region of the board drawn anew over the picture given (the whole
    // board onto a blank picture by default).
    QImage drawn(const QRegion& region, QImage onto = QImage()) {
        if (onto.isNull()) {
            // In the format the screen and the kept picture have, so that
            // a blend rounds alike whichever draws it.
            onto = QImage(view->size(), QPixmap(1, 1).toImage().format());
            onto.fill(Qt::magenta);
        }
        drawing = true;
        view->render(&onto, region.boundingRect().topLeft(), region);
        drawing = false;
        return onto;
    }
    // Makes a change and brings the screen copy up to date with the repaints
    // it caused; returns their share of the board's area.
    double change(const std::function<void()>& make) {
        repainted = QRegion();
        make();
        settle();
        screen = drawn(repainted, screen);
        qint64 area = 0;
        for (const QRect& r : repainted.intersected(view->rect()))
            area += qint64(r.width()) * r.height();
        return double(area) / (view->width() * view->height());
    }

    QImage screen;
    QRegion repainted;
    bool drawing = false;
};

// Each change repaints its own small part, and the board on the screen is
// then exactly the board drawn whole.
TEST_F(BoardOnScreen, AChangeRepaintsOnlyItsPartAndTheScreenMatchesTheWholeBoard) {
    struct Case {
        const char* what;
        std::function<void()> make;
        double largestShare;
    };
    const TokenPlace start = ui.board.tokenPlace(1);
    const Case cases[] = {
        {"a dice tick", [&] { ui.board.setDieFaces(3, 4); }, 0.03},
        {"the roll's last tick", [&] { ui.game.events.emit(DiceRolled{1, 6, 6}); ui.board.setDieFaces(6, 6); }, 0.03},
        {"a step", [&] { ui.board.setTokenPlace(1, {start.left - 1050, start.top}); }, 0.01},
        {"a blink", [&] { ui.board.blink(); }, 0.01},
        {"the blink back", [&] { ui.board.showCurrentToken(); }, 0.01},
        {"the doubles", [&] { ui.board.setDoublesCaption(1); }, 0.01},
        {"money paid",
         [&] {
             ui.state.playerCash[1] -= 2000;
             ui.game.events.emit(TaxPaid{1, 4, 2000});
         },
         0.05},
        {"the dice frame hidden", [&] { ui.board.setDiceFrameShown(false); }, 0.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double share = change(c.make);
        EXPECT_GT(share, 0.0);
        EXPECT_LE(share, c.largestShare);
        EXPECT_TRUE(screen == drawn(view->rect()));
    }
}

// A blink reaches the screen before the event loop turns again, and only
// its token's place; a change with more to it waits for the loop, so that
// it reaches the screen as one picture.
TEST_F(BoardOnScreen, ABlinkIsPaintedAtOnceAStepWaitsForTheLoop) {
    const QRect place = tokenRect(1);
    for (const char* what : {"blinked away", "shown again"}) {
        SCOPED_TRACE(what);
        repainted = QRegion();
        if (ui.board.tokenPainted(1))
            ui.board.blink();
        else
            ui.board.showCurrentToken();
        EXPECT_TRUE(repainted.boundingRect().intersects(place));
        EXPECT_LE(repainted.boundingRect().width(), 2 * place.width());
        settle();
    }
    const TokenPlace start = ui.board.tokenPlace(1);
    repainted = QRegion();
    ui.board.setTokenPlace(1, {start.left - 1050, start.top});
    EXPECT_TRUE(repainted.isEmpty());
    settle();
    EXPECT_FALSE(repainted.isEmpty());
}

// A blink takes the token's ground from a copy of the kept picture: the
// copy must follow the box's new colour.
TEST_F(BoardOnScreen, ABlinkShowsTheNewColourOfTheBoxUnderTheToken) {
    const TokenPlace place = ui.board.tokenPlace(1);
    const int square = squareAt(place.left + TokenWidth / 2, place.top + TokenHeight / 2);
    const BoxLayout& box = BoxLayouts[static_cast<std::size_t>(square)];
    const QRect boxRect = twRect(box.left, box.top, BoxSize, BoxSize);
    const auto sameBox = [&] { return screen.copy(boxRect) == drawn(view->rect()).copy(boxRect); };
    change([&] { ui.board.blink(); }); // the copy of the old ground is made
    change([&] { ui.board.showCurrentToken(); });
    change([&] { ui.board.setBoxColour(square, 0x40C040); });
    EXPECT_TRUE(sameBox());
    const QRect ground = twRect(place.left, place.top, TokenWidth, TokenHeight);
    for (const char* what : {"blinked away", "shown again"}) {
        SCOPED_TRACE(what);
        const double share = change([&] {
            if (ui.board.tokenPainted(1))
                ui.board.blink();
            else
                ui.board.showCurrentToken();
        });
        EXPECT_LE(share, 0.01);
        EXPECT_TRUE(sameBox());
        if (!ui.board.tokenPainted(1)) {
            EXPECT_EQ(screen.pixelColor(ground.center()), QColor(0x40, 0xC0, 0x40));
        }
    }
}

// A blink copies a picture of the token's place kept from an earlier blink.
// Whatever else shows there must come into that picture: after each change
// below, the token blinked away and back looks as the board drawn whole.
TEST_F(BoardOnScreen, ABlinkAfterAChangeNearTheTokenShowsThePlaceAsItIsNow) {
    const auto key = [&](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        view->cursorKey(press);
    };
    const TokenPlace first = ui.board.tokenPlace(1), second = ui.board.tokenPlace(2);
    const TokenPlace onFirstStreet{first.left - 1050, first.top};
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"the keyboard's cursor comes onto the square", [&] { key(Qt::Key_Right); }},
        {"the cursor goes", [&] { key(Qt::Key_Escape); }},
        {"the token beside it steps away", [&] { ui.board.setTokenPlace(2, {second.left - 1050, second.top}); }},
        {"the token beside it comes back", [&] { ui.board.setTokenPlace(2, second); }},
        {"the token steps onto a street", [&] { ui.board.setTokenPlace(1, onFirstStreet); }},
        {"the street is bought", [&] { ui.game.events.emit(SquareBought{1, 1, 600}); }},
        {"the other token comes onto the street too",
         [&] { ui.board.setTokenPlace(2, {second.left - 1050, second.top}); }},
    };
    for (int i = 0; i < 2; ++i) // both pictures of the place are made
        change([&] { ui.board.blink(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        change(c.make);
        ASSERT_TRUE(screen == drawn(view->rect()));
        for (const char* how : {"blinked", "blinked back"}) {
            SCOPED_TRACE(how);
            EXPECT_LE(change([&] { ui.board.blink(); }), 0.01);
            EXPECT_TRUE(screen == drawn(view->rect()));
        }
    }
}

// A token standing at a fraction of a pixel (here its top, in the left
// column) is drawn once at that fraction and then copied: it must look as
// the token drawn smoothed straight onto the board at its place.
TEST_F(BoardOnScreen, ATokenAtAFractionOfAPixelLooksAsIfDrawnStraightOntoTheBoard) {
    const TokenPlace start = ui.board.tokenPlace(1);
    const TokenPlace place{start.left - 10 * 1050, start.top - 1052};
    const QRectF exact = twRectF(place.left, place.top, TokenWidth, TokenHeight);
    ASSERT_NE(exact.top(), std::floor(exact.top())) << "the place must fall between pixels";
    change([&] { ui.board.setTokenPlace(1, place); });
    change([&] { ui.board.blink(); });
    QImage expected = screen; // the board under the token
    change([&] { ui.board.showCurrentToken(); });
    {
        QPainter p(&expected);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        const QPixmap token = art::tokenPixmap(1, exact.size().toSize(), 1.0);
        p.drawPixmap(exact, token, QRectF(token.rect()));
    }
    int worst = 0;
    const QRect around = exact.toAlignedRect().adjusted(-2, -2, 2, 2);
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) {
            const QColor a = screen.pixelColor(x, y), b = expected.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    EXPECT_LE(worst, 2) << "no pixel of the token further off than rounding";
    EXPECT_TRUE(screen == drawn(view->rect()));
}

int countPixels(const QImage& image, const QRect& place, const std::function<bool(QColor)>& kind) {
    int count = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            count += kind(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

// Houses and a hotel appear on the street built on, on the screen at once,
// and nowhere else.
TEST_F(BoardOnScreen, BuildingsAppearOnTheirStreetsBoxTheMomentTheyAreBuilt) {
    {
        PropertyTable table = openRunningTable(ui.game, PropertyTable::Mode::ReadWrite);
        for (int street : {1, 3}) { // the whole first group
            PropertyRecord record = table.read(street);
            record.owner = 1;
            ASSERT_TRUE(table.write(street, record));
        }
    }
    ui.state.playerCash[1] = 1000000;
    change([&] { view->refreshBoxCaptions(); });
    const auto strip = [](int square) {
        const BoxLayout& box = BoxLayouts[static_cast<std::size_t>(square)];
        return twRect(box.left + 30, box.top + 15, 1020, 210);
    };
    const auto green = [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; };
    const auto red = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
    struct Step {
        int street;
        bool houses, hotel; // on street 1 afterwards
    };
    for (const Step& step : {Step{1, true, false}, Step{3, true, false}, Step{1, true, false},
                             Step{3, true, false}, Step{1, true, false}, Step{3, true, false},
                             Step{1, true, false}, Step{3, true, false}, Step{1, false, true}}) {
        SCOPED_TRACE(step.street);
        EXPECT_LT(change([&] { ASSERT_EQ(buildHouse(ui.game, step.street, false).result,
                                         BuildStep::Result::Built); }),
                  0.05);
        EXPECT_EQ(countPixels(screen, strip(1), green) > 0, step.houses);
        EXPECT_EQ(countPixels(screen, strip(1), red) > 0, step.hotel);
    }
    EXPECT_GT(countPixels(screen, strip(3), green), 0);
    for (int other : {5, 6, 8, 9, 11, 21, 39})
        EXPECT_EQ(countPixels(screen, strip(other), green), 0) << other;
}

} // namespace
} // namespace vk
