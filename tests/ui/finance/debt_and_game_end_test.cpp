// The debt check of the turn cycle on the game's own windows, as the program
// wires them: a player in debt raises cash in the mortgage dialog, players
// go bankrupt, the last one left is named.

#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"
#include "support/fakes.h"
#include "text/money.h"
#include "ui/app/game_windows.h"
#include "ui/common/qt_platform.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::control;

// The windows the program opens, on the fakes of the other seams; with
// QtPrompter, its message boxes too.
template <typename P>
struct WindowsGame {
    test::TempDir work;
    GameState state;
    BoardModel board{state};
    GameWindows windows;
    P prompter;
    test::FakeSounds sounds;
    test::ScriptedRandom random;
    test::FakeTimers timers;
    Game game{state, board, windows, prompter, sounds, random, timers,
              Paths{VARKONDA_GAME_DIR, work.path().string()}};
    TurnCycle turn{game};

    explicit WindowsGame(int players) {
        board.follow(game.events);
        windows.attach(game);
        test::seatPlayers(state, board, players);
        EXPECT_TRUE(writeTable(runningTablePath(game), defaultTable()));
    }
};
// The program's message boxes, less a round that never ends: that fails the
// test instead of hanging the suite.
class BoxesAtMostFiveTimes : public QtPrompter {
public:
    Answer message(const std::string& title, const std::string& text, Icon icon,
                   Buttons buttons) override {
        if (++m_asked > 5) {
            ADD_FAILURE() << "asked again and again: " << title;
            return Answer::Yes;
        }
        return QtPrompter::message(title, text, icon, buttons);
    }

private:
    int m_asked = 0;
};

using RealWindowsGame = WindowsGame<test::FakePrompter>;
using RealBoxesGame = WindowsGame<BoxesAtMostFiveTimes>;

// Plays the person at the keyboard: each modal window, as it opens, is noted
// and handled by its entry in `play` (by default closed with its own button).
// A message box goes by the name "box".
class AtTheKeyboard {
public:
    std::vector<std::string> opened;
    std::map<std::string, std::function<void(QDialog*)>> play;

    AtTheKeyboard() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start();
    }

private:
    void look() {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window || window == m_handled)
            return;
        m_handled = window;
        const std::string name =
            qobject_cast<QMessageBox*>(window) ? "box" : window->objectName().toStdString();
        opened.push_back(name);
        if (auto it = play.find(name); it != play.end())
            it->second(window);
        else if (auto* close = closeButton(window, name))
            close->click();
    }

    static QPushButton* closeButton(QDialog* window, const std::string& name) {
        static const std::map<std::string, const char*> buttons = {
            {"frm_Zalog", "Command1"}, {"frm_AdVet", "cmd_Vissza"},
            {"frm_csod", "cmd_csod"},  {"frm_vege", "cmd_end"}};
        const auto it = buttons.find(name);
        return it == buttons.end() ? nullptr : control<QPushButton>(window, it->second);
    }

    QTimer m_timer;
    // Guarded: the next window of the same kind may be built where this one was.
    QPointer<QDialog> m_handled;
    test::ModalRescue m_rescue; // a window that stays open fails its test, not the suite
};

TEST(DebtOnTheGamesWindows, APlayerInDebtMortgagesAndRolls) {
    RealWindowsGame g(2);
    {
        PropertyTable table = openRunningTable(g.game, PropertyTable::Mode::ReadWrite);
        PropertyRecord street = table.read(9); // Kisfaludy út, 1200 Ft
        street.owner = 1;
        ASSERT_TRUE(table.write(9, street));
    }
    g.state.playerCash[1] = -400;
    AtTheKeyboard player;
    player.play["frm_Zalog"] = [](QDialog* window) {
        test::keyToRow(control<QTreeWidget>(window, "ListView1"), 9);
        test::press(window, "cmd_Zalogba");
        test::press(window, "Command1");
    };

    g.turn.rollRequest();

    EXPECT_EQ(player.opened, (std::vector<std::string>{"frm_Zalog"}));
    EXPECT_EQ(g.state.playerCash[1], 200);
    EXPECT_EQ(g.board.cashCaption(), formatMoney(200));
    EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(200));
    EXPECT_TRUE(g.prompter.messages.empty());
    EXPECT_TRUE(g.timers.enabled(TimerId::Dice)) << "the debt is paid, the dice roll";
}

TEST(DebtOnTheGamesWindows, FirstBankruptcyOfThreeOnlyNoticesTheSecondEndsTheGame) {
    RealWindowsGame g(3);
    g.state.playerCash[1] = -100;
    g.prompter.yesNoDefault = Answer::Yes;
    AtTheKeyboard player;
    std::string winnerShown;
    player.play["frm_vege"] = [&](QDialog* window) {
        winnerShown = control<QLabel>(window, "lb_PlayNeve")->text().toStdString();
        test::press(window, "cmd_end");
    };

    g.turn.rollRequest();
    EXPECT_EQ(player.opened, (std::vector<std::string>{"frm_Zalog", "frm_AdVet", "frm_csod"}));
    EXPECT_FALSE(g.board.tokenShown(1));
    EXPECT_EQ(g.state.currentPlayer, 2);
    EXPECT_TRUE(g.board.rollEnabled());

    g.state.playerCash[2] = -1;
    player.opened.clear();
    g.turn.rollRequest();
    EXPECT_EQ(player.opened,
              (std::vector<std::string>{"frm_Zalog", "frm_AdVet", "frm_csod", "frm_vege"}));
    EXPECT_EQ(winnerShown, "Cili");
    EXPECT_FALSE(g.board.rollEnabled()) << "\"DOBÁS\" stays disabled";
    EXPECT_EQ(g.prompter.messages.size(), 2u) << "one question for each bankruptcy";
}

// The question as the program asks it: one stray Enter after the two windows
// must not bankrupt a player who may still have something to sell.
TEST(BankruptcyQuestion, EnterAndEscAnswerNoWhereOtherQuestionsTakeYesFromEnter) {
    struct Case {
        const char* name;
        Buttons buttons;
        int key;
        Answer answer;
    };
    const Case cases[] = {
        {"Enter", Buttons::YesNoDefaultNo, Qt::Key_Return, Answer::No},
        {"keypad Enter", Buttons::YesNoDefaultNo, Qt::Key_Enter, Answer::No},
        {"Esc", Buttons::YesNoDefaultNo, Qt::Key_Escape, Answer::No},
        {"Enter elsewhere", Buttons::YesNo, Qt::Key_Return, Answer::Yes},
        {"Esc elsewhere", Buttons::YesNo, Qt::Key_Escape, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QtPrompter prompter;
        test::ModalRescue rescue(2000);
        bool defaultIsNo = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(prompter.message("Q", "Biztos?", Icon::Question, c.buttons), c.answer);
        EXPECT_EQ(defaultIsNo, c.buttons == Buttons::YesNoDefaultNo);
    }
}

TEST(DebtOnTheGamesWindows, NoAfterARoundThatRaisedNothingOpensBothWindowsAgain) {
    RealBoxesGame g(2);
    g.state.playerCash[1] = -500; // and nothing to sell
    AtTheKeyboard player;
    int questions = 0;
    player.play["box"] = [&](QDialog* box) {
        // Enter the first time, Yes the second.
        ++questions;
        if (questions == 1)
            QTest::keyClick(box, Qt::Key_Return);
        else
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    };

    g.turn.rollRequest();

    EXPECT_EQ(player.opened, (std::vector<std::string>{"frm_Zalog", "frm_AdVet", "box", "frm_Zalog",
                                                       "frm_AdVet", "box", "frm_csod", "frm_vege"}));
    EXPECT_FALSE(g.board.tokenShown(1));
}

// A program being closed ends every window as it opens, the question too;
// the debt round must then end, with the player still in the game.
TEST(DebtOnTheGamesWindows, AProgramClosingInTheDebtRoundEndsTheRoundUnanswered) {
    RealBoxesGame g(2);
    g.state.playerCash[1] = -500;
    AtTheKeyboard player;
    player.play["frm_Zalog"] = [](QDialog*) { QCoreApplication::exit(0); };
    bool returned = false;
    // The main loop of a running program, which the exit ends.
    QTimer::singleShot(0, [&] {
        g.turn.rollRequest();
        returned = true;
    });
    QCoreApplication::exec();

    EXPECT_TRUE(returned);
    EXPECT_EQ(player.opened, std::vector<std::string>{"frm_Zalog"});
    EXPECT_TRUE(g.board.tokenShown(1)) << "nobody said Yes";
    EXPECT_EQ(g.state.playerInGame[1], true);
    EXPECT_EQ(g.state.currentPlayer, 1);
}

} // namespace
} // namespace vk
