// Where the windows land beside the board, under a real window manager that
// frames them with a title bar. The offscreen runs of the suite skip these:
// without frames a window lands right whatever its frame's height. ctest
// runs them once more through ui/under_window_manager.sh (Xvfb and openbox).

#include "finance/cards.h"
#include "finance/jail.h"
#include "property/holdings_fixture.h"
#include "saves/saved_games.h"
#include "ui/board/name_dialog.h"
#include "ui/common/layout.h"
#include "ui/finance/bankruptcy_windows.h"
#include "ui/finance/card_window.h"
#include "ui/finance/jail_dialog.h"
#include "ui/finance/mortgage_dialog.h"
#include "ui/finance/trade_dialog.h"
#include "ui/info/help_window.h"
#include "ui/info/player_info_window.h"
#include "ui/property/railway_card.h"
#include "ui/property/street_card.h"
#include "ui/property/utility_card.h"
#include "ui/saves/load_dialog.h"
#include "ui/saves/save_dialog.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

// Lets the window manager and Qt finish what they are doing with a window:
// waits until its frame is known and has stood still for a while.
void settle(QWidget* window) {
    // A frameless window never gets a frame, so for it standing still is enough.
    const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint);
    // The upper limit for the whole wait. When it runs out the function just returns, and a window
    // in the wrong place shows up in the caller's checks.
    const QDeadlineTimer deadline(3000);
    QRect last;
    QDeadlineTimer still(300);
    while (!deadline.hasExpired()) {
        // Handles events for at most about 20 ms at a time, so both timers are looked at often.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        const QRect now = window->frameGeometry();
        if (now != last) {
            // Any move or resize starts the 300 ms again. If the frame arrives after 120 ms, the
            // wait ends no sooner than 420 ms.
            last = now;
            still.setRemainingTime(300);
        } else if (still.hasExpired() && (!framed || now != window->geometry())) {
            // For a framed window, a frame equal to the bare geometry means that the title bar is
            // not known yet, so standing still does not end the wait until the two differ.
            return;
        }
    }
}

class WindowManagerPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        // Both are needed: X11 alone could be any desktop, whose window manager may place windows
        // by its own rules. Skipping in SetUp skips the test body as well.
        if (QGuiApplication::platformName() != "xcb" || qgetenv("VARKONDA_WINDOW_MANAGER_TEST") != "1")
            GTEST_SKIP() << "needs X11 with a window manager (ctest's ui_window_manager)";
        test::setUpTable(ui, {{1, 2}}, 2);
        ui.state.currentPlayer = 1;
        ui.state.playerPosition[1] = 3;
        ui.random.values = {0.5, 0.5, 0.5, 0.5}; // a card drawn at each opening
        board.setWindowTitle("Tábla");
        board.resize(px(11670), px(9000));
        // Away from the screen's corner, so a place measured from the screen instead of the board
        // would come out wrong.
        board.move(30, 10);
        board.show();
        // The board's frame must be final before any window opens, since expected measures from
        // it.
        settle(&board);
    }

    // Measures from the corner of the board's frame, title bar included, and reads that frame anew
    // on each call. The offsets are twips, turned into pixels by px.
    QPoint expected(int leftTwips, int topTwips) const {
        return board.frameGeometry().topLeft() + QPoint(px(leftTwips), px(topTwips));
    }

    test::UiGame ui;
    QWidget board;
};

struct Opening {
    const char* name;
    // Takes the board as a parameter, so the entries need no capture.
    std::function<QWidget*(Game&, QWidget*)> make;
    int left, top; // twips from the board's corner
};

TEST_F(WindowManagerPlacement, EveryWindowsFrameLandsWhereItsPlaceIsAtEveryOpening) {
    const std::vector<Opening> openings = {
        {"frmTip", [](Game& g, QWidget* b) { return new frmTip(drawCard(g, Deck::Luck).face, b); }, 2000, 4300},
        {"frm_borton", [](Game& g, QWidget* b) { return new frm_borton(jailOffer(g.state), b); }, 3950, 4050},
        {"frm_Zalog", [](Game& g, QWidget* b) { return new frm_Zalog(g, b); }, 1410, 2000},
        {"frm_AdVet", [](Game& g, QWidget* b) { return new frm_AdVet(g, b); }, 1410, 2000},
        {"frm_Help", [](Game& g, QWidget* b) { return new frm_Help(g, b); }, 1410, 2000},
        {"frm_play_info", [](Game&, QWidget* b) { return new frm_play_info(PlayerInfoRows{}, b); }, 2300, 4050},
        {"frm_FileMent", [](Game& g, QWidget* b) { return new frm_FileMent(g, dialogSlots(g), b); }, 1410, 2000},
        {"frm_FileBetolt", [](Game& g, QWidget* b) { return new frm_FileBetolt(g, dialogSlots(g), b); }, 1410, 2000},
        {"frm_csod", [](Game& g, QWidget* b) { return new frm_csod(g, b); }, 1450, 4300},
        {"frm_vege", [](Game& g, QWidget* b) { return new frm_vege(g, b); }, 1450, 4300},
        {"frm_Telek", [](Game& g, QWidget* b) { return new frm_Telek(g, openStreetCard(g), b); }, 1410, 3000},
        {"frm_vasut", [](Game& g, QWidget* b) { return new frm_vasut(g, openRailwayCard(g), b); }, 1410, 2000},
        {"frm_elektro", [](Game& g, QWidget* b) { return new frm_elektro(g, openUtilityCard(g), b); }, 1410, 2000},
    };
    for (const Opening& o : openings) {
        // Each opening builds a new window on the same board and game, so a place that is right
        // only the first time fails in the second round.
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(o.name) + ", opening " + std::to_string(opening));
            std::unique_ptr<QWidget> window(o.make(ui.game, &board));
            window->show();
            settle(window.get());
            if (!(window->windowFlags() & Qt::FramelessWindowHint)) {
                // Without a frame the check below could pass and prove nothing about the title
                // bar, so its absence is a failure of its own.
                EXPECT_NE(window->frameGeometry(), window->geometry()) << "no frame came";
            }
            EXPECT_EQ(window->frameGeometry().topLeft(), expected(o.left, o.top));
        }
    }
}

TEST_F(WindowManagerPlacement, TheNameDialogKeepsItsPlaceWhenItIsOpenedAgain) {
    // One dialog object for both rounds, unlike the test above: it is hidden and opened again, and
    // must not drift from its first place.
    PlayName dialog(ui.game, &board, {});
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        dialog.open(&board);
        settle(&dialog);
        EXPECT_EQ(dialog.frameGeometry().topLeft(), expected(1500, 4500));
        dialog.hide();
        // Lets the hiding take effect, and the board come to rest, before the next opening
        // measures from it.
        settle(&board);
    }
}

// A move that reaches the window, as a drag of its title bar does.
TEST_F(WindowManagerPlacement, MortgageAndTradeDialogsGoBackWhenMovedTheOthersStay) {
    const std::vector<Opening> openings = {
        {"frm_Zalog", [](Game& g, QWidget* b) { return new frm_Zalog(g, b); }, 1410, 2000},
        {"frm_AdVet", [](Game& g, QWidget* b) { return new frm_AdVet(g, b); }, 1410, 2000},
        {"frm_Help", [](Game& g, QWidget* b) { return new frm_Help(g, b); }, 1410, 2000},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        // The two dialogs listed first return to their place after a move; the help window stays
        // where it was put.
        const bool fixed = std::string(o.name) != "frm_Help";
        std::unique_ptr<QWidget> window(o.make(ui.game, &board));
        window->show();
        settle(window.get());
        const QPoint place = expected(o.left, o.top);
        // The move below is measured from this place, so a window that starts elsewhere would make
        // the last check meaningless.
        ASSERT_EQ(window->frameGeometry().topLeft(), place);
        window->windowHandle()->setFramePosition(place + QPoint(90, 60));
        // Waits at least 300 ms without movement, which gives a dialog the time to go back before
        // its place is read.
        settle(window.get());
        // The help window must end exactly 90 pixels right of and 60 below its place, which also
        // shows that the move itself gets through.
        EXPECT_EQ(window->frameGeometry().topLeft(), fixed ? place : place + QPoint(90, 60));
    }
}

} // namespace
} // namespace vk
