#include "ui/finance/card_window.h"

#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vk {

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Red = 0xFF0000;

} // namespace

frmTip::frmTip(const CardFace& face, QWidget* board) : QDialog(board) {
    setObjectName(QStringLiteral("frmTip"));
    makeFixedDialog(this);
    setWindowTitle(QStringLiteral("Varkonda"));
    setFixedSize(twSize(5415, 2925));
    placeRelative(this, board, 2000, 4300);
    setFont(sansFont(8.25));

    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("Picture1"));
    card->setFrameShape(QFrame::Panel);
    card->setFrameShadow(QFrame::Sunken);
    setGeometryTw(card, 120, 120, 3735, 2715);
    setColours(card, Black, White);

    LabelStyle titleStyle;
    titleStyle.font = sansFont(12);
    titleStyle.colour = Red;
    titleStyle.align = Qt::AlignHCenter | Qt::AlignTop;
    m_title = makeLabel(card, "Label1", qs(face.title), twRect(45, 90, 3600, 390), titleStyle);

    // A size up from the window's own: the card is the thing to read here.
    LabelStyle textStyle;
    textStyle.font = sansFont(9.75);
    textStyle.background = White;
    textStyle.wrap = true;
    m_text = makeLabel(card, "lblTipText", qs(face.text), twRect(180, 720, 3255, 1635), textStyle);

    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName(QStringLiteral("cmdOK"));
    setGeometryTw(m_okButton, 4095, 1575, 1215, 1230);
    // Enter presses it as the default button; Esc and the close box close
    // the window the same way, as the card has no other answer.
    m_okButton->setDefault(true);
    m_okButton->setFocus();
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
}


} // namespace vk
