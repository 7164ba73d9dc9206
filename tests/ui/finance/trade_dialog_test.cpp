/*
 * Drives the property sale dialog through its widgets and checks what each step does to the
 * players' cash, the property records, the marks and colours on the board and the messages. The
 * usual path is to hand out properties, open the dialog, choose a seller and perhaps a buyer,
 * choose a row, perhaps type a price, and press the sale or the bank button. The seller has to
 * come before the row, because the list is empty until one is chosen. Tests that run through a
 * table of cases build a new game and window for each, so no cash, owner or message carries over.
 */
#include "ui/finance/trade_dialog.h"

#include "finance/table_game.h"
#include "game/board_model.h"
#include "text/money.h"
#include "ui/finance/dialog_helpers.h"
#include "ui/ui_game.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vk {
namespace {

using test::control;
using test::clickRow;
using test::listedRecords;
using test::press;
using test::rowOf;
using test::rowTexts;

QString money(std::int64_t amount) { return QString::fromStdString(formatMoney(amount)); }

class TradeDialog : public ::testing::Test {
protected:
    // Called by each test itself rather than from a SetUp, so that names, owners and marks can be
    // put in place before the dialog is built. The null parent leaves the unique_ptr as the only
    // owner.
    void open() {
        dialog = std::make_unique<frm_AdVet>(g.game, nullptr);
        dialog->show();
    }
    // The widget names end in the player's number, counted from 1. The joined string is a
    // temporary, but it lives until the whole return expression is done, so the pointer from
    // c_str() is good for the lookup.
    QRadioButton* seller(int n) {
        return control<QRadioButton>(dialog.get(), ("Op_PlayerElado_" + std::to_string(n)).c_str());
    }
    QRadioButton* buyer(int n) {
        return control<QRadioButton>(dialog.get(), ("Op_PlayerVevo_" + std::to_string(n)).c_str());
    }
    QTreeWidget* list() { return control<QTreeWidget>(dialog.get(), "ListView1"); }
    QLineEdit* priceBox() { return control<QLineEdit>(dialog.get(), "tx_ar"); }
    QString label(const char* name) { return control<QLabel>(dialog.get(), name)->text(); }
    bool enabled(const char* name) { return control<QPushButton>(dialog.get(), name)->isEnabled(); }

    // Has to stay declared before the dialog: members are destroyed in reverse order, so the
    // dialog goes first and the game it was built on outlives it.
    test::TableGame g{3};
    std::unique_ptr<frm_AdVet> dialog;
};

TEST_F(TradeDialog, OpensWithAnOptionForEveryNamedPlayerAndNothingChosen) {
    g.state.playerName[2] = "Tom & Jerry";
    open();
    EXPECT_EQ(dialog->windowTitle(), "Adás-Vétel");
    EXPECT_EQ(priceBox()->text(), "0");
    EXPECT_EQ(label("lb_EladVagyon"), "");
    EXPECT_EQ(label("lb_VevoVagyon"), "");
    EXPECT_EQ(control<QGroupBox>(dialog.get(), "Frame1")->title(), "Eladó");
    EXPECT_EQ(control<QGroupBox>(dialog.get(), "Frame2")->title(), "Vevő");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Three play at this table, so the fourth option exists, and can be looked up, but stays
        // hidden.
        EXPECT_EQ(seller(n)->isVisible(), n <= 3);
        EXPECT_EQ(buyer(n)->isVisible(), n <= 3);
        EXPECT_FALSE(seller(n)->isChecked());
        EXPECT_FALSE(buyer(n)->isChecked());
    }
    EXPECT_EQ(seller(1)->text(), "Anna");
    // The widget's text holds the ampersand doubled, which Qt draws as a single one.
    EXPECT_EQ(buyer(2)->text(), "Tom && Jerry") << "an ampersand in a name is no access key";
    EXPECT_FALSE(enabled("cmd_Eladas"));
    EXPECT_FALSE(enabled("cmd_bank"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(TradeDialog, ChoosingTheSellerListsHisPropertiesAndTakesHimOutOfTheBuyers) {
    g.set(1, 2, 5);        // Piac tér with a hotel
    g.set(9, 2, 0, true);  // Kisfaludy út, mortgaged: listed like the others
    g.set(6, 1);
    open();
    // The buyer is chosen first on purpose: the click on the seller then has to undo a choice
    // already made, not merely switch an option off.
    buyer(2)->click();
    seller(2)->click();

    EXPECT_FALSE(buyer(2)->isEnabled());
    EXPECT_FALSE(buyer(2)->isChecked()) << "seller and buyer cannot be the same";
    EXPECT_TRUE(buyer(1)->isEnabled());
    EXPECT_TRUE(buyer(3)->isEnabled());
    // Cash alone: the 3100 Ft that the hotel square is worth does not enter into this label.
    EXPECT_EQ(label("lb_EladVagyon"), money(15000));
    EXPECT_EQ(listedRecords(list()), (std::vector<int>{1, 9}));
    // The columns are record number, name, value with houses and building. Here the value is 600 +
    // 5 * 500 = 3100, and five houses read as a hotel.
    EXPECT_EQ(rowTexts(rowOf(list(), 1)),
              (std::vector<std::string>{"1", "Piac tér", formatMoneyList(600 + 5 * 500), "Szálloda"}));

    // Chosen as a buyer before, player 2 buys nothing from himself.
    clickRow(list(), 9);
    // The sale lacks a buyer, since choosing player 2 as seller cleared him there. The bank needs
    // only a seller and a row.
    EXPECT_FALSE(enabled("cmd_Eladas"));
    EXPECT_TRUE(enabled("cmd_bank"));
}

TEST_F(TradeDialog, SaleToAnOpponentMovesOwnerCashAndTheOwnerMark) {
    g.set(11, 1, 2, true); // Egyetem utca, 1400 Ft, houses 1000 Ft, mortgaged
    g.set(13, 1);
    g.board.setOwnerMark(11, "1");
    open();
    seller(1)->click();
    buyer(3)->click();
    clickRow(list(), 11);
    // 1400 + 2 * 1000 = 3400; the mortgage does not lower the proposal.
    EXPECT_EQ(priceBox()->text(), "3400") << "value with the houses, plain digits";
    EXPECT_TRUE(enabled("cmd_Eladas"));

    // Differs from the proposed 3400, so the balances below prove that the typed price is what
    // moves: 15000 + 2500 and 15000 - 2500.
    priceBox()->setText("2500");
    press(dialog.get(), "cmd_Eladas");

    EXPECT_EQ(g.state.playerCash[1], 17500);
    EXPECT_EQ(g.state.playerCash[3], 12500);
    const PropertyRecord sold = g.record(11);
    EXPECT_EQ(sold.owner, 3);
    EXPECT_EQ(sold.houses, 2) << "the houses go with it";
    EXPECT_EQ(sold.mortgaged, true) << "and so does the mortgage";
    EXPECT_EQ(g.board.ownerMark(11), "3");
    EXPECT_EQ(label("lb_EladVagyon"), money(17500));
    EXPECT_EQ(label("lb_VevoVagyon"), money(12500));
    EXPECT_EQ(listedRecords(list()), (std::vector<int>{13}));
    EXPECT_EQ(priceBox()->text(), "");
    EXPECT_TRUE(seller(1)->isChecked()) << "seller and buyer stay chosen";
    EXPECT_TRUE(buyer(3)->isChecked());

    // The next sale needs a property chosen anew.
    press(dialog.get(), "cmd_Eladas");
    // Row and price are both missing at this point, yet a single message comes, and it is about
    // the row.
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Hiba!");
    EXPECT_EQ(g.prompter.messages[0].text, "Nincs kijelölve telek a listán.");
    EXPECT_EQ(g.record(13).owner, 1);
}

// Taking the sold row away moves the list's selection to the next row; that
// is the list's doing, not the player's, so the next row is not chosen: it
// neither blinks nor gets a price, and a click on it proposes its price.
TEST_F(TradeDialog, AfterASaleNothingIsChosenUntilThePlayerChoosesARow) {
    // Mouse and keyboard reach the list by different events, so both ways of choosing the sold row
    // are tried.
    for (const bool byKeys : {false, true}) {
        SCOPED_TRACE(byKeys ? "sold row chosen with the keys" : "sold row clicked");
        test::TableGame t(2);
        t.set(6, 1);
        t.set(8, 1);
        t.set(9, 1); // Kisfaludy út, 1200 Ft
        // Read before any row is chosen, while the square still has its own colour to compare with
        // later.
        const std::uint32_t ownColour = t.board.boxColour(9);
        frm_AdVet window(t.game, nullptr);
        window.show();
        control<QRadioButton>(&window, "Op_PlayerElado_1")->click();
        control<QRadioButton>(&window, "Op_PlayerVevo_2")->click();
        auto* rows = control<QTreeWidget>(&window, "ListView1");
        if (byKeys)
            test::keyToRow(rows, 8);
        else
            clickRow(rows, 8);
        press(&window, "cmd_Eladas");
        ASSERT_EQ(t.record(8).owner, 2);

        EXPECT_TRUE(rows->selectedItems().isEmpty()) << "no row looks chosen";
        EXPECT_EQ(control<QLineEdit>(&window, "tx_ar")->text(), "");
        // qWait keeps the event loop running, so a blink timer left on would fire here; a plain
        // sleep would hold it back and the check would prove nothing.
        QTest::qWait(650); // longer than a blink
        EXPECT_EQ(t.board.boxColour(9), ownColour) << "the next row's square does not blink";

        // Asks the dialog itself: an empty selection could still hide a remembered row, and then
        // the bank would take property 9.
        press(&window, "cmd_bank");
        ASSERT_EQ(t.prompter.messages.size(), 1u);
        EXPECT_EQ(t.prompter.messages[0].text, "Nincs kijelölve telek a listán.");
        EXPECT_EQ(t.record(9).owner, 1);

        clickRow(rows, 9);
        EXPECT_EQ(control<QLineEdit>(&window, "tx_ar")->text(), "1200") << "its price is proposed";
        EXPECT_EQ(rows->selectedItems(), QList<QTreeWidgetItem*>{rowOf(rows, 9)});
    }
}

TEST_F(TradeDialog, ThePriceBoxDecidesWhetherTheBuyerCanPay) {
    const char* const noNumber = "Az eladási ár nem szám.\r\nÍrd be számmal, hány forintért adod el a telket.";
    const char* const belowZero = "Az eladási ár nem lehet 0 forintnál kevesebb.";
    struct Case {
        const char* typed;
        bool enabled;       // cmd_Eladas before the press
        bool sold;
        const char* told;   // the message of the press; nullptr: none
        std::int32_t sellerAfter, buyerAfter;
    };
    // The seller starts with 15000 and the buyer with 3000. A price equal to the buyer's cash
    // still passes: 3000 leaves 18000 and 0, while 3001 turns the button off. Text that is no
    // number, or a negative one, leaves the button on, because the press is what tells the player
    // the reason. The last case lies below the 32-bit range, where wrapping would turn it into the
    // positive 1294967296, and it must still count as below zero.
    const Case cases[] = {
        {"3000", true, true, nullptr, 18000, 0},
        {"0", true, true, nullptr, 15000, 3000},          // given away, as typed
        {"2 999,90 Ft", true, true, nullptr, 17999, 1},   // read up to the comma
        {"3001", false, false, nullptr, 15000, 3000},     // above his cash: the button is off
        {"", true, false, noNumber, 15000, 3000},         // never a sale for nothing
        {"semmi", true, false, noNumber, 15000, 3000},
        {"abc", true, false, noNumber, 15000, 3000},
        {"-250", true, false, belowZero, 15000, 3000},
        {"-3000000000", true, false, belowZero, 15000, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        test::TableGame t(2);
        t.set(6, 1);
        t.state.playerCash[2] = 3000;
        frm_AdVet window(t.game, nullptr);
        window.show();
        control<QRadioButton>(&window, "Op_PlayerElado_1")->click();
        control<QRadioButton>(&window, "Op_PlayerVevo_2")->click();
        clickRow(control<QTreeWidget>(&window, "ListView1"), 6);

        control<QLineEdit>(&window, "tx_ar")->setText(QString::fromUtf8(c.typed));
        auto* sell = control<QPushButton>(&window, "cmd_Eladas");
        EXPECT_EQ(sell->isEnabled(), c.enabled);
        // Qt ignores click() on a disabled button, so the 3001 case ends with no sale and no
        // message.
        sell->click();
        EXPECT_EQ(t.state.playerCash[1], c.sellerAfter);
        EXPECT_EQ(t.state.playerCash[2], c.buyerAfter);
        EXPECT_EQ(t.record(6).owner, c.sold ? 2 : 1);
        if (c.told) {
            ASSERT_EQ(t.prompter.messages.size(), 1u);
            EXPECT_EQ(t.prompter.messages[0].title, "Hiba!");
            EXPECT_EQ(t.prompter.messages[0].text, c.told);
        } else {
            EXPECT_TRUE(t.prompter.messages.empty());
        }
    }
}

TEST_F(TradeDialog, APriceNoPurseHoldsIsRefusedOnceAsMoreThanTheBuyerCanPay) {
    g.set(6, 1);
    open();
    seller(1)->click();
    buyer(2)->click();
    clickRow(list(), 6);
    // Too large for 32 signed bits, where it would wrap to -1294967296 and look affordable. The
    // text changes twice while the price stays out of reach, and the player is told only once.
    priceBox()->setText("3000000000");
    priceBox()->setText("30000000000");
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Figyelem");
    EXPECT_EQ(g.prompter.messages[0].text, "Ennyit a vevő nem tud kifizetni.");
    EXPECT_FALSE(enabled("cmd_Eladas")) << "never wrapped into a price anyone could pay";
    // The refusal does not stick: a price within the buyer's cash turns the button on again.
    priceBox()->setText("100");
    EXPECT_TRUE(enabled("cmd_Eladas"));
    EXPECT_EQ(g.state.playerCash[2], 15000);
}

TEST_F(TradeDialog, TheBankPaysTheValueWithHousesAndLeavesTheMortgageFlag) {
    g.set(1, 1, 5);       // Piac tér, 600 Ft + 5 x 500 Ft
    g.set(3, 1, 0, true); // Török udvar, 700 Ft, mortgaged
    g.board.setOwnerMark(1, "1");
    g.board.setOwnerMark(3, "1");
    open();
    seller(1)->click();

    clickRow(list(), 1);
    press(dialog.get(), "cmd_bank");
    // The bank pays 600 + 5 * 500 = 3100, the full value, and takes the houses off the square.
    EXPECT_EQ(g.state.playerCash[1], 15000 + 3100);
    EXPECT_EQ(g.record(1).owner, 0);
    EXPECT_EQ(g.record(1).houses, 0);
    EXPECT_EQ(g.board.ownerMark(1), "");
    EXPECT_EQ(label("lb_EladVagyon"), money(18100));

    clickRow(list(), 3);
    press(dialog.get(), "cmd_bank");
    // The mortgaged square also brings its full 700 Ft, and its flag stays set under the bank.
    EXPECT_EQ(g.state.playerCash[1], 18100 + 700);
    EXPECT_EQ(g.record(3).owner, 0);
    EXPECT_EQ(g.record(3).mortgaged, true);
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    press(dialog.get(), "cmd_bank");
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Hiba");
    EXPECT_EQ(g.prompter.messages[0].text, "Nincs kijelölve telek a listán.");
}

TEST_F(TradeDialog, ClosingGivesTheBlinkingSquareItsColourBack) {
    g.set(6, 1);
    // Taken before the row is chosen, since choosing it starts the blinking.
    const std::uint32_t own = g.board.boxColour(6);
    open();
    seller(1)->click();
    clickRow(list(), 6);
    // Painted by hand so that the test need not hit the right moment of the timer. Closing has to
    // put back the remembered colour, not keep the one it finds.
    g.board.setBoxColour(6, 0xC0C0C0); // caught in the grey half of a blink
    press(dialog.get(), "cmd_Vissza");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.board.boxColour(6), own);
}

} // namespace
} // namespace vk

namespace vk {
namespace {

// A computer seat answers an offer by its valuation; the people cannot sell
// its squares to the bank for it.
class TradeWithComputer : public TradeDialog {};

TEST_F(TradeWithComputer, TheComputerAnswersEachOfferAndKeepsItsSquaresFromTheBank) {
    // The square is worth 4000 Ft and player 2 is the computer, once as buyer and once as seller.
    // Every price is below the 15000 a player starts with, so a refusal comes from the valuation
    // and not from a lack of cash.
    const struct {
        const char* what;
        int seller, buyer;
        const char* price;
        bool sold;
    } cases[] = {
        {"buys at the price", 1, 2, "4000", true},
        {"not above it", 1, 2, "6000", false},
        {"sells with a margin", 2, 1, "5000", true},
        {"not at the price", 2, 1, "4000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TableGame t{3};
        t.state.seats[2] = Seat::Advanced;
        t.set(39, c.seller); // Dunakorzó, 4 000 Ft
        frm_AdVet window(t.game, nullptr);
        window.show();
        control<QRadioButton>(&window, ("Op_PlayerElado_" + std::to_string(c.seller)).c_str())->click();
        control<QRadioButton>(&window, ("Op_PlayerVevo_" + std::to_string(c.buyer)).c_str())->click();
        clickRow(control<QTreeWidget>(&window, "ListView1"), 39);
        control<QLineEdit>(&window, "tx_ar")->setText(c.price);
        press(&window, "cmd_Eladas");
        // A refused offer has to leave the owner as he was, besides giving the message.
        EXPECT_EQ(t.record(39).owner, c.sold ? c.buyer : c.seller);
        if (c.sold)
            EXPECT_TRUE(t.prompter.messages.empty());
        else {
            ASSERT_EQ(t.prompter.messages.size(), 1u);
            EXPECT_EQ(t.prompter.messages[0].text, "Béla nem fogadja el az ajánlatot.");
        }
    }

    test::TableGame t{3};
    // Another computer level than above, so the ban on selling to the bank is not tied to the
    // advanced one.
    t.state.seats[2] = Seat::Beginner;
    t.set(39, 2);
    frm_AdVet window(t.game, nullptr);
    window.show();
    control<QRadioButton>(&window, "Op_PlayerElado_2")->click();
    clickRow(control<QTreeWidget>(&window, "ListView1"), 39);
    press(&window, "cmd_bank");
    EXPECT_EQ(t.record(39).owner, 2);
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].text, "Béla maga dönt arról, mit ad el a banknak.");
}

} // namespace
} // namespace vk
