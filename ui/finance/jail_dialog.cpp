#include "ui/finance/jail_dialog.h"

#include "ui/common/qt_platform.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace vk {

namespace {

constexpr std::uint32_t DarkBlue = 0x0000C0;
constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr int BlinkMs = 500;

LabelStyle headingStyle(qreal points, bool wrap = false) {
    LabelStyle style;
    style.font = sansFont(points, true);
    style.colour = DarkBlue;
    style.align = Qt::AlignCenter;
    style.wrap = wrap;
    return style;
}

} // namespace

frm_borton::frm_borton(const JailOffer& offer, QWidget* board) : QDialog(board), m_offer(offer) {
    setObjectName(QStringLiteral("frm_borton"));
    makeFixedDialog(this);
    setWindowTitle(QStringLiteral("BÖRTÖN"));
    setFixedSize(twSize(3240, 3135));
    placeRelative(this, board, 3950, 4050);
    setFont(sansFont(9.75));
    setMouseTracking(true);

    const JailHeadings headings = jailHeadings(m_offer);
    m_heading = makeLabel(this, "Label1_0", qs(headings.heading), twRect(45, 225, 3165, 555),
                          headingStyle(9.75, true));
    m_rounds = makeLabel(this, "Label1_1", qs(headings.rounds), twRect(1305, 720, 465, 330),
                         headingStyle(13.5));
    m_roundsText = makeLabel(this, "Label1_2", qs(headings.roundsText),
                             twRect(180, 1125, 2895, 330), headingStyle(9.75));

    const auto makeButton = [this](const char* name, int top, qreal points) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        setGeometryTw(button, 90, top, 3030, 465);
        button->setFont(sansFont(points));
        button->setMouseTracking(true);
        button->installEventFilter(this);
        return button;
    };
    m_payButton = makeButton("cmd_fizet", 1530, 8.25);
    m_cardButton = makeButton("cmd_kartya", 2070, 8.25);
    m_stayButton = makeButton("cmd_marad", 2610, 9.75);
    m_payButton->setEnabled(m_offer.canPay);
    m_cardButton->setEnabled(m_offer.canUseCard);
    setCaptions(JailButton::None);

    // The Space or Enter that asked for the roll, or one more of them, must
    // not pay the fine: the keys start on staying, which is also what Esc
    // and the close box mean.
    m_stayButton->setDefault(true);
    m_stayButton->setFocus(Qt::OtherFocusReason);

    connect(m_payButton, &QPushButton::clicked, this, [this] { payClicked(); });
    connect(m_cardButton, &QPushButton::clicked, this, [this] { useCardClicked(); });
    connect(m_stayButton, &QPushButton::clicked, this, [this] { stayClicked(); });

    // The rounds number turns black and yellow by turns, every half second
    // (unseen while it is empty).
    m_blinker = std::make_unique<Blinker>(m_rounds, BlinkMs, Blinker::Colours{Yellow, {}},
                                          Blinker::Colours{Black, {}});
    m_blinker->start();
}

frm_borton::~frm_borton() = default;

void frm_borton::setCaptions(JailButton underMouse) {
    const JailCaptions captions = jailCaptions(m_offer.rounds, underMouse);
    m_payButton->setText(qs(captions.pay));
    m_cardButton->setText(qs(captions.card));
    m_stayButton->setText(qs(captions.stay));
}

// Only an enabled button speaks for itself: over a disabled one the mouse
// counts as being over the window.
JailButton frm_borton::buttonAt(QPoint place) const {
    const QWidget* child = childAt(place);
    if (!child || !child->isEnabled())
        return JailButton::None;
    if (child == m_payButton)
        return JailButton::Pay;
    if (child == m_cardButton)
        return JailButton::Card;
    if (child == m_stayButton)
        return JailButton::Stay;
    return JailButton::None;
}

// A button hands the mouse moves it does not use on to the window, a disabled
// one all of them; both ways end in the same captions.
bool frm_borton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* button = qobject_cast<QWidget*>(watched);
        const auto* move = static_cast<QMouseEvent*>(event);
        if (button)
            setCaptions(buttonAt(button->mapTo(this, move->position().toPoint())));
    }
    return QDialog::eventFilter(watched, event);
}

void frm_borton::mouseMoveEvent(QMouseEvent* event) {
    setCaptions(buttonAt(event->position().toPoint()));
    QDialog::mouseMoveEvent(event);
}

void frm_borton::payClicked() {
    if (!m_offer.canPay)
        return;
    m_answer = JailAnswer::PaidFine;
    accept();
}

void frm_borton::useCardClicked() {
    if (!m_offer.canUseCard)
        return;
    m_answer = JailAnswer::UsedCard;
    accept();
}

void frm_borton::stayClicked() {
    m_answer = JailAnswer::Stays;
    accept();
}

void frm_borton::reject() {
    m_answer = JailAnswer::Stays;
    QDialog::reject();
}

} // namespace vk
