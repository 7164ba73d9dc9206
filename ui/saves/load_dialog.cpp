/*
 * Lets the player pick one of the saved games and records the answer in m_choice; the loading
 * itself is not done here. A slot can be chosen by its button or by clicking the name or time
 * beside it, and both ways end in slotChosen(). That method allows loading only for a slot with a
 * name. If the view reports a problem, the list gives way to its text and only cancelling is
 * possible.
 */
#include "ui/saves/load_dialog.h"

#include "game/game.h"
#include "game/game_state.h"
#include "saves/saved_games.h"
#include "text/text.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/saves/slot_buttons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace vk {

namespace {

constexpr std::uint32_t DarkBlue = 0x0000C0;
constexpr std::uint32_t Navy = 0x000080;
constexpr std::uint32_t Cyan = 0x00FFFF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::array<int, SlotCount> ButtonTops{495, 855, 1215, 1575, 1935};
// Labels start 45 twips below the button of their row, and rows are 360 apart; the two tables have
// to be changed together.
constexpr std::array<int, SlotCount> LabelTops{540, 900, 1260, 1620, 1980};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    // The qualification is needed: inside this namespace the local function hides the shared one
    // of the same name.
    return vk::makeButton(parent, name, caption, place, sansFont(9.75));
}

} // namespace

frm_FileBetolt::frm_FileBetolt(Game& game, const SaveSlotsView& view, QWidget* board)
    : QDialog(board), m_game(game) {
    setObjectName("frm_FileBetolt");
    setWindowTitle("Elmentett játék betöltése");
    makeFixedDialog(this);
    setFixedSize(twSize(6585, 2700));
    setFont(sansFont(8.25));
    setWindowBackground(this, DarkBlue);

    LabelStyle heading;
    heading.colour = Cyan;
    makeLabel(this, "Label1_0", "Jelöld ki a betölteni kívánt játékot.", twRect(405, 225, 2580, 195),
              heading);
    makeLabel(this, "Label1_1", "Mentve:", twRect(5535, 225, 690, 195), heading);

    LabelStyle row;
    row.colour = Yellow;
    row.background = Navy;
    row.align = Qt::AlignLeft | Qt::AlignVCenter;
    m_slotGroup = new QButtonGroup(this);
    // At most one slot is checked, so loadClicked() can ask the group for a single id. The ids
    // serve as slot numbers from 0.
    m_slotGroup->setExclusive(true);
    for (int k = 0; k < SlotCount; ++k) {
        m_slotButtons[k] = addSlotButton(this, m_slotGroup, k, twRect(90, ButtonTops[k], 1200, 285));

        const SaveSlotLine& entry = view.slots[static_cast<std::size_t>(k)];
        const QByteArray nameId = QString("Text1_%1").arg(k).toLatin1();
        const QByteArray timeId = QString("Text2_%1").arg(k).toLatin1();
        m_nameLabels[k] = makeLabel(this, nameId.constData(), qs(entry.name),
                                    twRect(1305, LabelTops[k], 3525, 240), row);
        m_timeLabels[k] = makeLabel(this, timeId.constData(), qs(entry.savedAt),
                                    twRect(4860, LabelTops[k], 1680, 240), row);
        // A QLabel has no click signal, so presses on the row's texts are caught in eventFilter().
        m_nameLabels[k]->installEventFilter(this);
        m_timeLabels[k]->installEventFilter(this);
    }
    connect(m_slotGroup, &QButtonGroup::idClicked, this, [this](int k) { slotChosen(k); });

    m_loadButton = makeButton(this, "cmd_Betolt", "&Betöltés", twRect(120, 2340, 1140, 330));
    // Stays off until a slot that holds a game is chosen.
    m_loadButton->setEnabled(false);
    m_cancelButton = makeButton(this, "cmd_vissza", "&Mégsem", twRect(5400, 2340, 1080, 330));
    // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would
    // then become the button that Enter presses.
    m_cancelButton->setAutoDefault(false);
    connect(m_loadButton, &QPushButton::clicked, this, [this] { loadClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelClicked(); });

    placeRelative(this, board, 1410, 2000);

    if (!view.problem.empty()) {
        // Nothing to choose, so nothing to head.
        for (const char* name : {"Label1_0", "Label1_1"})
            if (auto* label = findChild<QLabel*>(name))
                label->hide();
        // The row controls are hidden, not left out, so the member pointers remain valid. The load
        // button stays visible but disabled.
        for (int k = 0; k < SlotCount; ++k) {
            m_slotButtons[k]->hide();
            m_nameLabels[k]->hide();
            m_timeLabels[k]->hide();
        }
        LabelStyle problem = row;
        problem.align = Qt::AlignLeft | Qt::AlignTop;
        problem.wrap = true;
        makeLabel(this, "lb_IndexHiba", qs(view.problem).replace("\r\n", "\n"),
                  twRect(90, 495, 6450, 1725), problem);
        // The only useful button left takes the focus.
        m_cancelButton->setFocus();
    }
}

bool frm_FileBetolt::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, since only a mouse event may be read as QMouseEvent.
    // Other buttons and other events go on to QDialog.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < SlotCount; ++k) {
            if (watched == m_nameLabels[k] || watched == m_timeLabels[k]) {
                rowLabelClicked(static_cast<QLabel*>(watched), k);
                // The press is consumed here, so the label does not handle it as well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tells the player that the slot is empty and turns loading off. This matters after a change of
// mind: picking a full slot and then an empty one must not leave the button on.
void frm_FileBetolt::emptySlot(int slot) {
    m_game.prompter.message("Hiba", slotTitle(slot) + " üres, nincs benne mentett játék.", Icon::None,
                            Buttons::Ok);
    m_loadButton->setEnabled(false);
}

void frm_FileBetolt::slotChosen(int slot) {
    // A blank name is what marks a slot as empty; the time is not looked at here.
    if (trimmed(str(m_nameLabels[slot]->text())).empty()) {
        emptySlot(slot);
        return;
    }
    m_loadButton->setEnabled(true);
    m_loadButton->setFocus();
}

void frm_FileBetolt::rowLabelClicked(QLabel* label, int slot) {
    // The text tested is that of the clicked label, which may be the name or the time.
    if (trimmed(str(label->text())).empty()) {
        emptySlot(slot);
        return;
    }
    m_loadButton->setEnabled(true);
    m_loadButton->setFocus();
    // Checking a button from code does not emit idClicked, so slotChosen() is called by hand. It
    // tests the name again, so a row with a time but no name is still refused.
    m_slotButtons[slot]->setChecked(true);
    slotChosen(slot);
}

void frm_FileBetolt::loadClicked() {
    // checkedId() is -1 when no button is checked, and the dialog then stays open.
    const int slot = m_slotGroup->checkedId();
    if (slot < 0)
        return;
    // Stored before accept(), so the choice is complete when the dialog reports that it has
    // finished.
    m_choice.slot = slot;
    accept();
}

void frm_FileBetolt::cancelClicked() {
    // The flag tells this way out from an accepted choice, and is likewise set before the dialog
    // closes.
    m_choice.cancelled = true;
    reject();
}

} // namespace vk
