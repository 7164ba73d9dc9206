#pragma once

// The load dialog: the five slots with their names and save times. A used
// slot is chosen by its button or by a click anywhere in its row, and
// "Betöltés" hands it back, and the core restores the game. An index that
// cannot be read shows why in place of the slots.

#include "game/window_views.h"
#include "saves/save_records.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace vk {

struct Game;

class frm_FileBetolt : public QDialog {
    Q_OBJECT
public:
    frm_FileBetolt(Game& game, const SaveSlotsView& view, QWidget* board);
    const LoadChoice& choice() const { return m_choice; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void slotChosen(int slot);
    void rowLabelClicked(QLabel* label, int slot);
    void loadClicked();
    void cancelClicked();
    void emptySlot(int slot);

    Game& m_game;
    LoadChoice m_choice;
    QButtonGroup* m_slotGroup = nullptr;
    std::array<QPushButton*, SlotCount> m_slotButtons{};
    std::array<QLabel*, SlotCount> m_nameLabels{};
    std::array<QLabel*, SlotCount> m_timeLabels{};
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace vk
