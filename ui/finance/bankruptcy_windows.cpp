/*
 * Shows the notice of a bankruptcy and the notice that ends the game with the winner's name, cash
 * and property. Both dialogs fill in their texts in the constructor, place themselves relative to
 * the board, and own a Scroller that moves the name label. The bankruptcy notice guards its exits
 * with a flag that reject and closeEvent both check and that its button alone raises. The closing
 * notice has no such guard; its end button also switches rolling off on the board.
 */
#include "ui/finance/bankruptcy_windows.h"

#include "finance/game_end.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/holdings.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/common/qt_platform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace vk {

namespace {

constexpr std::uint32_t DarkRed = 0xC00000;
// The names scroll 100 twips every 100 ms and come back in from the right.
constexpr int ScrollMs = 100;
constexpr int ScrollStep = 100;
// Just inside the right edge of both windows, which are 5430 and 5445 twips wide.
constexpr int ScrollReentry = 5200;

// Sized to its text, whole: it scrolls through the window rather than fit it.
QLabel* scrollingName(QWidget* parent, const std::string& name, int left, int top,
                      std::uint32_t colour) {
    QLabel* label = makeLabel(parent, "lb_PlayNeve", {}, twRect(left, top, 100, 330),
                              {.font = sansFont(12, true), .colour = colour});
    label->setText(qs(trimmed(name)));
    // Must follow setText: it replaces the 100 by 330 twip rectangle given above with the size the
    // name really needs.
    label->adjustSize();
    return label;
}

} // namespace

frm_csod::frm_csod(Game& game, QWidget* board) : QDialog(board), m_game(game), m_board(board) {
    setObjectName("frm_csod");
    setWindowTitle("Csődeljárás vége...");
    makeFixedDialog(this);
    setFixedSize(twSize(5430, 2895));
    placeRelative(this, board, 1450, 4300);
    setFont(sansFont(8.25));

    makeLabel(this, "Label2", "KEDVES", twRect(1665, 180, 2130, 240),
              {.align = Qt::AlignHCenter | Qt::AlignTop});
    // Read once from the board's caption, which must therefore still carry the bankrupt player's
    // name when this window is built.
    m_name = scrollingName(this, game.board.nameCaption(), 1920, 540, 0x000000);
    makeLabel(this, "Label1",
              "Sajnos minden vagyonodat elveszítetted, így csődbe mentél.\n"
              "Remélem azért nem ment el a kedved és legközelebb több szerencsével jársz. ",
              twRect(45, 1035, 5325, 1275),
              {.font = sansFont(9.75), .align = Qt::AlignHCenter | Qt::AlignTop, .wrap = true});
    makeLabel(this, "Label3", "Innen már nincs vissza út. Nyomd meg !  ----->",
              twRect(45, 2520, 3345, 240), {.align = Qt::AlignRight | Qt::AlignTop});
    m_button = new QPushButton("&Tudomásul vettem !", this);
    m_button->setObjectName("cmd_csod");
    m_button->setGeometry(twRect(3465, 2430, 1860, 420));
    m_button->setDefault(true);
    m_button->setFocus();
    connect(m_button, &QPushButton::clicked, this, [this] { acknowledgeClicked(); });

    // Members are destroyed before the QDialog base deletes its child widgets, so the scroller is
    // gone before the label it moves.
    m_scroller = std::make_unique<Scroller>(m_name, ScrollMs, ScrollStep, ScrollReentry);
    // Repeats the left edge the label was made with; change the two together.
    m_scroller->start(1920);
}

// Raises the flag before accepting; from then on reject and closeEvent pass straight through to
// QDialog.
void frm_csod::acknowledgeClicked() {
    m_mayClose = true;
    accept();
}

void frm_csod::refuse() {
    m_game.prompter.message("Sorry!",
                            "Csak a  ''Tudomásul vettem''  gombbal lehet \r\n bezárni az ablakot...",
                            Icon::None, Buttons::Ok);
}

// Esc reaches this through QDialog's key handling. Leaving out the base call keeps the dialog, and
// the modal loop it may run in, going after the message.
void frm_csod::reject() {
    if (m_mayClose) {
        QDialog::reject();
        return;
    }
    refuse();
}

// QDialog::closeEvent would itself call reject, so a refused close does not go there and the
// player gets one message per attempt.
void frm_csod::closeEvent(QCloseEvent* event) {
    if (m_mayClose) {
        QDialog::closeEvent(event);
        return;
    }
    // A close event counts as accepted unless told otherwise, and the window would then be hidden
    // in spite of the refusal.
    event->ignore();
    refuse();
}

frm_vege::frm_vege(Game& game, QWidget* board, std::function<void()> openStatistics)
    : QDialog(board), m_game(game), m_board(board) {
    setObjectName("frm_vege");
    setWindowTitle("Játék vége.");
    makeFixedDialog(this);
    setFixedSize(twSize(5445, 2865));
    placeRelative(this, board, 1450, 4300);
    setFont(sansFont(8.25));

    const GameState& s = game.state;
    const int n = winner(s);
    makeLabel(this, "Label2", "A mai játékot", twRect(90, 180, 5280, 240),
              {.font = sansFont(9.75), .align = Qt::AlignHCenter | Qt::AlignTop});
    // The name stays empty when winner gives no positive number.
    m_name = scrollingName(this, n > 0 ? s.playerName[n] : std::string(), 1770, 450, DarkRed);
    // Cash comes from the game state, while the property value is worked out from the running
    // table for the same player number. Both are fixed in the text here, so later changes do not
    // show in an open window.
    const std::string result = "Nyerte meg, vagyona készpénzben:\n" + formatMoney(s.playerCash[n]) +
                               "\nIngatlanokban pedig: \n" + formatMoneyWide(holdingsValue(openRunningTable(game), n)) +
                               "\n\nRemélem azért nem bízod el magad...";
    makeLabel(this, "Label1", qs(result), twRect(45, 810, 5325, 1500),
              {.font = sansFont(9.75), .align = Qt::AlignHCenter | Qt::AlignTop, .wrap = true});
    m_button = new QPushButton("&VÉGE", this);
    m_button->setObjectName("cmd_end");
    m_button->setGeometry(twRect(1710, 2385, 1995, 420));
    m_button->setDefault(true);
    m_button->setFocus();
    connect(m_button, &QPushButton::clicked, this, [this] { endClicked(); });
    // Calling an empty std::function throws std::bad_function_call, so the button exists only when
    // there is something to call. Its click does not itself accept the dialog.
    if (openStatistics) {
        m_statistics = new QPushButton("&Statisztika", this);
        m_statistics->setObjectName("cmd_Statisztika");
        m_statistics->setGeometry(twRect(3840, 2385, 1470, 420));
        connect(m_statistics, &QPushButton::clicked, this, std::move(openStatistics));
    }

    m_scroller = std::make_unique<Scroller>(m_name, ScrollMs, ScrollStep, ScrollReentry);
    m_scroller->start(1770);
}

// Rolling goes off before the dialog is accepted, so the board already refuses a new roll when
// control returns to whoever opened the window.
void frm_vege::endClicked() {
    m_game.board.setRollEnabled(false);
    accept();
}

} // namespace vk
