/*
 * Builds the dialog in which the current player mortgages a property, sells houses back or redeems
 * a mortgage, using two lists that take turns on the same spot. Choosing a row remembers its
 * record number, makes that square blink and enables the actions that fit. A button then hands the
 * remembered record to the finance functions, and its handler shows a refusal or refreshes list
 * and cash from the game. Each list has its own selected record and blinker, and a choice in one
 * stops the blinking of the other. Closing goes through done(), which ends both.
 */
#include "ui/finance/mortgage_dialog.h"

#include "finance/holding_rows.h"
#include "finance/mortgage.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTreeWidget>

namespace vk {

namespace {

const char* const ErrorTitle = "!  H I B A  ! ";

// What a refused action tells the player; the refusals that only mean the
// list was behind the table say nothing and rebuild the list.
const char* refusal(MortgageOutcome outcome) {
    // Null stands for success as well as for a list that was out of date, so a caller that gets
    // null still has to compare with Done before it treats the action as carried out.
    switch (outcome) {
    case MortgageOutcome::HasHouses:
        return "A kijelölt telken (még) van ház.\r\n\r\nÍgy nem tehető zálogba.";
    case MortgageOutcome::NoHouses:
        return "A kijelölt telken (már) nincs ház.\r\n\r\nZálogba tehető.";
    case MortgageOutcome::CashOverflow:
        return "Ennyi pénz már nem fér el a vagyonodban,\r\nígy a telek maradt, ahogy volt.";
    case MortgageOutcome::TableFailed:
        return "A telek adatait nem sikerült a táblába írni,\r\nígy semmi sem változott.";
    default:
        return nullptr;
    }
}

} // namespace

// The game is kept by reference and the blinkers write to its board even while they are destroyed,
// so it has to outlive the dialog. The child widgets belong to the dialog through Qt's parent
// link.
frm_Zalog::frm_Zalog(Game& game, QWidget* board)
    : QDialog(board), m_game(game), m_board(board), m_mortgageBlink(game.board),
      m_redeemBlink(game.board) {
    setObjectName("frm_Zalog");
    setWindowTitle("Zálog");
    makeFixedDialog(this);
    setFixedSize(twSize(6315, 5730));
    placeRelative(this, board, 1410, 2000, Moving::Refused);
    setFont(sansFont(8.25));

    const LabelStyle heading{.font = sansFont(12, true), .align = Qt::AlignHCenter | Qt::AlignTop};
    m_nameLabel = makeLabel(this, "lb_PlayNeve", {}, twRect(270, 135, 5820, 330), heading);
    m_listLabel = makeLabel(this, "Label1", {}, twRect(270, 495, 5865, 330), heading);

    // Created in tab order: the list, the actions, the modes, the way back.
    m_mortgageList = new ReportList(this, "ListView1", twRect(90, 945, 6135, 3345));
    // Covers nearly the same rectangle as the mortgage list, so one of the two has to be hidden;
    // the mortgage list shows first, matching the option checked below.
    m_redeemList = new ReportList(this, "ListView2", twRect(60, 945, 6135, 3345));
    nameControl(m_mortgageList, "Zálogba adható telkek");
    nameControl(m_redeemList, "Zálogból kiváltható telkek");
    m_redeemList->hide();

    const auto button = [this](const char* name, const char* text, QRect place) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setGeometry(place);
        return b;
    };
    m_mortgageButton = button("cmd_Zalogba", "&Kijelölt telek zálogba tétele", twRect(135, 4410, 2220, 375));
    m_sellHouseButton = button("cmd_HazElad", "&Ház eladás a kijelölt telken", twRect(2385, 4410, 2445, 375));
    m_redeemButton = button("cmd_Kivalt", "&Zálog kiváltása", twRect(4860, 4410, 1320, 375));
    // No row is chosen yet; the row handlers enable what the chosen property allows.
    for (QPushButton* b : {m_mortgageButton, m_sellHouseButton, m_redeemButton})
        b->setEnabled(false);

    m_mortgageMode = new QRadioButton("Zálogba &adás", this);
    m_mortgageMode->setObjectName("op_Zalogba");
    m_mortgageMode->setGeometry(twRect(90, 4860, 1770, 240));
    m_mortgageMode->setChecked(true);
    m_redeemMode = new QRadioButton("Zálogból kiváltá&s", this);
    m_redeemMode->setObjectName("op_Zalogbol");
    m_redeemMode->setGeometry(twRect(1920, 4860, 1770, 240));

    makeLabel(this, "Label2", "Pillanatnyi vagyonod: ", twRect(90, 5265, 1680, 240),
              {.align = Qt::AlignRight | Qt::AlignTop});
    m_cashLabel = makeLabel(this, "lb_Vagyon", {}, twRect(1800, 5220, 2535, 330),
                            {.font = sansFont(12, true)});
    m_backButton = button("Command1", "&Vissza", twRect(5175, 5220, 1005, 330));

    // clicked() is not sent by setChecked(), but it is sent again when the option already checked
    // is pressed once more, which refills the list.
    connect(m_mortgageMode, &QRadioButton::clicked, this, [this] { mortgageOptionClicked(); });
    connect(m_redeemMode, &QRadioButton::clicked, this, [this] { redeemOptionClicked(); });
    m_mortgageList->setOnRowChosen([this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    m_redeemList->setOnRowChosen([this](QTreeWidgetItem* item) { ListView2_ItemClick(item); });
    connect(m_mortgageButton, &QPushButton::clicked, this, [this] { mortgageClicked(); });
    connect(m_sellHouseButton, &QPushButton::clicked, this, [this] { sellHouseClicked(); });
    connect(m_redeemButton, &QPushButton::clicked, this, [this] { redeemClicked(); });
    // close() leads through QDialog's reject() to done(), so this button cleans up just as the
    // close box does.
    connect(m_backButton, &QPushButton::clicked, this, [this] { close(); });

    // Checking the option above ran no handler, so the first labels and rows are filled in here.
    showLabels("az alábbi telkeket ha nincs rajta épület.");
    fillMortgageList();
    m_mortgageList->setFocus();
}

// Read afresh from the state at each use. A number outside 1 to MaxPlayers means there is nobody
// to serve, which showLabels() and showCash() test before they index the player arrays.
int frm_Zalog::player() const { return m_game.state.currentPlayer; }

void frm_Zalog::showLabels(const char* listText) {
    if (player() < 1 || player() > MaxPlayers) {
        m_nameLabel->setText("Nincs játékos...");
        m_listLabel->clear();
        m_cashLabel->clear();
        return;
    }
    showName("   zálogba teheti");
    m_listLabel->setText(QString::fromUtf8(listText));
    showCash();
}

// Indexes playerName without a check, so callers test the player number first. The font goes back
// to 12 before the text is set, or a line shrunk for a long text would stay small for a shorter
// one. The blanks that lead the given text part it from the trimmed name.
void frm_Zalog::showName(const char* what) {
    // A long name shrinks the line rather than losing its ends.
    m_nameLabel->setFont(sansFont(12, true));
    m_nameLabel->setText(qs(trimmed(m_game.state.playerName[player()]) + what));
    shrinkToFit(m_nameLabel);
}

void frm_Zalog::showCash() {
    if (player() >= 1 && player() <= MaxPlayers)
        m_cashLabel->setText(qs(formatMoney(m_game.state.playerCash[player()])));
}

void frm_Zalog::fillMortgageList() {
    fillReportList(m_mortgageList, holdingRows(m_game, player(), HoldingList::Mortgage));
}

void frm_Zalog::fillRedeemList() {
    fillReportList(m_redeemList, holdingRows(m_game, player(), HoldingList::Redemption));
}

// The redeem button acts on a row of the list being hidden, so it goes off. The refill is needed
// because a redemption in the other mode may have changed what belongs here.
void frm_Zalog::mortgageOptionClicked() {
    showLabels("a következő telkeit, ha nincs rajta épület.");
    m_mortgageList->show();
    m_redeemList->hide();
    fillMortgageList();
    m_redeemButton->setEnabled(false);
}

// The player is tested here because showName() does not; without one, showLabels() writes its text
// for no player and ignores the empty argument.
void frm_Zalog::redeemOptionClicked() {
    if (player() < 1 || player() > MaxPlayers) {
        showLabels("");
    } else {
        showName("   kiválhatja");
        m_listLabel->setText("az alábbi telkeket");
    }
    m_mortgageList->hide();
    m_redeemList->show();
    m_sellHouseButton->setEnabled(false);
    m_mortgageButton->setEnabled(false);
    fillRedeemList();
}

// The record number is also the number of the square. The other blinker stops before follow()
// saves this square's colour, so a grey it left behind cannot be taken for the square's own.
void frm_Zalog::ListView1_ItemClick(QTreeWidgetItem* item) {
    const int record = recordOf(item);
    if (record == 0)
        return;
    m_redeemBlink.stop();
    m_mortgageSelected = record;
    if (!m_mortgageBlink.follow(record))
        return;
    const MortgageChoices choices = mortgageChoices(m_game, player(), record);
    m_mortgageButton->setEnabled(choices.mortgage);
    m_sellHouseButton->setEnabled(choices.sellHouse);
}

// Works as ListView1_ItemClick() does with the two blinkers exchanged; canRedeem() alone decides
// about the button.
void frm_Zalog::ListView2_ItemClick(QTreeWidgetItem* item) {
    const int record = recordOf(item);
    if (record == 0)
        return;
    m_mortgageBlink.stop();
    m_redeemSelected = record;
    if (!m_redeemBlink.follow(record))
        return;
    m_redeemButton->setEnabled(canRedeem(m_game, player(), record));
}

void frm_Zalog::error(const std::string& text) {
    m_game.prompter.message(ErrorTitle, text, Icon::None, Buttons::Ok);
}

void frm_Zalog::mortgageClicked() {
    if (m_mortgageSelected == 0)
        return;
    const MortgageOutcome outcome = mortgageProperty(m_game, player(), m_mortgageSelected);
    // refusal() has a text for each of these three, so error() gets no null pointer here. They
    // leave the list, the blinking and the chosen record alone; any other outcome goes on to the
    // refill.
    if (outcome == MortgageOutcome::HasHouses || outcome == MortgageOutcome::CashOverflow ||
        outcome == MortgageOutcome::TableFailed) {
        error(refusal(outcome));
        return;
    }
    m_mortgageBlink.stop();
    m_redeemBlink.stop();
    // The refill drops the selection, so the button goes off as well: no row is left for it to act
    // on.
    fillMortgageList();
    m_mortgageButton->setEnabled(false);
    showCash();
}

void frm_Zalog::sellHouseClicked() {
    if (m_mortgageSelected == 0)
        return;
    const MortgageOutcome outcome = sellHouse(m_game, player(), m_mortgageSelected);
    if (const char* text = refusal(outcome)) {
        error(text);
        return;
    }
    if (outcome != MortgageOutcome::Done) {
        m_mortgageBlink.stop();
        fillMortgageList();
        m_sellHouseButton->setEnabled(false);
        return;
    }
    // The house count is read back from the table, not reduced here. If 2 houses are left the
    // button stays on; at 0 it goes off, as it does when the record cannot be read.
    const std::optional<PropertyRecord> property = readRunningRecord(m_game, m_mortgageSelected);
    if (!property || property->houses == 0)
        m_sellHouseButton->setEnabled(false);
    // Only this row is rewritten, so it stays selected, its square goes on blinking and the next
    // house can be sold with another press.
    QTreeWidgetItem* row = rowOfRecord(m_mortgageList, m_mortgageSelected);
    if (row && property)
        setReportRow(row, holdingRow(m_mortgageSelected, *property, HoldingList::Mortgage));
    showCash();
}

void frm_Zalog::redeemClicked() {
    if (m_redeemSelected == 0)
        return;
    // With the blinking ended before the attempt, choosing the same row after a refusal counts as
    // a new choice and asks canRedeem() again.
    m_mortgageBlink.stop();
    m_redeemBlink.stop();
    const MortgageOutcome outcome = redeemProperty(m_game, player(), m_redeemSelected);
    if (const char* text = refusal(outcome)) {
        error(text);
        return;
    }
    fillRedeemList();
    m_redeemButton->setEnabled(false);
    showCash();
}

// With both records back at 0 the three action handlers return at once, so nothing can act on an
// old choice.
void frm_Zalog::done(int result) {
    m_mortgageBlink.stop();
    m_redeemBlink.stop();
    m_mortgageSelected = 0;
    m_redeemSelected = 0;
    QDialog::done(result);
}

} // namespace vk
