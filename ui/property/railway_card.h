#pragma once

// The railway card frm_vasut: a landing on one of the four stations. It
// shows the rent settled by the number of stations the owner holds, offers the
// purchase of a station the bank owns, and names the owner of each station.

#include "ui/property/landing_card.h"

#include <array>

namespace vk {

class frm_vasut : public WorksCard {
    Q_OBJECT
public:
    frm_vasut(Game& game, const CardOpening& card, QWidget* board);

private:
    void showOwners() override { showOtherRailways(); }
    void showOtherRailways();

    std::array<QLabel*, 4> m_stationOwners{};
};

} // namespace vk
