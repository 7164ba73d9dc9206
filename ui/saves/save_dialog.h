#pragma once

// The save dialog: five slots with their names; a slot is saved by choosing
// its button with a name in its box and pressing "Mentés", and deleted by its
// number. Only empty slots and the slot of the loaded game can be chosen.

#include "saves/save_records.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;

class frm_FileMent : public QDialog {
    Q_OBJECT
public:
    frm_FileMent(Game& game, QWidget* board);

private:
    void slotChosen(int slot);  // Option1(slot)
    void saveClicked();         // cmd_ment
    void deleteClicked();       // cmd_Delete
    // The "no name" message, with the slot's box ready for typing.
    void askForName(int slot);

    Game& m_game;
    SaveIndexRecord m_index;
    QButtonGroup* m_slotGroup = nullptr;
    std::array<QPushButton*, SlotCount> m_slotButtons{};
    std::array<QLineEdit*, SlotCount> m_nameBoxes{};
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace vk
