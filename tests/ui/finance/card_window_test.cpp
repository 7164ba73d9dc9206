/*
 * Checks frmTip, the window that shows a drawn card. Most tests let drawCard pick a card, or
 * report a missing deck, and hand the resulting face to the window. Where the choice of card
 * matters, the deck is written by the test and the random number is scripted. The last test leaves
 * drawing and showing to the turn cycle on GameWindows, with a timer acting as the player while
 * the modal window holds up the call.
 */
#include "ui/finance/card_window.h"

#include "engine/turn_cycle.h"
#include "finance/cards.h"
#include "finance/deck_file.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/app/game_windows.h"
#include "ui/common/layout.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vk {
namespace {

// GoogleTest builds this fixture anew for each test, so a deck written by one test is not there
// for the next. A test that does not call writeDeck draws from a missing deck.
class CardWindow : public ::testing::Test {
protected:
    test::UiGame ui;
    test::TempDir program;

    void SetUp() override {
        ui.state.playerCount = 2;
        ui.state.currentPlayer = 1;
        ui.game.paths.programDir = program.path().string();
    }
    void writeDeck(const char* file, const std::string& text) {
        // Binary mode keeps the line ends as given. The temporary stream is closed at the end of
        // the statement, so the file is complete before a card is drawn.
        std::ofstream(program.file(file), std::ios::binary) << text;
    }
    static void key(QWidget* target, int code) {
        // Both events go straight to the target, so it needs no keyboard focus.
        QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
    }
};

TEST_F(CardWindow, ShowsTheDeckTitleAndTheDrawnCardAsPlainText) {
    std::string deck;
    for (int line = 1; line <= 16; ++line)
        deck += line == 4 ? "<b>Fizess</b> 100 Ft-ot &amp; mosolyogj.\n" : "sor\n";
    writeDeck("Lucky.txt", deck);
    ui.random.values = {2.5 / 15}; // card 3, line 4

    const CardFace face = drawCard(ui.game, Deck::Luck).face;
    frmTip window(face, nullptr);
    EXPECT_EQ(window.windowTitle(), "Varkonda");
    EXPECT_EQ(test::control<QLabel>(&window, "Label1")->text(), "Szerencse-kártya");
    auto* text = test::control<QLabel>(&window, "lblTipText");
    // QLabel's automatic detection would take the <b> for rich text, hide the tags and turn &amp;
    // into a plain ampersand.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), "<b>Fizess</b> 100 Ft-ot &amp; mosolyogj.");
    EXPECT_TRUE(text->wordWrap());
    EXPECT_EQ(face.card, 3);
    EXPECT_EQ(window.size(), twSize(5415, 2925));
}

TEST_F(CardWindow, EveryShippedCardFitsItsLabel) {
    // Which face the window opens with does not matter here; only its label, with its real size
    // and font, is used to measure the cards.
    frmTip window(drawCard(ui.game, Deck::Luck).face, nullptr);
    auto* text = test::control<QLabel>(&window, "lblTipText");
    for (const char* file : {"Lucky.txt", "Surprise.txt"}) {
        const auto deck = readDeck(std::string(VARKONDA_SOURCE_DIR) + "/data/" + file);
        ASSERT_TRUE(deck);
        for (const std::string& card : *deck) {
            text->setText(QString::fromStdString(card));
            // The height the wrapped text needs at the label's width; anything beyond the label's
            // own height would be cut off.
            EXPECT_LE(text->heightForWidth(text->width()), text->height()) << card;
        }
    }
}

TEST_F(CardWindow, AMissingDeckIsNamedInTheWindow) {
    frmTip window(drawCard(ui.game, Deck::Surprise).face, nullptr);
    EXPECT_EQ(test::control<QLabel>(&window, "Label1")->text(), "Meglepetés-kártya");
    EXPECT_EQ(test::control<QLabel>(&window, "lblTipText")->text(), "A Surprise.txt fájlt Nem találom... ");
}

TEST_F(CardWindow, EnterEscAndTheCloseBoxAllCloseIt) {
    // 0 is no key: it stands for the close box.
    for (const int how : {int(Qt::Key_Return), int(Qt::Key_Escape), 0}) {
        frmTip window(drawCard(ui.game, Deck::Luck).face, nullptr);
        auto* ok = test::control<QPushButton>(&window, "cmdOK");
        EXPECT_EQ(ok->text(), "&OK");
        // The keys below are sent to the window, not to the button; a QDialog passes Enter on to
        // its default button.
        EXPECT_TRUE(ok->isDefault());
        window.show();
        if (how == 0)
            window.close();
        else
            key(&window, how);
        EXPECT_FALSE(window.isVisible()) << how;
    }
}

TEST_F(CardWindow, OpensBesideTheBoard) {
    QWidget board;
    board.setGeometry(40, 30, 200, 100);
    board.show();
    frmTip window(drawCard(ui.game, Deck::Luck).face, &board);
    window.show();
    EXPECT_EQ(window.frameGeometry().topLeft(),
              board.frameGeometry().topLeft() + QPoint(px(2000), px(4300)));
}

// The card as the running game shows it: drawn by the turn cycle, shown
// modally, its money moved once the window has been closed.
TEST_F(CardWindow, TheTurnCycleShowsTheCardItDrewAndAppliesItAfterwards) {
    std::string deck;
    for (int line = 1; line <= 16; ++line)
        deck += "kártya " + std::to_string(line - 1) + "\n";
    writeDeck("Surprise.txt", deck);
    ui.state.playerPosition[1] = 22;
    // With no steps left, the single stepTick() below handles the arrival on square 22, where the
    // Surprise card is drawn.
    ui.state.stepsLeft = 0;
    ui.random.values = {7.5 / 15}; // card 8: to Egyetem utca past START

    GameWindows windows;
    QString seen;
    QTimer reader;
    // stepTick() does not return while a modal window is open, so the player's part has to run
    // from the timer inside that window's event loop.
    QObject::connect(&reader, &QTimer::timeout, [&] {
        QWidget* open = QApplication::activeModalWidget();
        if (!open)
            return;
        if (open->objectName() != "frmTip") { // the street the card walks to
            static_cast<QDialog*>(open)->done(QDialog::Rejected);
            return;
        }
        seen = open->findChild<QLabel*>("lblTipText")->text();
        EXPECT_EQ(ui.state.playerCash[1], 15000) << "nothing is paid while the card is on show";
        key(open, Qt::Key_Return);
    });
    reader.start(10);
    // Has to live through the tick, so that a window the reader fails to close does not hang the
    // suite.
    const test::ModalRescue rescue;
    // A second Game over the same state, board and fakes, with GameWindows as its windows; the
    // checks below can therefore still read everything from ui.
    Game game{ui.state, ui.board, windows, ui.prompter, ui.sounds, ui.random, ui.timers, ui.game.paths};
    windows.attach(game);
    TurnCycle(game).stepTick();

    EXPECT_EQ(seen, "kártya 8");
    EXPECT_EQ(ui.state.playerPosition[1], 11);
    // The bonus is due because the way from square 22 to 11 leads past START.
    EXPECT_EQ(ui.state.playerCash[1], 15000 + 2000 + rules::PassStartBonus);
    EXPECT_EQ(ui.sounds.count(Cue::Card), 1);
}

} // namespace
} // namespace vk
