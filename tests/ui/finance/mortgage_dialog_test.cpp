/*
 * Checks frm_Zalog, where a player mortgages properties, sells houses and redeems mortgages, and
 * SquareBlinker, which makes the chosen square flash on the board. Tests put properties into the
 * table of a TableGame, open the window, choose a row and press a button, then read the outcome
 * from the table record, the cash and the labels. ListView1 serves mortgaging, ListView2
 * redeeming. The buttons are set when a row is chosen, so records are prepared before that, except
 * where an outdated row is the very point.
 */
#include "ui/finance/mortgage_dialog.h"

#include "finance/table_game.h"
#include "game/board_model.h"
#include "text/money.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"
#include "ui/finance/report_list.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace vk {
namespace {

using test::control;
using test::clickRow;
using test::keyToRow;
using test::listedRecords;
using test::press;
using test::rowOf;
using test::rowTexts;

// The colour a blinking square takes in turn with its own.
constexpr std::uint32_t LightGrey = 0xC0C0C0;

class MortgageDialog : public ::testing::Test {
protected:
    void open() {
        dialog = std::make_unique<frm_Zalog>(g.game, nullptr);
        dialog->show();
    }
    QTreeWidget* list1() { return control<QTreeWidget>(dialog.get(), "ListView1"); }
    QTreeWidget* list2() { return control<QTreeWidget>(dialog.get(), "ListView2"); }
    QPushButton* button(const char* name) { return control<QPushButton>(dialog.get(), name); }
    QString label(const char* name) { return control<QLabel>(dialog.get(), name)->text(); }
    // click() acts as the player's own click does, so the dialog's reaction to the option is part
    // of the test.
    void mode(const char* option) { control<QRadioButton>(dialog.get(), option)->click(); }
    bool enabled(const char* name) { return button(name)->isEnabled(); }

    // Declared before the dialog and so destroyed after it; the dialog is built on g.game.
    test::TableGame g{2};
    std::unique_ptr<frm_Zalog> dialog;
};

TEST_F(MortgageDialog, OpensInMortgageModeWithThePlayersFreeProperties) {
    g.state.playerName[1] = "  Anna ";
    g.state.playerCash[1] = -1500;
    // The arguments are record, owner, houses and mortgaged. Of these four, 9 is left out of the
    // list because it is mortgaged already and 8 because it belongs to player 2; the hotel on 1 is
    // listed although it cannot be mortgaged yet.
    g.set(1, 1, 5);
    g.set(6, 1);
    g.set(9, 1, 0, true);
    g.set(8, 2);
    open();

    EXPECT_EQ(dialog->windowTitle(), "Zálog");
    EXPECT_EQ(label("lb_PlayNeve"), "Anna   zálogba teheti");
    EXPECT_EQ(label("Label1"), "az alábbi telkeket ha nincs rajta épület.");
    EXPECT_EQ(label("lb_Vagyon"), QString::fromStdString(formatMoney(-1500)));
    EXPECT_EQ(label("Label2"), "Pillanatnyi vagyonod: ");
    EXPECT_TRUE(control<QRadioButton>(dialog.get(), "op_Zalogba")->isChecked());
    EXPECT_TRUE(list1()->isVisible());
    EXPECT_FALSE(list2()->isVisible());
    EXPECT_EQ(listedRecords(list1()), (std::vector<int>{1, 6}));
    // Five houses are shown as a hotel, "Szálloda".
    EXPECT_EQ(rowTexts(rowOf(list1(), 1)),
              (std::vector<std::string>{"1", "Piac tér", formatMoneyList(600), "Szálloda"}));
    // No row is chosen yet, so there is nothing for a button to act on.
    for (const char* b : {"cmd_Zalogba", "cmd_HazElad", "cmd_Kivalt"})
        EXPECT_FALSE(enabled(b)) << b;
}

TEST_F(MortgageDialog, WithoutAGameTheListsStayEmpty) {
    // Player 0 means that no game is on. Record 6 has an owner, so the lists are empty for want of
    // a player, not of properties.
    g.state.currentPlayer = 0;
    g.set(6, 1);
    open();
    EXPECT_EQ(label("lb_PlayNeve"), "Nincs játékos...");
    EXPECT_EQ(label("Label1"), "");
    EXPECT_EQ(label("lb_Vagyon"), "");
    EXPECT_EQ(list1()->topLevelItemCount(), 0);
    mode("op_Zalogbol");
    EXPECT_EQ(list2()->topLevelItemCount(), 0);
    EXPECT_EQ(label("lb_PlayNeve"), "Nincs játékos...");
}

TEST_F(MortgageDialog, AHotelIsSoldHouseByHouseAndThenMortgaged) {
    g.set(1, 1, 5); // Piac tér, 600 Ft, houses 500 Ft
    g.set(3, 1);    // Török udvar, 700 Ft
    g.state.playerCash[1] = -3000;
    open();

    clickRow(list1(), 1);
    // A row with houses offers the sale and not the mortgage; the two are never enabled together
    // in this test.
    EXPECT_TRUE(enabled("cmd_HazElad"));
    EXPECT_FALSE(enabled("cmd_Zalogba"));
    for (int sold = 1; sold <= 5; ++sold) {
        press(dialog.get(), "cmd_HazElad");
        EXPECT_EQ(g.record(1).houses, 5 - sold);
        EXPECT_EQ(rowOf(list1(), 1)->text(3), QString::number(5 - sold)) << "the row is rewritten";
        // Each house brings its full price of 500 Ft: after the second sale the label reads -3000
        // + 1000 = -2000.
        EXPECT_EQ(label("lb_Vagyon"), QString::fromStdString(formatMoney(-3000 + 500 * sold)));
    }
    EXPECT_EQ(g.state.playerCash[1], -500);
    EXPECT_FALSE(enabled("cmd_HazElad")) << "the last house is gone";
    // The square is empty now, but selling does not enable the mortgage button; that takes a new
    // choice of the row, as the steps below show.
    EXPECT_FALSE(enabled("cmd_Zalogba"));

    // The row already chosen changes nothing; another one and back again does.
    clickRow(list1(), 1);
    EXPECT_FALSE(enabled("cmd_Zalogba"));
    clickRow(list1(), 3);
    clickRow(list1(), 1);
    ASSERT_TRUE(enabled("cmd_Zalogba"));
    press(dialog.get(), "cmd_Zalogba");

    // The mortgage pays half of the price of 600: -500 + 300 = -200.
    EXPECT_EQ(g.state.playerCash[1], -200);
    EXPECT_EQ(g.record(1).mortgaged, true);
    // A mortgaged property leaves this list at once, without a change of mode.
    EXPECT_EQ(listedRecords(list1()), (std::vector<int>{3}));
    EXPECT_FALSE(enabled("cmd_Zalogba"));
    EXPECT_EQ(label("lb_Vagyon"), QString::fromStdString(formatMoney(-200)));
}

TEST_F(MortgageDialog, SwitchingModesRebuildsTheListsFromTheTable) {
    g.set(6, 1);
    g.set(8, 1);
    open();
    keyToRow(list1(), 8);
    press(dialog.get(), "cmd_Zalogba");

    mode("op_Zalogbol");
    EXPECT_FALSE(list1()->isVisible());
    EXPECT_TRUE(list2()->isVisible());
    EXPECT_EQ(label("lb_PlayNeve"), "Anna   kiválhatja");
    EXPECT_EQ(label("Label1"), "az alábbi telkeket");
    // Record 8 was mortgaged a moment ago in the other mode; it is here because the switch reads
    // the table again.
    EXPECT_EQ(listedRecords(list2()), (std::vector<int>{8}));
    // A property without houses is written as "Üres" in this list, not as 0.
    EXPECT_EQ(rowOf(list2(), 8)->text(3), "Üres");
    EXPECT_FALSE(enabled("cmd_Zalogba"));
    EXPECT_FALSE(enabled("cmd_HazElad"));

    keyToRow(list2(), 8);
    press(dialog.get(), "cmd_Kivalt");
    EXPECT_TRUE(list2()->topLevelItemCount() == 0);

    mode("op_Zalogba");
    // Not the wording of the opening: after a switch back to mortgaging the label has a text of
    // its own.
    EXPECT_EQ(label("Label1"), "a következő telkeit, ha nincs rajta épület.");
    // The redeemed record 8 is free again and returns beside 6.
    EXPECT_EQ(listedRecords(list1()), (std::vector<int>{6, 8}));
    EXPECT_FALSE(enabled("cmd_Kivalt"));
}

TEST_F(MortgageDialog, RedemptionIsOfferedWhenTheCashCoversFiftyFivePercent) {
    struct Case {
        std::int32_t price, cash;
        bool offered;
        std::int32_t cashAfter;
    };
    // 55 percent of 1000 is 550 and of 1500 is 825. Cash of exactly that much is enough and leaves
    // 0; 824 is one short, so nothing is offered and the cash stays.
    const Case cases[] = {{1000, 550, true, 0}, {1500, 825, true, 0}, {1500, 824, false, 824}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.price << " Ft with " << c.cash << " Ft in cash");
        // Each case has a game and a window of its own, so no cash or mortgage carries over; the
        // fixture's own are not used.
        test::TableGame t;
        t.set(6, 1, 0, true, c.price);
        t.state.playerCash[1] = c.cash;
        frm_Zalog window(t.game, nullptr);
        window.show();
        control<QRadioButton>(&window, "op_Zalogbol")->click();
        auto* list = control<QTreeWidget>(&window, "ListView2");
        clickRow(list, 6);
        auto* redeem = control<QPushButton>(&window, "cmd_Kivalt");
        EXPECT_EQ(redeem->isEnabled(), c.offered);
        // Clicked in the refused case too: click() does nothing on a disabled button, so cash,
        // mortgage and row must stay as they were.
        redeem->click();
        EXPECT_EQ(t.state.playerCash[1], c.cashAfter);
        EXPECT_EQ(t.record(6).mortgaged, c.offered ? false : true);
        EXPECT_EQ(listedRecords(list).size(), c.offered ? 0u : 1u);
    }
}

// The buttons follow the row as it was chosen; a table that changed since
// (another window) is caught by the button with the player's message.
TEST_F(MortgageDialog, ButtonsCheckTheRecordAgainWhenPressed) {
    struct Case {
        const char* button;
        // The first number decides which button the choice enables, the second is what the table
        // holds by the time it is pressed.
        int housesWhenChosen, housesWhenPressed;
        const char* text;
    };
    const Case cases[] = {
        {"cmd_Zalogba", 0, 2, "A kijelölt telken (még) van ház.\r\n\r\nÍgy nem tehető zálogba."},
        {"cmd_HazElad", 1, 0, "A kijelölt telken (már) nincs ház.\r\n\r\nZálogba tehető."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        test::TableGame t;
        t.set(6, 1, c.housesWhenChosen);
        frm_Zalog window(t.game, nullptr);
        window.show();
        clickRow(control<QTreeWidget>(&window, "ListView1"), 6);
        // Changes the table behind the open window. The row is not chosen again, so the button
        // stays enabled and press() can reach the check made on pressing.
        t.set(6, 1, c.housesWhenPressed);
        press(&window, c.button);

        ASSERT_EQ(t.prompter.messages.size(), 1u);
        EXPECT_EQ(t.prompter.messages[0].title, "!  H I B A  ! ");
        EXPECT_EQ(t.prompter.messages[0].text, c.text);
        EXPECT_EQ(t.prompter.messages[0].buttons, Buttons::Ok);
        // Apart from the message nothing may happen: the record is as the other change left it,
        // and the cash is still the 15000 the game started with.
        EXPECT_EQ(t.record(6).houses, c.housesWhenPressed);
        EXPECT_EQ(t.record(6).mortgaged, false);
        EXPECT_EQ(t.state.playerCash[1], 15000);
    }
}

TEST_F(MortgageDialog, TheChosenSquareBlinksAndGetsItsColourBackOnClosing) {
    g.set(6, 1);
    g.set(8, 1);
    // Both colours are noted before the window opens, while no square can be blinking.
    const std::uint32_t six = g.board.boxColour(6);
    const std::uint32_t eight = g.board.boxColour(8);
    open();

    clickRow(list1(), 6);
    QDeadlineTimer deadline(700);
    // Ends as soon as the colour changes. The first change is due after 500 ms, so the limit
    // leaves 200 ms to spare.
    while (g.board.boxColour(6) == six && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(g.board.boxColour(6), LightGrey) << "blinks every 500 ms";

    clickRow(list1(), 8);
    EXPECT_EQ(g.board.boxColour(6), six) << "the first square is given back its colour";
    // Closing has to stop the blinking as well; otherwise the square could stay grey on the board.
    dialog->close();
    EXPECT_EQ(g.board.boxColour(8), eight);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(SquareBlinker, AlternatesGreyAndTheSavedColourAndRestoresIt) {
    test::TestGame g;
    const std::uint32_t own = g.board.boxColour(11);
    SquareBlinker blink(g.board);
    blink.start(11);
    EXPECT_EQ(blink.square(), 11);
    // Ticks are given by hand: the odd ones turn the square grey, the even ones bring its own
    // colour back.
    blink.tick();
    EXPECT_EQ(g.board.boxColour(11), LightGrey);
    blink.tick();
    EXPECT_EQ(g.board.boxColour(11), own);
    // The third tick leaves square 11 grey, so the start on 13 has something to restore.
    blink.tick();
    blink.start(13); // another square: the first one is given back
    EXPECT_EQ(g.board.boxColour(11), own);
    blink.tick();
    blink.stop();
    // Square 13 was grey after its one tick. Its colour was not noted beforehand, so the restored
    // one is compared with the board's design colour.
    EXPECT_EQ(g.board.boxColour(13), BoardModel::designBoxColour(13));
    EXPECT_FALSE(blink.running());
}

} // namespace
} // namespace vk
