/*
 * Drives the window in which a player types the two dice, by key presses, and checks the focus,
 * the buttons and the values handed over. The fixture opens a new window for each test and waits
 * until it is active. A digit in the first box moves on to the second, a digit there turns OK on,
 * and Enter on OK closes the window with its dice set. Until then the dice read 0, and closing is
 * refused with a message that the fake prompter records. The last test runs the window modally and
 * types from a timer.
 */
#include "ui/board/manual_dice_window.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/keyboard.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

// The name is the one SetUp gives player 1, trimmed and in capitals, accents included. The text is
// compared whole, so the \r\n pairs and the space before the second of them count.
const std::string Warning = "A beírt dobás értékek hibásak,\r\n"
                            "vagy nincs beírva érték. \r\n"
                            "ÁRVÍZTŰRŐ ÉVA barátunk\r\n"
                            "így nem lehet az ablakot bezárni...\r\n"
                            "Sorry.";

// Runs the events that are pending now and returns; it does not wait for later ones, which is why
// SetUp calls it in a loop.
void settle() {
    QCoreApplication::processEvents();
}

// Sends a key the way the keyboard would: to whatever has the focus.
void press(int key, const QString& text = {}) {
    test::pressFocused(key, text);
    settle();
}

// Each character goes to whatever has the focus by then, so one string can spread over several
// controls. The key code comes from the capital, as Qt numbers its letter keys: "a" is sent as
// 0x41, Qt::Key_A, while the text stays "a".
void type(const QString& chars) {
    for (const QChar c : chars)
        press(c.toUpper().unicode(), QString(c));
}

void pressEnter() {
    press(Qt::Key_Return, QStringLiteral("\r"));
}

class ManualDiceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Values other than 0, so that the zeros the tests read from the window cannot have come
        // from the game's own dice.
        state.die1 = 3;
        state.die2 = 5;
        state.currentPlayer = 1;
        // The outer spaces and mixed case tell the two uses of the name apart: the label trims it
        // and keeps the case, the warning trims it and puts it in capitals.
        state.playerName[1] = "  árvíztűrő Éva ";
        window = std::make_unique<frm_HandPlay>(game.game, nullptr);
        window->show();
        window->activateWindow();
        // The application has a focus widget only while one of its windows is active, so typing
        // before that would reach nothing. Two seconds is the limit.
        const QDeadlineTimer deadline(2000);
        while (!window->isActiveWindow() && !deadline.hasExpired())
            settle();
        // A fatal failure in SetUp makes the test body not run, so no test goes on without an
        // active window.
        ASSERT_TRUE(window->isActiveWindow());
        // The window owns these controls; the pointers hold only as long as it lives.
        box1 = find<QLineEdit>("tx_dk1");
        box2 = find<QLineEdit>("tx_dk2");
        ok = find<QPushButton>("Cmd_OK");
        javit = find<QPushButton>("Cmd_Javit");
    }

    template <typename W>
    W* find(const char* name) {
        return test::control<W>(window.get(), name);
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    // Both boxes filled by typing: OK is enabled and has the focus.
    void fillBoth() {
        // Needs the focus in the first box, with both boxes empty. The 2 moves the focus on, so
        // the 5 lands in the second box. A failed ASSERT leaves this helper only, not the test
        // that called it.
        type(QStringLiteral("2"));
        type(QStringLiteral("5"));
        ASSERT_TRUE(ok->isEnabled());
        ASSERT_EQ(focused(), ok);
    }

    // Holds even while both boxes show digits, because the dice are set only when OK is pressed.
    void expectStillOpenAndUnset() {
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->dice().die1, 0);
        EXPECT_EQ(window->dice().die2, 0);
    }

    // Must stay the first member: the two references below bind to it, and as members are
    // destroyed in reverse order, the window goes before the game it was given.
    test::TestGame game;
    GameState& state = game.state;
    test::FakePrompter& prompter = game.prompter;
    std::unique_ptr<frm_HandPlay> window;
    QLineEdit* box1 = nullptr;
    QLineEdit* box2 = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* javit = nullptr;
};

TEST_F(ManualDiceWindow, OpensEmptyWithTheDiceClearedAndTheNameAsPlainText) {
    EXPECT_EQ(window->dice().die1, 0);
    EXPECT_EQ(window->dice().die2, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Kézi Dobás "));
    EXPECT_EQ(window->size(), QSize(212, 133));
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The frame is centred on the whole screen, not on the part that panels leave free.
    EXPECT_EQ(window->frameGeometry().center(), window->screen()->geometry().center());

    auto* name = find<QLabel>("Label2");
    EXPECT_EQ(name->text(), QStringLiteral("árvíztűrő Éva"));
    // As plain text, a name that contains markup is shown as it was typed.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_TRUE(box1->text().isEmpty());
    EXPECT_TRUE(box2->text().isEmpty());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(focused(), box1);
}

TEST_F(ManualDiceWindow, ControlsStandWhereTheLayoutPutsThem) {
    struct Place {
        const char* name;
        int left, top, width, height; // twips
        const char* text;
    };
    const Place places[] = {
        {"Label2", 60, 120, 3075, 255, nullptr},
        {"Label1_0", 120, 600, 2055, 255, "Egyes dobókocka értéke: "},
        {"tx_dk1", 2220, 540, 555, 375, nullptr},
        {"Label1_1", 120, 1020, 2055, 255, "Kettes dobókocka értéke: "},
        {"tx_dk2", 2220, 960, 555, 375, nullptr},
        {"Cmd_OK", 240, 1500, 795, 375, "&OK"},
        {"Cmd_Javit", 2160, 1500, 795, 375, "&Javítás"},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        QWidget* w = find<QWidget>(p.name);
        ASSERT_NE(w, nullptr);
        // Fifteen twips make a pixel, and every number in the table divides evenly: tx_dk1 at
        // 2220, 540 sized 555 by 375 gives 148, 36 and 37 by 25.
        EXPECT_EQ(w->geometry(),
                  QRect(p.left / 15, p.top / 15, p.width / 15, p.height / 15));
        // Entries without a text are the name label, whose text depends on the player, and the two
        // boxes, which are neither label nor button and would make the cast below null.
        if (!p.text)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            EXPECT_EQ(label->text(), QString::fromUtf8(p.text));
        else
            EXPECT_EQ(qobject_cast<QPushButton*>(w)->text(), QString::fromUtf8(p.text));
    }
}

TEST_F(ManualDiceWindow, DigitDigitEnterHandsBothDiceOverAndCloses) {
    type(QStringLiteral("4"));
    EXPECT_EQ(focused(), box2);
    EXPECT_FALSE(ok->isEnabled());
    type(QStringLiteral("6"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(focused(), ok);
    // Both digits are in and OK has the focus, yet nothing is handed over until Enter presses it.
    expectStillOpenAndUnset();

    pressEnter();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(window->dice().die1, 4);
    EXPECT_EQ(window->dice().die2, 6);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ManualDiceWindow, AnInvalidCharacterEmptiesTheBoxAndDisablesOk) {
    // The digits lie just outside 1 to 6 or further off; the rest are letters in both cases, a
    // space, signs and an accented letter.
    const char* const inputs[] = {"7", "0", "9", "a", "Z", " ", "-", "+", "é"};
    for (const bool second : {false, true}) {
        for (const char* input : inputs) {
            SCOPED_TRACE(std::string(second ? "tx_dk2 " : "tx_dk1 ") + input);
            // One window serves all eighteen rounds, so each starts from empty boxes with the
            // focus in the first, as fillBoth needs.
            box1->setText({});
            box2->setText({});
            box1->setFocus();
            settle();
            fillBoth();
            QLineEdit* box = second ? box2 : box1;
            box->setFocus();
            settle();
            // Entering the box selected the digit, so the key replaces it.
            ASSERT_EQ(box->selectedText(), second ? QStringLiteral("5") : QStringLiteral("2"));
            type(QString::fromUtf8(input));
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_FALSE(ok->isEnabled());
            EXPECT_EQ(focused(), box);
        }
    }
    expectStillOpenAndUnset();
}

TEST_F(ManualDiceWindow, ASecondCharacterAfterADigitEmptiesTheBox) {
    for (QLineEdit* box : {box1, box2}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box1->setText({});
        box2->setText({});
        box1->setFocus();
        settle();
        fillBoth();
        box->setFocus();
        // Without this the digit would still be selected and the 3 would replace it as a valid
        // value. Now the first box would read "23" and the second "53", and two characters are
        // refused whatever they are.
        box->end(false); // the cursor after the digit, nothing selected
        settle();
        type(QStringLiteral("3"));
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(ok->isEnabled());
    }
    // The emptied box takes a fresh digit as usual.
    box1->setFocus();
    settle();
    type(QStringLiteral("1"));
    EXPECT_EQ(box1->text(), QStringLiteral("1"));
    EXPECT_EQ(focused(), box2);
    expectStillOpenAndUnset();
}

TEST_F(ManualDiceWindow, SecondBoxFirstNeedsRetypingOnceTheFirstIsFilled) {
    box2->setFocus();
    settle();
    type(QStringLiteral("5"));
    // With the first box empty, a valid digit in the second neither turns OK on nor lets Enter
    // leave the box.
    EXPECT_FALSE(ok->isEnabled());
    pressEnter();
    EXPECT_EQ(focused(), box2);

    box1->setFocus();
    settle();
    type(QStringLiteral("2"));
    EXPECT_EQ(focused(), box2);
    // Filling the first box does not turn OK on, even after a digit was typed in the second. Only
    // a digit typed there afterwards does.
    EXPECT_FALSE(ok->isEnabled());
    pressEnter(); // OK is still off, so Enter goes nowhere
    EXPECT_EQ(focused(), box2);
    expectStillOpenAndUnset();

    type(QStringLiteral("5"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(focused(), ok);
    pressEnter();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->dice().die1, 2);
    EXPECT_EQ(window->dice().die2, 5);
}

TEST_F(ManualDiceWindow, EnterInTheFirstBoxMovesOnOnlyWhenItHoldsAValue) {
    pressEnter();
    EXPECT_EQ(focused(), box1);
    fillBoth();

    // A correction: Javítás goes back to the first box with its digit
    // selected; Enter there moves on and presses nothing.
    javit->click();
    settle();
    EXPECT_EQ(focused(), box1);
    EXPECT_EQ(box1->selectedText(), QStringLiteral("2"));
    pressEnter();
    EXPECT_EQ(focused(), box2);
    EXPECT_EQ(box2->selectedText(), QStringLiteral("5"));
    expectStillOpenAndUnset();

    // Enter in the second box only moves to OK; it takes another Enter to press it.
    pressEnter();
    EXPECT_EQ(focused(), ok);
    pressEnter();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->dice().die1, 2);
    EXPECT_EQ(window->dice().die2, 5);
}

TEST_F(ManualDiceWindow, ClosingBeforeOkIsRefusedWithTheWarning) {
    struct Way {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture. Esc ignores the window and goes
        // through the focus instead.
        void (*close)(frm_HandPlay&);
    };
    const Way ways[] = {
        {"close box", [](frm_HandPlay& w) { w.close(); }},
        {"Esc", [](frm_HandPlay&) { press(Qt::Key_Escape); }},
        {"reject", [](frm_HandPlay& w) { w.reject(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Cleared for each way, so the count below belongs to that way alone.
        prompter.messages.clear();
        way.close(*window);
        settle();
        // Exactly one: QDialog turns both Esc and a close event into a reject, so a single attempt
        // can pass through more than one handler.
        ASSERT_EQ(prompter.messages.size(), 1u);
        const test::ShownMessage& shown = prompter.messages.front();
        EXPECT_EQ(shown.title, " Figyelem !");
        EXPECT_EQ(shown.text, Warning);
        EXPECT_EQ(shown.icon, Icon::Critical);
        EXPECT_EQ(shown.buttons, Buttons::Ok);
        expectStillOpenAndUnset();
    }

    // With both values typed but OK not pressed, closing is still refused.
    fillBoth();
    prompter.messages.clear();
    window->close();
    EXPECT_EQ(prompter.messages.size(), 1u);
    expectStillOpenAndUnset();
}

// Needs no fixture, as exec shows the window itself and blocks until it is closed.
TEST(ManualDiceRun, ReturnsOnlyOnceBothDiceAreTyped) {
    test::TestGame game;
    game.state.currentPlayer = 2;
    game.state.playerName[2] = "Béla";
    // Typed from inside the modal loop; a refused close first proves the
    // window really waits for its dice.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&typist] {
        QWidget* open = QApplication::activeModalWidget();
        if (!open || !open->isActiveWindow())
            return;
        // Stopped before the first key, because press runs the event loop, where another tick
        // would start the typing over in the middle.
        typist.stop();
        press(Qt::Key_Escape);
        type(QStringLiteral("3"));
        type(QStringLiteral("3"));
        pressEnter();
    });
    // Started before the window exists; ticks do nothing until exec has made it the active modal
    // window.
    typist.start(10);
    const test::ModalRescue rescue;
    frm_HandPlay window(game.game, nullptr);
    window.exec();
    EXPECT_EQ(window.dice().die1, 3);
    EXPECT_EQ(window.dice().die2, 3);
    // The single message comes from the refused Esc; the accepted close adds none. It names player
    // 2, the current one here.
    ASSERT_EQ(game.prompter.messages.size(), 1u);
    EXPECT_NE(game.prompter.messages.front().text.find("BÉLA barátunk"), std::string::npos);
}

} // namespace
} // namespace vk
