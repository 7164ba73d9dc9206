#pragma once

// frm_adatbazis: the maintenance window of the master table "SaveTab.dat":
// every record in a list, one record's name, price, house price and rents to
// edit, and the reset of all ownership data.

#include "game/window_views.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vk {

struct Game;

class frm_adatbazis : public QDialog {
    Q_OBJECT
public:
    frm_adatbazis(Game& game, const TableEditorView& view, QWidget* board);

    // The record the boxes hold, 0 when none: "Módosít" writes only this one.
    int editRecord() const { return m_editRecord; }

    void fillTableList(const std::vector<std::string>& rows);
    void chooseRow(int row);
    void writeClicked();       // "Módosít"
    void resetClicked();       // "&Nulláz"

private:
    Game& m_game;
    int m_editRecord = 0;
    QLineEdit* m_nameBox = nullptr;
    QLineEdit* m_priceBox = nullptr;
    QLineEdit* m_housePriceBox = nullptr;
    std::array<QLineEdit*, 6> m_rentBoxes{};
    QPushButton* m_writeButton = nullptr;
    QPushButton* m_resetButton = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace vk
