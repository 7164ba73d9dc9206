#pragma once

// The street card frm_Telek: a street's title deed. Opened by a landing, with
// the rent already settled, it offers the purchase, building on the player's
// whole group and the mortgage dialog; opened from the board for information
// it only shows the street.

#include "ui/property/landing_card.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QKeyEvent;

namespace vk {

class frm_Telek : public LandingCard {
    Q_OBJECT
public:
    frm_Telek(Game& game, const CardOpening& card, QWidget* board);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillCard();
    void fillBuildFrame();
    void buildClicked(int row);
    void buyClicked();
    void mortgageClicked();
    void showHouses(int houses);
    void showHouseCount(int row, int houses);
    void setBuildingEnabled(bool on);

    std::int32_t m_housePriceAtOpening = 0; // the card's 16-bit copy of HousePrice
    QLabel* m_housesBuilt = nullptr;
    QGroupBox* m_buildFrame = nullptr;
    std::array<QPushButton*, 3> m_buildButtons{};
    std::array<QLabel*, 3> m_houseCounts{};
    QPushButton* m_mortgageButton = nullptr;
};

} // namespace vk
