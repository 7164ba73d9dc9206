#pragma once

#include "game/window_views.h"

#include <QDialog>
#include <QString>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vk {

struct Game;
class Prompter;

// The window where players who throw real dice type the two values. It takes
// only 1-6 in each box and refuses to close until OK has taken both; the turn
// cycle stores them.
class frm_HandPlay : public QDialog {
    Q_OBJECT
public:
    // Shows the name of the board's current player. exec()
    // returns with dice() at 1-6.
    frm_HandPlay(Game& game, QWidget* board);

    // 0 and 0 until OK has taken the typed values.
    Dice dice() const { return m_dice; }

    // The close box and Esc both end up here.
    void reject() override;

protected:

private:
    void firstDieChanged();
    void secondDieChanged();
    void firstDieEnter();
    void secondDieEnter();
    void okClicked();
    void correctClicked();
    // Closes with the given result when both dice are set; otherwise warns
    // and stays open.
    void unload(int result);
    void emptyBox(QLineEdit* box);

    Prompter& m_prompter;
    Dice m_dice{0, 0};
    QLabel* m_playerName = nullptr;
    QLineEdit* m_firstDie = nullptr;
    QLineEdit* m_secondDie = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_correctButton = nullptr;
};

} // namespace vk
