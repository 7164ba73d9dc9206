/*
 * Lays out one offer as text over a yes and a no button and keeps the answer in m_accepted. The
 * wording comes ready in the TradeOfferView, so no price or cash is worked out here. Both buttons
 * close the dialog as they answer, and accepted() is meant to be read once it has closed.
 */
#include "ui/finance/trade_offer_dialog.h"

#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QLabel>
#include <QPushButton>

namespace vk {

namespace {

constexpr std::uint32_t DarkBlue = 0x0000C0;

LabelStyle lineStyle(qreal points, bool bold, std::uint32_t colour = 0x000000,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    LabelStyle style;
    style.font = sansFont(points, bold);
    style.colour = colour;
    style.align = align;
    return style;
}

} // namespace

frm_Ajanlat::frm_Ajanlat(const TradeOfferView& offer, QWidget* board) : QDialog(board) {
    setObjectName(QStringLiteral("frm_Ajanlat"));
    makeFixedDialog(this);
    setWindowTitle(QStringLiteral("Ajánlat"));
    setFixedSize(twSize(4800, 2820));
    placeRelative(this, board, 3390, 4300);
    setFont(sansFont(9.75));

    makeLabel(this, "lbl_Kinek", qs(offer.to), twRect(240, 180, 4320, 285), lineStyle(9.75, true, DarkBlue));
    makeLabel(this, "lbl_Ugylet", qs(offer.deal), twRect(240, 570, 4320, 285), lineStyle(9.75, false));
    makeLabel(this, "lbl_Ar", qs(offer.price), twRect(240, 900, 4320, 285), lineStyle(9.75, true));
    makeLabel(this, "lbl_Penz", qs(offer.cashAfter), twRect(240, 1230, 4320, 255), lineStyle(8.25, false));
    makeLabel(this, "lbl_Kerdes", QStringLiteral("Elfogadod?"), twRect(240, 1620, 4320, 300),
              lineStyle(9.75, true, DarkBlue, Qt::AlignCenter));

    m_yes = makeButton(this, "cmd_Igen", QStringLiteral("&Igen"), twRect(840, 2130, 1335, 420), sansFont(9.75));
    m_no = makeButton(this, "cmd_Nem", QStringLiteral("&Nem"), twRect(2625, 2130, 1335, 420), sansFont(9.75));
    // Enter presses the default button and Space the focused one, so "Nem" has to hold both roles.
    m_no->setDefault(true);
    m_no->setFocus(Qt::OtherFocusReason);
    connect(m_yes, &QPushButton::clicked, this, [this] {
        m_accepted = true;
        accept();
    });
    connect(m_no, &QPushButton::clicked, this, [this] {
        // Esc reaches reject() without passing through here; the answer is then no because
        // m_accepted starts as false.
        m_accepted = false;
        reject();
    });
}

} // namespace vk
