/*
 * Runs the dialog in which a property is sold to another player or back to the bank. Choosing a
 * seller fills the list with his properties and bars him as buyer; choosing a row makes its square
 * blink and proposes a price. The sell handlers check the choices, call the trade functions and
 * pass the outcome to settled(), which lets only a completed sale go on to the cash labels and
 * afterSale(). The chosen record, the seller and the buyer are shared by the handlers, with 0
 * meaning none. The blinking stops before a sale is attempted and when the dialog closes.
 */
#include "ui/finance/trade_dialog.h"

#include "computer/computer_player.h"
#include "finance/holding_rows.h"
#include "finance/trade.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

#include <string>

namespace vk {

namespace {

constexpr std::uint32_t Navy = 0x000080;

// The price box takes its whole text when it gets the focus, so a typed
// price replaces the proposed one.
class PriceBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The zero timer runs once control is back in the event loop. Because the box is its receiver,
    // the call is dropped if the box is destroyed first.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // After the click that brought the focus has placed the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

// A player's name as a button caption: an ampersand in it is a letter, not
// an access key.
QString caption(const std::string& name) {
    // Qt draws a doubled ampersand as a single one: "A & B" is stored as "A && B" and shows as "A
    // & B", with no letter underlined.
    QString text = qs(name);
    text.replace('&', "&&");
    return text;
}

// An exclusive group does not let its checked button be unchecked, so the rule is lifted for that
// one call and then restored.
void uncheck(QButtonGroup* group, QRadioButton* option) {
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
}

} // namespace

// The blinker writes to the game's board until it is destroyed, so the game has to outlive the
// dialog.
frm_AdVet::frm_AdVet(Game& game, QWidget* board)
    : QDialog(board), m_game(game), m_board(board), m_blink(game.board) {
    setObjectName("frm_AdVet");
    setWindowTitle("Adás-Vétel");
    makeFixedDialog(this);
    setFixedSize(twSize(6300, 5745));
    placeRelative(this, board, 1410, 2000, Moving::Refused);
    setFont(sansFont(8.25));

    const auto button = [this](const char* name, const char* text, QRect place) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };

    // Created in tab order: seller, buyer, the list, the price, the sales.
    const auto frame = [this](const char* name, const char* text, int left, QButtonGroup*& group,
                              std::array<QRadioButton*, 5>& options, const char* optionName) {
        auto* box = new QGroupBox(QString::fromUtf8(text), this);
        box->setObjectName(name);
        box->setGeometry(twRect(left, 4365, 2400, 1275));
        box->setFont(sansFont(8.25, true));
        group = new QButtonGroup(box);
        // Button ids and array places are the player numbers, so place 0 stays unused. The rows
        // are 225 apart: player 1 sits at 270, player 3 at 270 + 2 * 225 = 720.
        for (int n = 1; n <= MaxPlayers; ++n) {
            auto* option = new QRadioButton(box);
            option->setObjectName(QString("%1_%2").arg(optionName).arg(n));
            option->setGeometry(twRect(90, 270 + (n - 1) * 225, 2175, 240));
            option->setFont(sansFont(8.25));
            group->addButton(option, n);
            options[n] = option;
        }
    };
    frame("Frame1", "Eladó", 135, m_sellerGroup, m_sellers, "Op_PlayerElado");
    frame("Frame2", "Vevő", 2655, m_buyerGroup, m_buyers, "Op_PlayerVevo");

    m_list = new ReportList(this, "ListView1", twRect(90, 90, 6135, 3345));
    QLabel* priceCaption = makeLabel(this, "Label1", "Eladási ár:", twRect(180, 3600, 825, 240));
    m_priceBox = new PriceBox(this);
    linkCaption(priceCaption, m_priceBox);
    nameControl(m_list, "Az eladó telkei", "Jelöld ki az eladandó telket.");
    m_priceBox->setObjectName("tx_ar");
    m_priceBox->setGeometry(twRect(1035, 3510, 1770, 375));
    m_priceBox->setFont(sansFont(12));
    m_sellButton = button("cmd_Eladas", "A kijelölt telek &eladása  ellenfélnek", twRect(2925, 3510, 3255, 375));
    m_sellButton->setEnabled(false);
    // The caption runs over three lines of the tall button.
    m_bankButton = button("cmd_bank", "Eladás a\n&Banknak\nvételáron", twRect(5175, 4005, 1005, 1140));
    m_bankButton->setToolTip("A bank visszavásárolja névértékben.");
    m_bankButton->setEnabled(false);
    m_backButton = button("cmd_Vissza", "&Vissza", twRect(5160, 5310, 1005, 330));

    const LabelStyle cashStyle{.font = sansFont(9.75, true), .colour = Navy};
    m_sellerCash = makeLabel(this, "lb_EladVagyon", {}, twRect(180, 4080, 2355, 240), cashStyle);
    m_buyerCash = makeLabel(this, "lb_VevoVagyon", {}, twRect(2655, 4080, 2355, 240), cashStyle);

    // A blank name marks an unused seat. Its options are created but hidden, so the arrays have no
    // gaps and later loops test isHidden() instead of null.
    for (int n = 1; n <= MaxPlayers; ++n) {
        const std::string& name = m_game.state.playerName[n];
        const bool named = !trimmed(name).empty();
        for (QRadioButton* option : {m_sellers[n], m_buyers[n]}) {
            option->setText(caption(name));
            option->setVisible(named);
        }
        // n is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(m_sellers[n], &QRadioButton::clicked, this, [this, n] { sellerClicked(n); });
        connect(m_buyers[n], &QRadioButton::clicked, this, [this, n] { buyerClicked(n); });
    }
    m_list->setOnRowChosen([this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    connect(m_priceBox, &QLineEdit::textChanged, this, [this] { priceChanged(); });
    connect(m_sellButton, &QPushButton::clicked, this, [this] { sellClicked(); });
    connect(m_bankButton, &QPushButton::clicked, this, [this] { sellToBankClicked(); });
    connect(m_backButton, &QPushButton::clicked, this, [this] { close(); });

    // Set after the connections, so priceChanged() runs once already; with no buyer chosen it
    // leaves the sell button off.
    m_priceBox->setText("0");
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored, and must not pull the focus away from where the player was. The first named seller
// gets the focus but is not checked by it.
void frm_AdVet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    for (int n = 1; n <= MaxPlayers; ++n)
        if (!m_sellers[n]->isHidden()) {
            m_sellers[n]->setFocus();
            break;
        }
}

// Parsed from the box at each call, so no stored amount can fall behind the text.
Price frm_AdVet::price() const { return parsePrice(str(m_priceBox->text())); }

// True when the sell button should be off because of the price. A price too large to hold counts
// as above any cash, even without a buyer. Other unusable texts give false, and so does an exact
// match: with 300 in cash, 301 is above and 300 is not.
bool frm_AdVet::aboveBuyersCash() const {
    const Price p = price();
    if (p.problem == PriceProblem::TooLarge)
        return true;
    return p.valid() && m_buyer >= 1 && m_buyer <= MaxPlayers && p.amount > m_game.state.playerCash[m_buyer];
}

void frm_AdVet::priceTooLarge() {
    m_game.prompter.message("Figyelem", priceRefusal(PriceProblem::TooLarge), Icon::Exclamation,
                            Buttons::Ok);
}

void frm_AdVet::refused(const char* text) {
    m_game.prompter.message("Hiba!", text, Icon::None, Buttons::Ok);
}

// Blinking and record go together: a record left behind could still be sold with no square showing
// which one it is.
void frm_AdVet::clearSelection() {
    m_blink.stop();
    m_selected = 0;
}

// Starts over for seller n; settled() also calls it to reload the list after a failed sale. The
// old choice is dropped before the rows are replaced, since the record belongs to the previous
// list.
void frm_AdVet::sellerClicked(int n) {
    m_buyerCash->clear();
    clearSelection();
    m_sellButton->setEnabled(false);
    m_bankButton->setEnabled(false);

    m_seller = n;
    for (int b = 1; b <= MaxPlayers; ++b)
        m_buyers[b]->setEnabled(b != n);
    // Disabling an option does not uncheck it, so a buyer who now becomes the seller would still
    // show as checked.
    uncheck(m_buyerGroup, m_buyers[n]);

    m_sellerCash->setText(qs(formatMoney(m_game.state.playerCash[n])));
    m_list->clear();
    // Without a current player the list stays empty.
    if (m_game.state.currentPlayer == 0)
        return;
    fillReportList(m_list, holdingRows(m_game, n, HoldingList::Trade));
}

// The buyer has to be stored before aboveBuyersCash() compares the price with his cash. A missing
// property does not keep the button off; sellClicked() reports it.
void frm_AdVet::buyerClicked(int n) {
    m_buyer = n;
    m_sellButton->setEnabled(!aboveBuyersCash());
    m_buyerCash->setText(qs(formatMoney(m_game.state.playerCash[n])));
}

void frm_AdVet::priceChanged() {
    // Said once when the number grows too large, not at every further digit.
    const bool tooLarge = price().problem == PriceProblem::TooLarge;
    // The old state is kept aside and the new one stored before the message. Going from a price
    // that fits to one too large speaks once; further digits find both true and stay silent.
    const bool wasTooLarge = m_priceTooLarge;
    m_priceTooLarge = tooLarge;
    if (tooLarge && !wasTooLarge)
        priceTooLarge();
    // A box that holds no price leaves the button on: pressing it says what
    // is wrong with the price, where a dead button would say nothing.
    if (m_buyer != 0)
        m_sellButton->setEnabled(!aboveBuyersCash() && m_buyerFlag);
}

void frm_AdVet::ListView1_ItemClick(QTreeWidgetItem* item) {
    const int record = recordOf(item);
    if (record == 0)
        return;
    // Worked out anew from the options at each chosen row, and before the price is set below,
    // because priceChanged() reads it. A buyer counts only if his option is visible, checked and
    // enabled.
    m_buyerFlag = false;
    bool sellerChosen = false;
    for (int n = 1; n <= MaxPlayers; ++n) {
        m_buyerFlag = m_buyerFlag || (!m_buyers[n]->isHidden() && m_buyers[n]->isChecked() &&
                                      m_buyers[n]->isEnabled());
        sellerChosen = sellerChosen || (!m_sellers[n]->isHidden() && m_sellers[n]->isChecked() &&
                                        m_sellers[n]->isEnabled());
    }
    m_sellButton->setEnabled(m_buyerFlag);
    m_bankButton->setEnabled(true);
    if (!sellerChosen) {
        m_game.prompter.message("Figyelem", "Nincs kijelölve ELADÓ így nincs üzlet...", Icon::None,
                                Buttons::Ok);
        m_selected = 0;
        return;
    }
    m_selected = record;
    // Choosing the blinking row again ends here, so a price the player has typed is not replaced
    // by the proposal.
    if (!m_blink.follow(record))
        return;
    // A changed text runs priceChanged(), which weighs the proposal against the buyer's cash and
    // sets the sell button accordingly.
    m_priceBox->setText(QString::number(proposedPrice(m_game, record)));
}

// Turns the outcome of a sale into a yes or no for the caller, who goes on only after true. The
// overflow text comes from the caller because a sale between players can overflow either side,
// while the bank sale concerns the seller alone.
bool frm_AdVet::settled(TradeOutcome outcome, const char* overflowText) {
    switch (outcome) {
    case TradeOutcome::Done:
        return true;
    case TradeOutcome::CashOverflow:
        refused(overflowText);
        return false;
    case TradeOutcome::NegativePrice:
        refused(priceRefusal(PriceProblem::Negative));
        return false;
    case TradeOutcome::TableFailed:
        refused("A telek adatait nem sikerült a táblába írni,\r\nígy semmi sem változott.");
        return false;
    default:
        // The list was behind the table: show what the seller holds now.
        sellerClicked(m_seller);
        return false;
    }
}

// The row is looked up by m_selected, so it has to go before the record is reset. Both callers
// have stopped the blinking by then.
void frm_AdVet::afterSale() {
    removeReportRow(m_list, m_selected);
    m_selected = 0;
    m_sellButton->setEnabled(false);
    m_priceBox->clear();
}

// Checks property, buyer and price in that order, and each failure ends with its own message
// before any money or property moves.
void frm_AdVet::sellClicked() {
    if (m_selected == 0) {
        refused("Nincs kijelölve telek a listán.");
        return;
    }
    int buyer = 0;
    // The buyer is taken from the options themselves, and a disabled one is skipped, so the seller
    // cannot end up buying from himself.
    for (int n = 1; n <= MaxPlayers && buyer == 0; ++n)
        if (m_buyers[n]->isChecked() && m_buyers[n]->isEnabled())
            buyer = n;
    m_sellButton->setEnabled(buyer != 0);
    if (buyer == 0) {
        refused(" Nincs kijelölve VEVŐ !");
        return;
    }
    // A price that cannot be taken leaves the property chosen, so the player
    // only has to mend the price.
    const Price offer = price();
    if (offer.problem == PriceProblem::TooLarge) {
        priceTooLarge();
        return;
    }
    if (!offer.valid()) {
        refused(priceRefusal(offer.problem));
        return;
    }
    m_blink.stop();
    // An amount equal to the buyer's cash passes, so he may spend all he has.
    if (offer.amount > m_game.state.playerCash[buyer])
        return;
    // A computer at either end of the sale answers the offer by its own
    // valuation, as a person at the table would.
    if (const int against = computer::declinedBy(m_game, m_seller, buyer, m_selected, offer.amount)) {
        // declinedBy() gives the number of the player who declines, and 0 lets the sale go on. The
        // joined text is a temporary that lives until refused() returns, so the pointer from
        // c_str() holds for the call.
        refused((trimmed(m_game.state.playerName[against]) + " nem fogadja el az ajánlatot.").c_str());
        return;
    }
    if (!settled(sellToPlayer(m_game, m_seller, buyer, m_selected, offer.amount),
                 "Ennyi pénz már nem fér el a vevő vagy az eladó vagyonában,\r\nígy nincs üzlet."))
        return;
    // sellToPlayer() has done the booking by now; both labels are read back from the state, not
    // computed from the offer.
    m_buyerCash->setText(qs(formatMoney(m_game.state.playerCash[buyer])));
    m_sellerCash->setText(qs(formatMoney(m_game.state.playerCash[m_seller])));
    afterSale();
}

void frm_AdVet::sellToBankClicked() {
    // Choosing a row turns the bank button on before the seller is checked, so a press can arrive
    // here with no seller; it switches the button off again.
    if (m_seller == 0) {
        m_bankButton->setEnabled(false);
        return;
    }
    if (m_selected == 0) {
        m_game.prompter.message("Hiba", "Nincs kijelölve telek a listán.", Icon::None, Buttons::Ok);
        return;
    }
    // A computer sells to the bank only by its own choice, in its own turn.
    if (isComputer(m_game.state.seats[static_cast<std::size_t>(m_seller)])) {
        refused((trimmed(m_game.state.playerName[m_seller]) + " maga dönt arról, mit ad el a banknak.").c_str());
        return;
    }
    m_blink.stop();
    // The price box plays no part here: sellToBank() is given only the seller and the record.
    if (!settled(sellToBank(m_game, m_seller, m_selected),
                 "Ennyi pénz már nem fér el az eladó vagyonában,\r\nígy nincs üzlet."))
        return;
    m_sellerCash->setText(qs(formatMoney(m_game.state.playerCash[m_seller])));
    afterSale();
}

// Ends the blinking first, so the square has its own colour back by the time the dialog is gone.
void frm_AdVet::done(int result) {
    m_blink.stop();
    QDialog::done(result);
}

} // namespace vk
