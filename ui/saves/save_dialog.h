#pragma once

// The save dialog: five slots with their names; a slot is chosen for the save
// by its button with a name in its box and "Mentés", or by Enter in its box,
// and deleted by its number (at once, through the core). Only empty slots and the slot of the loaded
// game can be chosen. The arrow keys go up and down the slots. An index that
// cannot be read shows why in place of the slots, and nothing can be saved.

#include "game/window_views.h"
#include "saves/save_records.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;

class frm_FileMent : public QDialog {
    Q_OBJECT
public:
    frm_FileMent(Game& game, const SaveSlotsView& view, QWidget* board);
    // The slot and name to save, once "Mentés" (or Enter in a name) closed it.
    const std::optional<SaveChoice>& choice() const { return m_choice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void slotChosen(int slot);
    void saveClicked();
    void deleteClicked();
    void enterInBox(int slot);  // Enter in the slot's name box
    void showIndexProblem(const QString& text);
    // The first slot that can take a save, where typing starts.
    void focusFirstFreeSlot();
    // The "no name" message, with the slot's box ready for typing.
    void askForName(int slot);

    Game& m_game;
    std::optional<SaveChoice> m_choice;
    QButtonGroup* m_slotGroup = nullptr;
    std::array<QPushButton*, SlotCount> m_slotButtons{};
    std::array<QLineEdit*, SlotCount> m_nameBoxes{};
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QLabel* m_indexProblem = nullptr;
};

} // namespace vk
