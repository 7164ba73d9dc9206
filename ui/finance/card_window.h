#pragma once

// The card window frmTip: one card of the Szerencse or Meglepetés deck, drawn
// as the window opens. It only shows the card; the card routine that opened
// it sets the card variables once it has closed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace vk {

struct Game;

class frmTip : public QDialog {
    Q_OBJECT
public:
    frmTip(Game& game, QWidget* board);

protected:

private:
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace vk
