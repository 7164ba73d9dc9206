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
#include "ui/common/game_windows.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::control;

// The windows the program opens, on the fakes of the other seams.
struct RealWindowsGame {
    test::TempDir work;
    GameState state;
    BoardModel board{state};
    GameWindows windows;
    test::FakePrompter prompter;
    test::FakeSounds sounds;
    test::ScriptedRandom random;
    test::FakeTimers timers;
    Game game{state, board, windows, prompter, sounds, random, timers,
              Paths{VARKONDA_GAME_DIR, work.path().string()}};
    TurnCycle turn{game};

    explicit RealWindowsGame(int players) {
        windows.attach(game);
        test::seatPlayers(state, board, players);
        EXPECT_TRUE(writeTable(runningTablePath(game), defaultTable()));
    }
};

// Plays the person at the keyboard: each modal window, as it opens, is noted
// and handled by its entry in `play` (by default closed with its own button).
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
        const std::string name = window->objectName().toStdString();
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
    QDialog* m_handled = nullptr;
    test::ModalRescue m_rescue; // a window that stays open fails its test, not the suite
};

TEST(DebtOnTheGamesWindows, APlayerInDebtMortgagesAndRolls) {
    RealWindowsGame g(2);
    {
        PropertyTable table = openRunningTable(g.game, PropertyTable::Mode::ReadWrite);
        PropertyRecord street = table.read(9); // Kisfaludy út, 1200 Ft
        street.Owner = 1;
        ASSERT_TRUE(table.write(9, street));
    }
    g.state.PlayerMoney[1] = -400;
    AtTheKeyboard player;
    player.play["frm_Zalog"] = [](QDialog* window) {
        test::keyToRow(control<QTreeWidget>(window, "ListView1"), 9);
        test::press(window, "cmd_Zalogba");
        test::press(window, "Command1");
    };

    g.turn.rollRequest();

    EXPECT_EQ(player.opened, (std::vector<std::string>{"frm_Zalog"}));
    EXPECT_EQ(g.state.PlayerMoney[1], 200);
    EXPECT_EQ(g.board.cashCaption(), formatMoney(200));
    EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(200));
    EXPECT_TRUE(g.prompter.messages.empty());
    EXPECT_TRUE(g.timers.enabled(TimerId::Dice)) << "the debt is paid, the dice roll";
}

TEST(DebtOnTheGamesWindows, FirstBankruptcyOfThreeOnlyNoticesTheSecondEndsTheGame) {
    RealWindowsGame g(3);
    g.state.PlayerMoney[1] = -100;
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
    EXPECT_EQ(g.state.CurrentPlayer, 2);
    EXPECT_TRUE(g.board.rollEnabled());

    g.state.PlayerMoney[2] = -1;
    player.opened.clear();
    g.turn.rollRequest();
    EXPECT_EQ(player.opened,
              (std::vector<std::string>{"frm_Zalog", "frm_AdVet", "frm_csod", "frm_vege"}));
    EXPECT_EQ(winnerShown, "Cili");
    EXPECT_FALSE(g.board.rollEnabled()) << "\"DOBÁS\" stays disabled";
    EXPECT_EQ(g.prompter.messages.size(), 2u) << "one question for each bankruptcy";
}

} // namespace
} // namespace vk
