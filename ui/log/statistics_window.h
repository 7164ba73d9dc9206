#pragma once

// frm_Statisztika: what each player did over the game, opened from the
// game-end window: a table of figures per player and two line charts, cash
// and total wealth as each round closed. It shows the view it is given.

#include "record/game_statistics.h"

#include <QDialog>

class QTableWidget;
class QTabWidget;

namespace vk {

class frm_Statisztika : public QDialog {
    Q_OBJECT
public:
    frm_Statisztika(const StatisticsView& view, QWidget* parent);

private:
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_table = nullptr;
};

} // namespace vk
