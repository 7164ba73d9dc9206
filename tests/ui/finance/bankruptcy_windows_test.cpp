/*
 * Drives frm_csod, frm_vege and the Scroller directly, without the turn cycle. Each window test
 * seats three players through TableGame, changes the game state and only then builds the window,
 * whose labels are compared with that state. Refused closes are read back from the prompter's list
 * of messages, the effect of the end button from the board model. The scroller is stepped by hand
 * through tick(), so its test does not have to let time pass.
 */
#include "ui/finance/bankruptcy_windows.h"

#include "finance/table_game.h"
#include "game/board_model.h"
#include "text/money.h"
#include "ui/common/layout.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"

#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

namespace vk {
namespace {

using test::control;

// The comparison is exact: the double blanks, the paired apostrophes and the \r\n are all part of
// the expected text.
const std::string Sorry = "Csak a  ''Tudomásul vettem''  gombbal lehet \r\n bezárni az ablakot...";

TEST(BankruptcyNotice, NamesTheBoardsPlayerAndClosesOnlyByItsButton) {
    test::TableGame g(3);
    g.state.currentPlayer = 2;
    // The blanks around the name are there to be trimmed; the label must show "Béla" alone.
    g.state.playerName[2] = "  Béla  ";
    frm_csod notice(g.game, nullptr);
    notice.show();

    EXPECT_EQ(notice.windowTitle(), "Csődeljárás vége...");
    EXPECT_EQ(control<QLabel>(&notice, "Label2")->text(), "KEDVES");
    EXPECT_EQ(control<QLabel>(&notice, "lb_PlayNeve")->text(), "Béla");
    EXPECT_EQ(control<QLabel>(&notice, "Label1")->text(),
              "Sajnos minden vagyonodat elveszítetted, így csődbe mentél.\n"
              "Remélem azért nem ment el a kedved és legközelebb több szerencsével jársz. ");
    EXPECT_EQ(control<QLabel>(&notice, "Label3")->text(), "Innen már nincs vissza út. Nyomd meg !  ----->");

    // The close box and Esc are refused, each with the same word.
    notice.close();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&notice, &esc);
    EXPECT_TRUE(notice.isVisible());
    ASSERT_EQ(g.prompter.messages.size(), 2u);
    for (const auto& m : g.prompter.messages) {
        EXPECT_EQ(m.title, "Sorry!");
        EXPECT_EQ(m.text, Sorry);
        EXPECT_EQ(m.buttons, Buttons::Ok);
    }

    auto* button = control<QPushButton>(&notice, "cmd_csod");
    EXPECT_EQ(button->text(), "&Tudomásul vettem !");
    button->click();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_EQ(notice.result(), QDialog::Accepted);
    // Still two: closing by the button must not pass through the refusal that answers the close
    // box.
    EXPECT_EQ(g.prompter.messages.size(), 2u);
}

TEST(GameEndWindow, NamesTheWinnerWithHisCashAndPropertyTotal) {
    test::TableGame g(3);
    // With players 1 and 3 out, player 2 is the one left to be named.
    g.state.playerInGame[1] = false;
    g.state.playerInGame[3] = false;
    g.state.playerName[2] = " Béla ";
    g.state.playerCash[2] = 1234567;
    g.set(1, 2, 5);        // 600 + 5 x 500
    g.set(11, 2, 0, true); // mortgaged, at full value: 1400
    g.set(3, 1, 3);        // someone else's
    frm_vege end(g.game, nullptr);
    end.show();

    EXPECT_EQ(end.windowTitle(), "Játék vége.");
    EXPECT_EQ(control<QLabel>(&end, "Label2")->text(), "A mai játékot");
    auto* name = control<QLabel>(&end, "lb_PlayNeve");
    EXPECT_EQ(name->text(), "Béla");
    EXPECT_EQ(name->palette().color(QPalette::WindowText), rgb(0xC00000));
    // The property total is 600 + 2500 + 1400 = 4500; square 3 belongs to player 1 and must add
    // nothing.
    EXPECT_EQ(control<QLabel>(&end, "Label1")->text().toStdString(),
              "Nyerte meg, vagyona készpénzben:\n" + formatMoney(1234567) +
                  "\nIngatlanokban pedig: \n" + formatMoneyWide(600 + 5 * 500 + 1400) +
                  "\n\nRemélem azért nem bízod el magad...");

    // Rolling has to be possible beforehand, or finding it disabled after the click would prove
    // nothing.
    ASSERT_TRUE(g.board.rollEnabled());
    auto* button = control<QPushButton>(&end, "cmd_end");
    EXPECT_EQ(button->text(), "&VÉGE");
    button->click();
    EXPECT_FALSE(end.isVisible());
    EXPECT_FALSE(g.board.rollEnabled());
}

TEST(Scroller, MovesTheNameLeftAndBringsItBackFromTheRight) {
    QWidget window;
    window.resize(twSize(5430, 2895));
    QLabel* label = makeLabel(&window, "lb_PlayNeve", "Béla", twRect(0, 540, 600, 330));
    Scroller scroller(label, 100, 100, 5200);
    scroller.start(300);
    EXPECT_EQ(label->x(), px(300));
    scroller.tick();
    EXPECT_EQ(scroller.leftTwips(), 200);
    EXPECT_EQ(label->x(), px(200));
    // Eight more steps of 100 twips lead from 200 to -600, where the left edge plus the width of
    // 600 is exactly 0. That limit still counts as shown; the step after it jumps to 5200 instead
    // of going on to -700.
    for (int i = 0; i < 8; ++i)
        scroller.tick();
    EXPECT_EQ(scroller.leftTwips(), -600) << "still showing its right edge";
    scroller.tick();
    EXPECT_EQ(scroller.leftTwips(), 5200) << "gone on the left, back from the right";
    EXPECT_EQ(label->x(), px(5200));
    EXPECT_EQ(label->y(), px(540));
}

} // namespace
} // namespace vk
