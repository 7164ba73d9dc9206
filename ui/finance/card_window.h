#pragma once

// The card window frmTip: one card of the Szerencse or Meglepetés deck,
// already drawn by the turn cycle. It only shows the card; the turn cycle
// applies it once the window has closed.

#include "game/window_views.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace vk {

class frmTip : public QDialog {
    Q_OBJECT
public:
    frmTip(const CardFace& face, QWidget* board);

protected:

private:
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace vk
