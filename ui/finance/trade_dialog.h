#pragma once

#include "finance/trade.h"
#include "ui/finance/report_list.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QTreeWidgetItem;

namespace vk {

struct Game;

// A sale between any two players of the game, for the price they agree, or
// of a player's property back to the bank at its value.
class frm_AdVet : public QDialog {
    Q_OBJECT
public:
    frm_AdVet(Game& game, QWidget* board);

    // Every way of closing ends here: the square gets its colour back.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sellerClicked(int n);
    void buyerClicked(int n);
    void priceChanged();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void sellClicked();
    void sellToBankClicked();
    void clearSelection();
    // True for a sale made; otherwise tells the player why not.
    bool settled(TradeOutcome outcome, const char* overflowText);
    void afterSale();
    Price price() const; // the number in the price box
    void priceTooLarge();
    // A number the buyer's cash does not cover; a box that holds no price is not.
    bool aboveBuyersCash() const;
    void refused(const char* text);

    Game& m_game;
    QWidget* m_board;
    ReportList* m_list = nullptr;
    QLineEdit* m_priceBox = nullptr;
    QPushButton* m_sellButton = nullptr;
    QPushButton* m_bankButton = nullptr;
    QPushButton* m_backButton = nullptr;
    QLabel* m_sellerCash = nullptr;
    QLabel* m_buyerCash = nullptr;
    std::array<QRadioButton*, 5> m_sellers{};
    std::array<QRadioButton*, 5> m_buyers{};
    QButtonGroup* m_sellerGroup = nullptr;
    QButtonGroup* m_buyerGroup = nullptr;
    int m_seller = 0;
    int m_buyer = 0;
    int m_selected = 0;       // record; 0 = none
    bool m_buyerFlag = false; // a buyer was chosen at the last row click
    bool m_priceTooLarge = false;
    SquareBlinker m_blink;
};

} // namespace vk
