/*
 * Checks frm_borton, where a jailed player pays the fine, uses a card or stays. open() writes the
 * state of player 2, has jailOffer turn it into an offer and shows the dialog. The dialog yields
 * an answer, which answered() applies to the state through applyJailAnswer. Checks of what an
 * answer cost therefore come after answered(), and that call comes after the dialog has closed.
 * Mouse and key events are sent directly to the widgets.
 */
#include "ui/finance/jail_dialog.h"

#include "finance/jail.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/common/layout.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace vk {
namespace {

// The heading tells whether there is a choice: this one when the fine or a card is within reach,
// Stay when neither is.
const QString Choose = "Válassz az alábbi lehetőségek közül.";
const QString Stay = "Sajnos még maradnod kell";

class JailDialog : public ::testing::Test {
protected:
    test::UiGame ui;
    // Refers into ui and so must stay declared after it.
    GameState& s = ui.state;
    std::unique_ptr<frm_borton> dialog;
    // These three point into the current dialog. A second open() destroys that dialog and looks
    // the buttons up again, so a copy kept from before would dangle.
    QPushButton* pay = nullptr;
    QPushButton* card = nullptr;
    QPushButton* stay = nullptr;

    // Player 2 in jail, at the jailed turn after the turn cycle has lowered
    // jailTurnsLeft; the dialog shows his offer, as the turn cycle hands it over.
    void open(std::int32_t cash, std::int16_t cards, std::int16_t turnsLeft = 2) {
        s.playerCount = 2;
        s.currentPlayer = 2;
        s.playerInJail[2] = true;
        s.jailTurnsLeft[2] = turnsLeft;
        s.playerCash[2] = cash;
        s.jailFreeCards[2] = cards;
        // jailOffer reads the state, so the assignments above must come first. A dialog left from
        // an earlier open() is destroyed here.
        dialog = std::make_unique<frm_borton>(jailOffer(s), nullptr);
        dialog->show();
        pay = find<QPushButton>("cmd_fizet");
        card = find<QPushButton>("cmd_kartya");
        stay = find<QPushButton>("cmd_marad");
    }
    template <typename W>
    W* find(const char* name) {
        // Searches the current dialog, so open() must have run before.
        return test::control<W>(dialog.get(), name);
    }
    // The dialog's answer applied as the turn cycle applies it once it has closed.
    JailAnswer answered() { return applyJailAnswer(s, dialog->answer()); }
    // The temporary string lives until the end of the whole expression, so the pointer from
    // c_str() is still valid while find() uses it.
    QString label(int index) { return find<QLabel>(("Label1_" + std::to_string(index)).c_str())->text(); }

    // The middle of a widget, or a place of its own.
    void moveOver(QWidget* target, std::optional<QPointF> place = {}) {
        const QPointF local = place.value_or(QPointF(target->width() / 2.0, target->height() / 2.0));
        // A move with no button held, sent to the target itself; the real mouse pointer plays no
        // part.
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
};

TEST_F(JailDialog, FineAndCardDecideTheButtonsAndTheHeadings) {
    // The fine is 500 Ft, and exactly 500 is enough while 499 is not. The rounds appear just where
    // there is no way out: open() leaves 2 turns, which the dialog shows as 3.
    const struct {
        const char* name;
        std::int32_t cash;
        std::int16_t cards;
        bool payEnabled, cardEnabled;
        QString heading, rounds, roundsText;
    } cases[] = {
        {"exactly 500 Ft", 500, 0, true, false, Choose, "", ""},
        {"499 Ft, no card", 499, 0, false, false, Stay, "3", "kört a börtönben."},
        {"a card and 300 Ft", 300, 1, false, true, Choose, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.cash, c.cards);
        EXPECT_EQ(dialog->windowTitle(), "BÖRTÖN");
        EXPECT_EQ(pay->isEnabled(), c.payEnabled);
        EXPECT_EQ(card->isEnabled(), c.cardEnabled);
        EXPECT_TRUE(stay->isEnabled());
        EXPECT_EQ(label(0), c.heading);
        EXPECT_EQ(label(1), c.rounds);
        EXPECT_EQ(label(2), c.roundsText);
        // The blinker runs in each case, also where the rounds label is empty.
        EXPECT_TRUE(dialog->roundsBlinker().running());
    }
}

TEST_F(JailDialog, PayingTheFineOfExactlyFiveHundredLeavesNothing) {
    open(500, 0);
    pay->click();
    EXPECT_FALSE(dialog->isVisible());
    // Applying the answer is what takes the fine: 500 - 500 = 0.
    EXPECT_EQ(answered(), JailAnswer::PaidFine);
    EXPECT_EQ(s.playerCash[2], 0);
}

TEST_F(JailDialog, UsingTheCardCostsOneCardAndNoMoney) {
    // 300 Ft would not cover the fine, so the card is the only way out, and the cash must come
    // through untouched.
    open(300, 1);
    card->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(answered(), JailAnswer::UsedCard);
    EXPECT_EQ(s.jailFreeCards[2], 0);
    EXPECT_EQ(s.playerCash[2], 300);
}

TEST_F(JailDialog, TheStayButtonCountsTheRoundsThreeTwoOne) {
    for (const int turnsLeft : {2, 1, 0}) {
        // Without cash or card the rounds label is filled too, so it can be compared with the
        // button. The turn under way has already been taken off the counter but is counted in the
        // text: 2 left reads 3, and 0 left still reads 1.
        open(0, 0, static_cast<std::int16_t>(turnsLeft));
        const QString rounds = QString::number(turnsLeft + 1);
        EXPECT_EQ(stay->text(), "&Kimaradsz még  " + rounds + "  körből");
        EXPECT_EQ(label(1), rounds);
        stay->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(answered(), JailAnswer::Stays);
    }
}

// The close box and Esc never free the player: they mean staying.
TEST_F(JailDialog, CloseBoxAndEscMeanStaying) {
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "close box");
        // Both ways out are open to this player, so unchanged cash and cards show that closing
        // took neither.
        open(15000, 1);
        if (esc) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog.get(), &down);
        } else {
            dialog->close();
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(answered(), JailAnswer::Stays);
        EXPECT_EQ(s.playerCash[2], 15000);
        EXPECT_EQ(s.jailFreeCards[2], 1);
    }
}

// The key that asked for the roll, pressed once more, lands in the dialog.
TEST_F(JailDialog, EnterOrSpaceAtTheOpeningStaysAndPaysNothing) {
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(k);
        open(15000, 1);
        dialog->activateWindow();
        // A window becomes active only through the event loop, so events are processed until it
        // is, for two seconds at most. Without an active window there would be no focus widget to
        // check.
        const QDeadlineTimer deadline(2000);
        while (!dialog->isActiveWindow() && !deadline.hasExpired())
            QApplication::processEvents();
        ASSERT_TRUE(dialog->isActiveWindow());
        // The rule behind this test: the focus starts on the button that costs nothing, so a stray
        // key lands there and not on the fine.
        EXPECT_EQ(QApplication::focusWidget(), stay);
        // As the keyboard sends it: to the focused control, which passes on
        // what it does not take.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        const QString text = k == Qt::Key_Space ? " " : "\r";
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
        // Lets anything the keys have queued run before the result is checked.
        QApplication::processEvents();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(answered(), JailAnswer::Stays);
        EXPECT_EQ(s.playerCash[2], 15000);
        EXPECT_EQ(s.jailFreeCards[2], 1);
    }
}

TEST_F(JailDialog, TheButtonUnderTheMouseSpeaksInTheFirstPerson) {
    open(15000, 0); // the card button is disabled
    moveOver(pay);
    EXPECT_EQ(pay->text(), "&Fizetek 500 forintot és tovább megyek");
    EXPECT_EQ(stay->text(), "&Kimaradsz még  3  körből");

    // Going straight from one button to the next must also put the first one back into the second
    // person.
    moveOver(stay);
    EXPECT_EQ(pay->text(), "&Fizetsz 500 forintot és tovább mehetsz");
    EXPECT_EQ(stay->text(), "&Kimaradok még  3  körből");

    moveOver(card);
    EXPECT_EQ(card->text(), "&Szabaduló kártyával tovább mehetsz") << "a disabled button is not spoken for";
    // The disabled button does not change, yet the mouse has left the stay button, which must go
    // back to its usual text.
    EXPECT_EQ(stay->text(), "&Kimaradsz még  3  körből");

    // A new dialog, now with cards, so the card button is enabled; card and pay point into this
    // one from here on.
    open(15000, 2);
    moveOver(card);
    EXPECT_EQ(card->text(), "&Szabaduló kártyával tovább megyek");
    moveOver(dialog.get(), QPointF(5, 5)); // the window's corner, no button there
    EXPECT_EQ(card->text(), "&Szabaduló kártyával tovább mehetsz");
    EXPECT_EQ(pay->text(), "&Fizetsz 500 forintot és tovább mehetsz");
}

TEST_F(JailDialog, TheRoundsBlinkBlackAndYellowEveryHalfSecond) {
    open(0, 0);
    auto* rounds = find<QLabel>("Label1_1");
    const auto colour = [&] { return rounds->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), rgb(0x0000C0));
    std::vector<QColor> seen;
    // Long enough for the changes due at about 500 and 1000 ms, with 400 ms to spare.
    const QDeadlineTimer deadline(1400);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Only changes are noted, so the list gives the order of the colours however often the
        // loop looks.
        if (seen.empty() || seen.back() != colour())
            seen.push_back(colour());
    }
    // Stops the test here if too few colours were seen; the lines below index the first three.
    ASSERT_GE(seen.size(), 3u);
    // The colour at the opening is neither of the two that follow when the blinking sets in.
    EXPECT_EQ(seen[0], rgb(0x0000C0));
    EXPECT_EQ(seen[1], rgb(0x000000));
    EXPECT_EQ(seen[2], rgb(0xFFFF00));
}

TEST_F(JailDialog, OpensBesideTheBoard) {
    QWidget board;
    board.setGeometry(40, 30, 200, 100);
    board.show();
    s.currentPlayer = 1;
    // Built without open(), which passes no parent; the place is measured from the board given
    // here.
    frm_borton window(jailOffer(s), &board);
    window.show();
    EXPECT_EQ(window.size(), twSize(3240, 3135));
    EXPECT_EQ(window.frameGeometry().topLeft(),
              board.frameGeometry().topLeft() + QPoint(px(3950), px(4050)));
}

} // namespace
} // namespace vk
