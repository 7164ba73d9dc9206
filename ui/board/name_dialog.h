#pragma once

#include <QDialog>

#include "game/game_state.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;

// PlayName: the players type their names here, and tick "Gép" for a seat
// the computer plays, "Kezdő" or "Haladó". It is not modal, so the board's
// player menu stays usable while it is open.
class PlayName : public QDialog {
    Q_OBJECT
public:
    // onStarted runs once "&Rendben" has started the game and the dialog closed.
    PlayName(Game& game, QWidget* board, std::function<void()> onStarted);

    // Places the dialog beside the board and brings it forward.
    void open(QWidget* board);
    void okClicked();
    // Who plays each seat, 1-4, as the boxes say now (a seat without a name
    // box in use is a person's).
    PerPlayer<Seat> seats() const;

protected:
    bool event(QEvent* event) override;

private:
    void activated();
    void computerTicked(int seat, bool on);

    Game& m_game;
    std::function<void()> m_onStarted;
    QLabel* m_countLabel = nullptr;
    std::array<QLineEdit*, 4> m_nameBoxes{};
    std::array<QCheckBox*, 4> m_computerBoxes{};
    std::array<QComboBox*, 4> m_strengthBoxes{};
    QPushButton* m_okButton = nullptr;
};

} // namespace vk
