#include "ui/saves/save_dialog.h"

#include "game/game.h"
#include "game/game_state.h"
#include "saves/saved_games.h"
#include "text/text.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/saves/slot_buttons.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace vk {

namespace {

constexpr std::array<int, SlotCount> RowTops{405, 765, 1125, 1485, 1845};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                        const QString& toolTip = {}) {
    QPushButton* button = vk::makeButton(parent, name, caption, place, sansFont(9.75));
    button->setAutoDefault(false);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

} // namespace

frm_FileMent::frm_FileMent(Game& game, const SaveSlotsView& view, QWidget* board)
    : QDialog(board), m_game(game) {
    setObjectName("frm_FileMent");
    setWindowTitle("Játék mentése");
    makeFixedDialog(this);
    setFixedSize(twSize(5475, 2625));
    setFont(sansFont(8.25));

    shrinkToFit(makeLabel(this, "Label1",
                          "Adj egy nevet a mentésnek, majd nyomd meg a megfelelő játszma gombot.",
                          twRect(120, 60, 5355, 195)));

    m_slotGroup = new QButtonGroup(this);
    m_slotGroup->setExclusive(true);
    // Made row by row, so Tab goes from a slot's button to its name.
    for (int k = 0; k < SlotCount; ++k) {
        m_slotButtons[k] = addSlotButton(this, m_slotGroup, k, twRect(90, RowTops[k], 1095, 285));

        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text1_%1").arg(k));
        setGeometryTw(box, 1260, RowTops[k], 4020, 285);
        m_nameBoxes[k] = box;
        // The slot's button stands where a caption would: it names the box.
        nameControl(box, QString("A %1. játszma neve").arg(k + 1),
                    "Írd be a mentés nevét, majd Enter: mentés ebbe a játszmába.");
        connect(box, &QLineEdit::returnPressed, this, [this, k] { enterInBox(k); });
        m_slotButtons[k]->installEventFilter(this);
        box->installEventFilter(this);
    }
    connect(m_slotGroup, &QButtonGroup::idClicked, this, [this](int k) { slotChosen(k); });

    m_saveButton = makeButton(this, "cmd_ment", "M&entés", twRect(1320, 2220, 1095, 330),
                              "A kijelölt játszma mentése.");
    m_saveButton->setEnabled(false);
    m_deleteButton = makeButton(this, "cmd_Delete", "&Törlés", twRect(2880, 2220, 960, 330),
                                "Elmentett játszma törlése.");
    m_cancelButton = makeButton(this, "cmd_vissza", "&Mégsem", twRect(4275, 2220, 1005, 330));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { reject(); });

    placeRelative(this, board, 1410, 2000);

    if (!view.problem.empty()) {
        showIndexProblem(qs(view.problem));
        return;
    }
    for (int k = 0; k < SlotCount; ++k) {
        const SaveSlotLine& line = view.slots[static_cast<std::size_t>(k)];
        m_nameBoxes[k]->setText(qs(line.name));
        if (!line.used)
            continue;
        if (k == view.loaded) {
            m_slotButtons[k]->setChecked(true);
            slotChosen(k);
        } else {
            m_slotButtons[k]->setEnabled(false);
            m_nameBoxes[k]->setEnabled(false);
        }
    }
    focusFirstFreeSlot();
}

void frm_FileMent::showIndexProblem(const QString& text) {
    for (int k = 0; k < SlotCount; ++k) {
        m_slotButtons[k]->hide();
        m_nameBoxes[k]->hide();
    }
    LabelStyle style;
    style.wrap = true;
    m_indexProblem = makeLabel(this, "lb_IndexHiba", QString(text).replace("\r\n", "\n"),
                               twRect(120, 405, 5160, 1725), style);
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_cancelButton->setFocus();
}

void frm_FileMent::focusFirstFreeSlot() {
    // The loaded game's slot is the one chosen already; otherwise the first
    // empty one, so that the first key typed goes into a name.
    const int checked = m_slotGroup->checkedId();
    if (checked >= 0) {
        m_nameBoxes[checked]->setFocus();
        return;
    }
    for (int k = 0; k < SlotCount; ++k) {
        if (m_nameBoxes[k]->isEnabled()) {
            m_nameBoxes[k]->setFocus();
            return;
        }
    }
    m_cancelButton->setFocus();
}

bool frm_FileMent::focusNextPrevChild(bool next) {
    // A group of checkable buttons keeps only the one that last had the
    // focus in the Tab round, as radio buttons are; every slot button stays
    // in it here, since each goes with a name box of its own.
    for (QPushButton* b : m_slotButtons)
        b->setFocusPolicy(Qt::StrongFocus);
    return QDialog::focusNextPrevChild(next);
}

bool frm_FileMent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return QDialog::eventFilter(watched, event);
    // Up and down go to the same control of the next slot that can be
    // chosen. The buttons would otherwise walk their group themselves and
    // click each slot on the way, asking for a name at every empty one.
    for (int k = 0; k < SlotCount; ++k) {
        const bool onButton = watched == m_slotButtons[k];
        if (!onButton && watched != m_nameBoxes[k])
            continue;
        const int step = key == Qt::Key_Up ? -1 : 1;
        for (int other = k + step; other >= 0 && other < SlotCount; other += step) {
            QWidget* target = onButton ? static_cast<QWidget*>(m_slotButtons[other])
                                       : static_cast<QWidget*>(m_nameBoxes[other]);
            if (target->isEnabled()) {
                target->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frm_FileMent::enterInBox(int slot) {
    if (!m_slotButtons[slot]->isEnabled())
        return;
    m_slotButtons[slot]->setChecked(true);
    saveClicked();
}

void frm_FileMent::askForName(int slot) {
    m_game.prompter.message("Hiba", "Nincs beírva mentés neve...", Icon::None, Buttons::Ok);
    m_nameBoxes[slot]->setFocus();
    m_saveButton->setEnabled(false);
}

void frm_FileMent::slotChosen(int slot) {
    if (trimmed(str(m_nameBoxes[slot]->text())).empty()) {
        askForName(slot);
        return;
    }
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
}

void frm_FileMent::saveClicked() {
    const int slot = m_slotGroup->checkedId();
    if (slot < 0)
        return;
    const std::string name = str(m_nameBoxes[slot]->text());
    // The name may have been wiped after the slot was chosen; a save without
    // a name would stand in the index as an empty slot.
    if (trimmed(name).empty()) {
        askForName(slot);
        return;
    }
    m_choice = SaveChoice{slot, name};
    accept();
}

void frm_FileMent::deleteClicked() {
    const std::string answer =
        m_game.prompter.input("Add meg, hogy melyik játszmát töröljem 1-5 ig.", "Játszma Törlése", "");
    if (answer.empty())
        return;
    const std::optional<int> slot = slotFromDeleteAnswer(answer);
    if (!slot) {
        m_game.prompter.message(" Hiba !", "A játszma száma 1 - 5 ig adható meg .", Icon::Critical,
                                Buttons::Ok);
        return;
    }
    if (m_game.prompter.message(" Törlés ", "Biztos hogy Törölhető\r\n" + answer + ". jéték mentése?\r\n",
                                Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    m_saveButton->setEnabled(false);
    if (deleteSavedGame(m_game, *slot) != SaveProblem::None)
        return;
    m_slotButtons[*slot]->setEnabled(true);
    m_nameBoxes[*slot]->setEnabled(true);
    m_nameBoxes[*slot]->clear();
}

} // namespace vk
