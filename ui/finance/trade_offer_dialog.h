#pragma once

// frm_Ajanlat: a computer offers a person one sale before its roll. The
// window shows the offer as the rules worded it and returns the person's
// yes or no; the sale itself is made by the caller.
//
// "Nem" is the default, and Esc and the close box mean no as well: a Space
// or Enter meant for the roll never sells a street.

#include "game/window_views.h"

#include <QDialog>

class QPushButton;

namespace vk {

class frm_Ajanlat : public QDialog {
    Q_OBJECT
public:
    frm_Ajanlat(const TradeOfferView& offer, QWidget* board);

    bool accepted() const { return m_accepted; }

private:
    bool m_accepted = false;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
};

} // namespace vk
