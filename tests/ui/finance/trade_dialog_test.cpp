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
    void open() {
        dialog = std::make_unique<frm_AdVet>(g.game, nullptr);
        dialog->show();
    }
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

    test::TableGame g{3};
    std::unique_ptr<frm_AdVet> dialog;
};

TEST_F(TradeDialog, OpensWithAnOptionForEveryNamedPlayerAndNothingChosen) {
    g.state.PlayerName[2] = "Tom & Jerry";
    open();
    EXPECT_EQ(dialog->windowTitle(), "Adás-Vétel");
    EXPECT_EQ(priceBox()->text(), "0");
    EXPECT_EQ(label("lb_EladVagyon"), "");
    EXPECT_EQ(label("lb_VevoVagyon"), "");
    EXPECT_EQ(control<QGroupBox>(dialog.get(), "Frame1")->title(), "Eladó");
    EXPECT_EQ(control<QGroupBox>(dialog.get(), "Frame2")->title(), "Vevő");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seller(n)->isVisible(), n <= 3);
        EXPECT_EQ(buyer(n)->isVisible(), n <= 3);
        EXPECT_FALSE(seller(n)->isChecked());
        EXPECT_FALSE(buyer(n)->isChecked());
    }
    EXPECT_EQ(seller(1)->text(), "Anna");
    EXPECT_EQ(buyer(2)->text(), "Tom && Jerry") << "an ampersand in a name is no access key";
    EXPECT_FALSE(enabled("cmd_Eladas"));
    EXPECT_FALSE(enabled("cmd_bank"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(TradeDialog, ChoosingTheSellerListsHisPropertiesAndTakesHimOutOfTheBuyers) {
    g.set(1, 2, 5);        // Piac tér with a hotel
    g.set(9, 2, 0, True);  // Kisfaludy út, mortgaged: listed like the others
    g.set(6, 1);
    open();
    buyer(2)->click();
    seller(2)->click();

    EXPECT_FALSE(buyer(2)->isEnabled());
    EXPECT_FALSE(buyer(2)->isChecked()) << "seller and buyer cannot be the same";
    EXPECT_TRUE(buyer(1)->isEnabled());
    EXPECT_TRUE(buyer(3)->isEnabled());
    EXPECT_EQ(label("lb_EladVagyon"), money(15000));
    EXPECT_EQ(listedRecords(list()), (std::vector<int>{1, 9}));
    EXPECT_EQ(rowTexts(rowOf(list(), 1)),
              (std::vector<std::string>{"1", "Piac tér", formatMoneyList(600 + 5 * 500), "Szálloda"}));

    // Chosen as a buyer before, player 2 buys nothing from himself.
    clickRow(list(), 9);
    EXPECT_FALSE(enabled("cmd_Eladas"));
    EXPECT_TRUE(enabled("cmd_bank"));
}

TEST_F(TradeDialog, SaleToAnOpponentMovesOwnerCashAndTheOwnerMark) {
    g.set(11, 1, 2, True); // Egyetem utca, 1400 Ft, houses 1000 Ft, mortgaged
    g.set(13, 1);
    g.board.setOwnerMark(11, "1");
    open();
    seller(1)->click();
    buyer(3)->click();
    clickRow(list(), 11);
    EXPECT_EQ(priceBox()->text(), "3400") << "value with the houses, plain digits";
    EXPECT_TRUE(enabled("cmd_Eladas"));

    priceBox()->setText("2500");
    press(dialog.get(), "cmd_Eladas");

    EXPECT_EQ(g.state.PlayerMoney[1], 17500);
    EXPECT_EQ(g.state.PlayerMoney[3], 12500);
    const PropertyRecord sold = g.record(11);
    EXPECT_EQ(sold.Owner, 3);
    EXPECT_EQ(sold.Houses, 2) << "the houses go with it";
    EXPECT_EQ(sold.Mortgaged, True) << "and so does the mortgage";
    EXPECT_EQ(g.board.ownerMark(11), "3");
    EXPECT_EQ(label("lb_EladVagyon"), money(17500));
    EXPECT_EQ(label("lb_VevoVagyon"), money(12500));
    EXPECT_EQ(listedRecords(list()), (std::vector<int>{13}));
    EXPECT_EQ(priceBox()->text(), "");
    EXPECT_TRUE(seller(1)->isChecked()) << "seller and buyer stay chosen";
    EXPECT_TRUE(buyer(3)->isChecked());

    // The next sale needs a property chosen anew.
    press(dialog.get(), "cmd_Eladas");
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Hiba!");
    EXPECT_EQ(g.prompter.messages[0].text, "Nincs kijelölve telek a listán.");
    EXPECT_EQ(g.record(13).Owner, 1);
}

TEST_F(TradeDialog, ThePriceBoxDecidesWhetherTheBuyerCanPay) {
    struct Case {
        const char* typed;
        bool payable;
        std::int32_t sellerAfter, buyerAfter;
    };
    const Case cases[] = {
        {"3000", true, 18000, 0},
        {"3001", false, 15000, 3000},
        {"semmi", true, 15000, 3000},        // no number: 0
        {"-250", true, 14750, 3250},         // the seller pays the buyer
        {"2 999,90 Ft", true, 17999, 1},     // read up to the comma
        {"99999999999", false, 15000, 3000}, // too large for any purse
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        test::TableGame t(2);
        t.set(6, 1);
        t.state.PlayerMoney[2] = 3000;
        frm_AdVet window(t.game, nullptr);
        window.show();
        control<QRadioButton>(&window, "Op_PlayerElado_1")->click();
        control<QRadioButton>(&window, "Op_PlayerVevo_2")->click();
        clickRow(control<QTreeWidget>(&window, "ListView1"), 6);

        control<QLineEdit>(&window, "tx_ar")->setText(QString::fromUtf8(c.typed));
        auto* sell = control<QPushButton>(&window, "cmd_Eladas");
        EXPECT_EQ(sell->isEnabled(), c.payable);
        sell->click();
        EXPECT_EQ(t.state.PlayerMoney[1], c.sellerAfter);
        EXPECT_EQ(t.state.PlayerMoney[2], c.buyerAfter);
        EXPECT_EQ(t.record(6).Owner, c.payable ? 2 : 1);
    }
}

TEST_F(TradeDialog, APriceTooLargeForAPurseIsRefusedWithAMessageOnce) {
    g.set(6, 1);
    open();
    seller(1)->click();
    buyer(2)->click();
    clickRow(list(), 6);
    priceBox()->setText("-3000000000");
    priceBox()->setText("-30000000000");
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Figyelem");
    EXPECT_EQ(g.prompter.messages[0].text,
              "Az eladási ár túl nagy szám:\r\n-2 147 483 648 és 2 147 483 647 Ft között lehet.");
    EXPECT_FALSE(enabled("cmd_Eladas")) << "never wrapped into a price anyone could pay";
    priceBox()->setText("100");
    EXPECT_TRUE(enabled("cmd_Eladas"));
    EXPECT_EQ(g.state.PlayerMoney[2], 15000);
}

TEST_F(TradeDialog, TheBankPaysTheValueWithHousesAndLeavesTheMortgageFlag) {
    g.set(1, 1, 5);       // Piac tér, 600 Ft + 5 x 500 Ft
    g.set(3, 1, 0, True); // Török udvar, 700 Ft, mortgaged
    g.board.setOwnerMark(1, "1");
    g.board.setOwnerMark(3, "1");
    open();
    seller(1)->click();

    clickRow(list(), 1);
    press(dialog.get(), "cmd_bank");
    EXPECT_EQ(g.state.PlayerMoney[1], 15000 + 3100);
    EXPECT_EQ(g.record(1).Owner, 0);
    EXPECT_EQ(g.record(1).Houses, 0);
    EXPECT_EQ(g.board.ownerMark(1), "");
    EXPECT_EQ(label("lb_EladVagyon"), money(18100));

    clickRow(list(), 3);
    press(dialog.get(), "cmd_bank");
    EXPECT_EQ(g.state.PlayerMoney[1], 18100 + 700);
    EXPECT_EQ(g.record(3).Owner, 0);
    EXPECT_EQ(g.record(3).Mortgaged, True);
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    press(dialog.get(), "cmd_bank");
    ASSERT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_EQ(g.prompter.messages[0].title, "Hiba");
    EXPECT_EQ(g.prompter.messages[0].text, "Nincs kijelölve telek a listán.");
}

TEST_F(TradeDialog, ClosingGivesTheBlinkingSquareItsColourBack) {
    g.set(6, 1);
    const std::uint32_t own = g.board.boxColour(6);
    open();
    seller(1)->click();
    clickRow(list(), 6);
    g.board.setBoxColour(6, 0xC0C0C0); // caught in the grey half of a blink
    press(dialog.get(), "cmd_Vissza");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(g.board.boxColour(6), own);
}

} // namespace
} // namespace vk
