#pragma once

#include "ui/finance/report_list.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTreeWidgetItem;

namespace vk {

struct Game;

// The player whose turn it is mortgages his properties without houses, sells
// houses back one at a time, or redeems a mortgage. Two lists, switched by the
// option buttons: what can be mortgaged and what can be redeemed.
class frm_Zalog : public QDialog {
    Q_OBJECT
public:
    frm_Zalog(Game& game, QWidget* board);

    // Every way of closing ends here: the squares get their colours back.
    void done(int result) override;

protected:

private:
    void fillMortgageList();
    void fillRedeemList();
    void showLabels(const char* listText);
    void showName(const char* what);
    void showCash();
    void mortgageOptionClicked();
    void redeemOptionClicked();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView2_ItemClick(QTreeWidgetItem* item);
    void mortgageClicked();
    void sellHouseClicked();
    void redeemClicked();
    void error(const std::string& text);
    int player() const;

    Game& m_game;
    QWidget* m_board;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_listLabel = nullptr;
    QLabel* m_cashLabel = nullptr;
    ReportList* m_mortgageList = nullptr;
    ReportList* m_redeemList = nullptr;
    QPushButton* m_mortgageButton = nullptr;
    QPushButton* m_sellHouseButton = nullptr;
    QPushButton* m_redeemButton = nullptr;
    QRadioButton* m_mortgageMode = nullptr;
    QRadioButton* m_redeemMode = nullptr;
    QPushButton* m_backButton = nullptr;
    int m_mortgageSelected = 0; // record; 0 = none
    int m_redeemSelected = 0;
    SquareBlinker m_mortgageBlink;
    SquareBlinker m_redeemBlink;
};

} // namespace vk
