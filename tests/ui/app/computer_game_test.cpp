// Games with computer seats through the real board and name dialog,
// offscreen: the seats are chosen from the keyboard, the computers' turns run
// by themselves, and the people's windows stay the people's.

#include "engine/clock_random.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "support/fakes.h"
#include "ui/app/computer_turns.h"
#include "ui/app/session.h"
#include "ui/board/board_window.h"
#include "ui/board/name_dialog.h"
#include "ui/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>

namespace vk {
namespace {

class ComputerGame : public ::testing::Test {
protected:
    void SetUp() override {
        tabla = std::make_unique<Tabla>(session.game, session.turn, session.timers);
        session.setBoardWindow(tabla.get());
        turns = std::make_unique<ComputerTurns>(session, tabla.get());
        tabla->show();
        QApplication::setActiveWindow(tabla.get());
    }
    void TearDown() override {
        while (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            open->done(QDialog::Rejected);
        turns.reset();
    }

    // Alt and the seat's digit: the box's access key, which presses it a
    // moment later.
    static void tick(PlayName* names, int seat) {
        auto* box = names->findChild<QCheckBox*>(QString("chk_Gep_%1").arg(seat - 1));
        const bool before = box->isChecked();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + seat), Qt::AltModifier);
        EXPECT_TRUE(waitFor([&] { return box->isChecked() != before; }, 2000)) << "seat " << seat;
    }

    static bool waitFor(const std::function<bool()>& done, int ms) {
        const QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return done();
    }

    // The players menu's count, then in the name dialog the ticks by their
    // access keys (Alt+1 ...) on the seats listed.
    PlayName* seat(int players, std::initializer_list<int> computers) {
        tabla->playerMenuOpened();
        tabla->choosePlayers(players);
        PlayName* names = tabla->nameDialog();
        test::activate(names);
        for (int n : computers)
            tick(names, n);
        return names;
    }

    test::TempDir work;
    test::FakePrompter prompter;
    SeededRandom random{20260101};
    Session session{Paths{VARKONDA_GAME_DIR, work.path().string()}, SessionSeams{&prompter, &random}};
    std::unique_ptr<Tabla> tabla;
    std::unique_ptr<ComputerTurns> turns;
};

TEST_F(ComputerGame, TheNameDialogProposesANameForAComputerSeatAndReturnsTheSeats) {
    PlayName* names = seat(3, {2});
    auto* name = names->findChild<QLineEdit*>("Text1_1");
    auto* strength = names->findChild<QComboBox*>("cmb_Erosseg_1");
    EXPECT_EQ(name->text(), "Gép Cili");
    EXPECT_TRUE(strength->isEnabled());
    EXPECT_FALSE(names->findChild<QComboBox*>("cmb_Erosseg_0")->isEnabled()) << "a person's seat";
    EXPECT_FALSE(names->findChild<QCheckBox*>("chk_Gep_3")->isEnabled()) << "no fourth player";
    strength->setCurrentIndex(0);
    EXPECT_EQ(names->seats(), (PerPlayer<Seat>{Seat::Person, Seat::Person, Seat::Beginner, Seat::Person, Seat::Person}));

    // Untick: the proposed name goes; a name the players typed stays.
    tick(names, 2);
    EXPECT_TRUE(name->text().isEmpty());
    name->setText("Zoli");
    tick(names, 2);
    tick(names, 2);
    EXPECT_EQ(name->text(), "Zoli");
}

TEST_F(ComputerGame, FourComputersPlayToTheGameEndWindowByThemselves) {
    turns->setFast(true);
    PlayName* names = seat(4, {1, 2, 3, 4});
    // Two of each strength.
    for (int i : {0, 2})
        names->findChild<QComboBox*>(QString("cmb_Erosseg_%1").arg(i))->setCurrentIndex(0);
    names->okClicked();
    ASSERT_EQ(session.state.playerCount, 4);
    EXPECT_EQ(session.state.playerName[4], "Gép Emma");
    EXPECT_EQ(session.state.seats[4], Seat::Advanced);

    // Nobody presses anything: the computers play the game out, and the
    // first window a person must answer is the end of the game. It opens
    // inside the computer's turn, so it is closed from a timer of that
    // window's own event loop.
    int turnsPassed = 0;
    const GameEvents::ListenerId id = session.game.events.subscribe([&](const GameEvent& e) {
        if (std::holds_alternative<TurnPassed>(e))
            ++turnsPassed;
    });
    QString firstWindow;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (open && firstWindow.isEmpty() && open->isVisible()) {
            firstWindow = open->objectName();
            open->done(QDialog::Accepted);
        }
    });
    closer.start(5);
    const bool ended = waitFor([&] { return !firstWindow.isEmpty(); }, 120000);
    session.game.events.unsubscribe(id);
    ASSERT_TRUE(ended) << "no window after two minutes, " << turnsPassed << " turns; player " << session.state.currentPlayer
                       << " to move at square " << session.state.playerPosition[session.state.currentPlayer]
                       << ", roll " << (session.board.rollEnabled() ? "on" : "off") << ", title "
                       << tabla->windowTitle().toStdString();
    EXPECT_EQ(firstWindow, "frm_vege");
    int left = 0;
    for (int n = 1; n <= 4; ++n)
        left += session.state.playerInGame[n] ? 1 : 0;
    EXPECT_EQ(left, 1);
    EXPECT_GT(turnsPassed, 100) << "a whole game, played out";
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messages.front().title;
    EXPECT_FALSE(turns->lastLine().isEmpty());
    EXPECT_TRUE(tabla->windowTitle().startsWith("VARKONDA – "));
}

TEST_F(ComputerGame, AComputerOffersAPersonTheLastStreetOfItsGroupAndBuysItOnYes) {
    PlayName* names = seat(2, {2});
    names->findChild<QLineEdit*>("Text1_0")->setText("Anna");
    names->okClicked();
    {
        PropertyTable table = openRunningTable(session.game, PropertyTable::Mode::ReadWrite);
        for (const auto& [record, owner] : {std::pair{37, 2}, std::pair{39, 1}}) {
            PropertyRecord r = table.read(record);
            r.owner = static_cast<std::int16_t>(owner);
            ASSERT_TRUE(table.write(record, r));
        }
    }
    session.state.currentPlayer = 2;
    session.game.events.emit(TurnPassed{1, 2});

    // The offer comes before the computer's roll, and is answered by its
    // access key; a second window (its landing) is closed unanswered.
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!open || !open->isVisible())
            return;
        if (open->objectName() != "frm_Ajanlat") {
            open->done(QDialog::Rejected);
            return;
        }
        // The access key works once the window is active, and presses its
        // button a moment later.
        if (!offered.isEmpty() || QApplication::activeWindow() != open)
            return;
        for (const char* name : {"lbl_Kinek", "lbl_Ugylet", "lbl_Ar", "lbl_Penz", "lbl_Kerdes"})
            offered << open->findChild<QLabel*>(name)->text();
        offered << QString::number(session.state.playerPosition[2]);
        QTest::keyClick(open, Qt::Key_I, Qt::AltModifier);
    });
    answer.start(5);
    ASSERT_TRUE(waitFor([&] { return !offered.isEmpty(); }, ComputerTurns::RollDelayMs + 5000));
    EXPECT_EQ(offered, (QStringList{"Anna, Gép Cili ajánlata:", "Megvenné tőled: Dunakorzó", "Ár: 6 000,-Ft",
                                    "Pénzed utána: 21 000,-Ft", "Elfogadod?", "0"}));
    ASSERT_TRUE(waitFor([&] { return openRunningTable(session.game).read(39).owner == 2; }, 2000));
    EXPECT_EQ(session.state.playerCash[1], 21000);
    EXPECT_TRUE(tabla->windowTitle().endsWith("Anna elfogadta Gép Cili ajánlatát: Dunakorzó, 6 000,-Ft"))
        << tabla->windowTitle().toStdString();
    // Then it rolls, offering nothing more this turn.
    EXPECT_TRUE(waitFor([&] { return session.state.playerPosition[2] != 0 || session.state.playerInJail[2]; },
                        ComputerTurns::RollDelayMs + 20000));
    EXPECT_EQ(offered.size(), 6);
}

TEST_F(ComputerGame, APersonsTurnWaitsForThePersonAndTheComputersTurnDoesNot) {
    PlayName* names = seat(2, {2});
    names->findChild<QLineEdit*>("Text1_0")->setText("Anna");
    names->okClicked();
    ASSERT_EQ(session.state.currentPlayer, 1);
    // Anna's turn: nothing rolls by itself.
    waitFor([] { return false; }, 2 * ComputerTurns::RollDelayMs);
    EXPECT_EQ(session.state.playerPosition[1], 0);
    EXPECT_EQ(session.state.currentPlayer, 1);

    // Her roll (a landing card may open for her: closed unanswered, from
    // its own event loop).
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget()); open && open->isVisible())
            open->done(QDialog::Rejected);
    });
    closer.start(5);
    session.turn.rollRequest();
    const bool computersTurn = waitFor(
        [&] { return session.state.currentPlayer == 2 && !session.timers.enabled(TimerId::Step); }, 20000);
    ASSERT_TRUE(computersTurn || session.state.doublesRolled);
    if (!computersTurn)
        return; // a double: Anna rolls again, which this test does not follow
    // The computer rolls after its wait, without a key.
    const bool rolled = waitFor([&] { return session.state.playerPosition[2] != 0 || session.state.playerInJail[2]; },
                                ComputerTurns::RollDelayMs + 20000);
    EXPECT_TRUE(rolled);
}

} // namespace
} // namespace vk
