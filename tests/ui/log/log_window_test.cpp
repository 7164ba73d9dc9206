/*
 * Replays a short opening of a two-player game as events and checks what frm_Naplo makes of the
 * log. The fixture's GameLog is there before the first event, so lines told before a window opens
 * must show in it, and events emitted later must reach the open window. The tests read the window
 * through shownLines and linesToCopy, and through widgets found by object name.
 */
#include "ui/log/log_window.h"

#include "game/events.h"
#include "game/game_state.h"
#include "record/game_log.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QFile>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace vk {
namespace {

class LogWindow : public ::testing::Test {
protected:
    GameState state;
    GameEvents events;
    // Members are built in the order they are declared, so the log has to stand below the events
    // and the state it is given.
    GameLog log{events, state};

    void SetUp() override {
        state.playerCount = 2;
        // Players count from 1, so entry 0 stays blank. The tags in Anna's name would vanish from
        // a view that read its lines as rich text.
        state.playerName = {"", "<b>Anna</b>", "Béla", "", ""};
        state.playerInGame = {false, true, true, false, false};
        events.emit(GameStarted{2, state.playerName, {0, 15000, 15000, 0, 0}});
        events.emit(DiceRolled{1, 3, 4, false, 0});
        events.emit(Landed{1, 7});
        events.emit(TurnPassed{1, 2});
        events.emit(DiceRolled{2, 2, 2, true, 1});
    }
};

TEST_F(LogWindow, ShowsTheLinesAsPlainTextAndFiltersThemByPlayer) {
    frm_Naplo w(state, log, nullptr);
    const QStringList all{
        "1. kör – Új játék kezdődik: <b>Anna</b> (15 000,-Ft), Béla (15 000,-Ft)",
        "1. kör – <b>Anna</b> dob: 3 + 4 = 7",
        "1. kör – <b>Anna</b> megérkezik: MEGLEPETÉS",
        "1. kör – Béla következik",
        "1. kör – Béla dob: 2 + 2 = 4 (dupla) (kézi dobás)",
    };
    EXPECT_EQ(w.shownLines(), all);

    auto* filter = w.findChild<QComboBox*>("cmb_Jatekos");
    ASSERT_TRUE(filter);
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(0), "Mindenki");
    EXPECT_EQ(filter->itemText(1), "<b>Anna</b>");
    filter->setCurrentIndex(2);
    // Index 0 is everybody, so index 2 is player 2, and the line announcing his turn counts as
    // his.
    EXPECT_EQ(w.shownLines(), (QStringList{all[3], all[4]}));

    // A line told while the window is open joins in, under the filter.
    events.emit(TurnPassed{2, 1});
    // The payer is Béla, so this line passes his filter, while the turn handed to Anna stays out
    // until the filter is lifted: 5 + 2 = 7 lines.
    events.emit(RentPaid{2, 1, 6, 140});
    EXPECT_EQ(w.shownLines(), (QStringList{all[3], all[4], "2. kör – Béla fizet 140,-Ft bérleti díjat – kap: <b>Anna</b> (Nagykőrösi út)"}));
    filter->setCurrentIndex(0);
    EXPECT_EQ(w.shownLines().size(), 7);
    auto* list = w.findChild<QListWidget*>("lst_Naplo");
    EXPECT_EQ(list->currentRow(), 6); // the newest line in view
}

TEST_F(LogWindow, CopiesTheSelectedLinesOrAllAndSavesThemAsUtf8) {
    frm_Naplo w(state, log, nullptr);
    auto* list = w.findChild<QListWidget*>("lst_Naplo");
    EXPECT_EQ(w.linesToCopy(), w.shownLines().join('\n'));
    list->clearSelection();
    list->item(1)->setSelected(true);
    list->item(3)->setSelected(true);
    EXPECT_EQ(w.linesToCopy(), "1. kör – <b>Anna</b> dob: 3 + 4 = 7\n1. kör – Béla következik");
    w.findChild<QPushButton*>("cmd_Masolas")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "1. kör – <b>Anna</b> dob: 3 + 4 = 7\n1. kör – Béla következik");

    QTemporaryDir dir;
    const QString path = dir.filePath("naplo.txt");
    ASSERT_TRUE(w.saveLines(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The saved text ends in a newline, which the text for copying does not have.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), w.shownLines().join('\n') + '\n');
    EXPECT_FALSE(w.saveLines(dir.filePath("nincs/ilyen/mappa.txt")));
}

TEST_F(LogWindow, TheDiceTabCountsTypedRollsApart) {
    frm_Naplo w(state, log, nullptr);
    auto* sums = w.findChild<QTableWidget*>("tbl_Kockak");
    ASSERT_TRUE(sums);
    // Sums start at 2, so a sum's row is the sum less 2: 7 is in row 5. Column 1 counts the game's
    // dice, column 3 the typed rolls.
    EXPECT_EQ(sums->item(7 - 2, 1)->text(), "1");   // Anna's 7 by the game's dice
    EXPECT_EQ(sums->item(4 - 2, 1)->text(), "0");
    EXPECT_EQ(sums->item(4 - 2, 3)->text(), "1");   // Béla's typed 4
    EXPECT_EQ(w.findChild<QLabel*>("lb_Itelet")->text(), "Még kevés a dobás az ítélethez");

    auto* player = w.findChild<QComboBox*>("cmb_KockaJatekos");
    player->setCurrentIndex(2); // Béla
    EXPECT_EQ(sums->item(7 - 2, 1)->text(), "0");
    EXPECT_EQ(sums->item(4 - 2, 3)->text(), "1");

    player->setCurrentIndex(0);
    // The two indexes walk through the 36 pairs of faces once each, so 7 comes six times and 2
    // once, as even dice would have it.
    for (int i = 0; i < 36; ++i)
        events.emit(DiceRolled{1, 1 + i % 6, 1 + (i / 6) % 6, false, 0});
    EXPECT_TRUE(w.findChild<QLabel*>("lb_Itelet")->text().startsWith("A kockák rendben vannak"));
}

TEST_F(LogWindow, ANewGameEmptiesTheListAndTheFilter) {
    frm_Naplo w(state, log, nullptr);
    state.playerCount = 3;
    state.playerName = {"", "Cili", "Dani", "Edit", ""};
    // The names are in the state before the event goes out, and the window is already open when it
    // comes.
    events.emit(GameStarted{3, state.playerName, {0, 15000, 15000, 15000, 0}});
    EXPECT_EQ(w.shownLines(),
              QStringList{"1. kör – Új játék kezdődik: Cili (15 000,-Ft), Dani (15 000,-Ft), Edit (15 000,-Ft)"});
    EXPECT_EQ(w.findChild<QComboBox*>("cmb_Jatekos")->count(), 4);
}

} // namespace
} // namespace vk
