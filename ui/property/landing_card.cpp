/*
 * Holds the common behaviour of the cards shown for a square, and one such card, WorksCard. The
 * base places the window and handles the cash line, the blinking message, the purchase and the
 * Enter key, but it works on labels and buttons that the derived constructor has to create first.
 * WorksCard is filled in two steps: the constructor lays out a mostly empty card, then showOpening
 * puts in the record and the player. A purchase can be tried once per card.
 */
#include "ui/property/landing_card.h"

#include "game/game.h"
#include "game/game_state.h"
#include "game/board_layout.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/common/qt_platform.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vk {

namespace {

constexpr int BlinkMs = 500;

} // namespace

LandingCard::LandingCard(Game& game, QWidget* board, const char* objectName, int widthTwips,
                         int heightTwips, Place placeFromBoard, std::uint32_t background,
                         CardOpening opening)
    : QDialog(board), m_game(game), m_board(board), m_card(std::move(opening)) {
    setObjectName(QString::fromLatin1(objectName));
    makeBorderless(this);
    setFixedSize(twSize(widthTwips, heightTwips));
    setFont(sansFont(8.25));
    setWindowBackground(this, background);
    placeRelative(this, board, placeFromBoard.left, placeFromBoard.top);
}

LandingCard::~LandingCard() = default;

// Position and size are in twips, relative to the given parent, or to the card itself when parent
// is null.
QLabel* LandingCard::addLabel(const char* objectName, const QString& text, int left, int top,
                              int width, int height, const LabelStyle& style, QWidget* parent) {
    return makeLabel(parent ? parent : this, objectName, text, twRect(left, top, width, height),
                     style);
}

QPushButton* LandingCard::addButton(const char* objectName, const QString& text, int left,
                                    int top, int width, int height, QWidget* parent) {
    auto* button = new QPushButton(text, parent ? parent : this);
    button->setObjectName(QString::fromLatin1(objectName));
    setGeometryTw(button, left, top, width, height);
    return button;
}

// Switches the message between yellow and black text. Needs m_message, so it can run only after
// the derived constructor has made that label.
void LandingCard::startBlinking() {
    m_blinker = std::make_unique<Blinker>(m_message, BlinkMs, Blinker::Colours{Yellow, {}},
                                          Blinker::Colours{Black, {}});
    m_blinker->start();
}

// Leaves the label as it is when the card has none or the player number is outside 1 to
// MaxPlayers, which also guards the array index.
void LandingCard::showCash() {
    const int me = m_game.state.currentPlayer;
    if (m_cash && me >= 1 && me <= MaxPlayers)
        m_cash->setText(qs(formatMoney(m_game.state.playerCash[me])));
}

// Asks the core again instead of reusing the opening offer, because the answer may have changed
// while another window was in front. The two flags are tested first, so the core is not asked for
// a card without a table.
void LandingCard::refreshPurchase() {
    // A card that sold its square, or showed why it cannot, stays that way.
    const bool on = !m_purchaseUsed && m_card.tableInUse
                    && purchaseOffered(m_game, m_card.square);
    m_buyButton->setEnabled(on);
}

void LandingCard::closePurchase() {
    m_purchaseUsed = true;
    m_buyButton->setEnabled(false);
}

// Returns true only when the square was bought. A table error is reported here; other refusals
// just return false.
bool LandingCard::buy() {
    // Must come before the attempt: a message box closing during it reactivates the card, and
    // refreshPurchase would then enable the button again.
    closePurchase();
    const Purchase result = buySquare(m_game, m_card.square);
    if (result == Purchase::TableError)
        tableError();
    if (result != Purchase::Bought)
        return false;
    // The new owner's name is taken from the player label, so showOpening must have filled that
    // first.
    m_owner->setText(m_playerName->text());
    showCash();
    return true;
}

void LandingCard::tableError() {
    m_game.prompter.message(" HIBA !", tableErrorMessage(m_game), Icon::Critical, Buttons::Ok);
}

// Reaches only buttons that already exist, so a derived constructor calls it after adding its last
// one.
void LandingCard::keepButtonsFromStrayKeys() {
    // An auto-default button would be made the default at the first showing,
    // and Enter would press it wherever the focus is.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setFocus(Qt::OtherFocusReason);
}

void LandingCard::keyPressEvent(QKeyEvent* event) {
    // A button reached with Tab is pressed with Enter as well as with Space.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // With auto-default off a focused button ignores Enter and the key arrives here, so the
        // press is made by hand.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
        // Nothing to press: the key must not reach QDialog, which looks for
        // a default button.
        return;
    }
    QDialog::keyPressEvent(event);
}

// Child labels are painted after their parent, so they lie over these lines and frames.
void LandingCard::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    m_shapes.paint(painter);
}

void LandingCard::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Back from the help window or the mortgage dialog, or a message box.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refreshPurchase();
}

// The texts, colours and rent frame that vary come from the design; the rest of the layout is
// fixed here.
WorksCard::WorksCard(Game& game, QWidget* board, const Design& d, CardOpening opening)
    : LandingCard(game, board, d.objectName, 6390, 6075, {1410, 2000}, d.background,
                  std::move(opening)) {
    setWindowTitle(QString::fromUtf8(d.caption));
    LabelStyle title;
    title.font = sansFont(d.titlePoints, true);
    title.colour = Yellow;
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    LabelStyle bold;
    bold.font = sansFont(8.25, true);
    bold.colour = Yellow;
    LabelStyle big;
    big.font = sansFont(13.5);
    big.colour = Yellow;
    LabelStyle value;
    value.font = sansFont(12, true);
    value.colour = Yellow;
    LabelStyle boxCaption = bold;
    boxCaption.background = d.background;
    boxCaption.align = Qt::AlignCenter;
    LabelStyle message = bold;
    message.font = sansFont(9.75, true);

    addLabel("lb_TelekNeve", {}, 225, 45, 6000, 510, title);
    m_shapes.addLine(225, 540, 6255, 540, Yellow);
    addLabel("Label1_2", QString::fromUtf8(d.ownerCaption), 225, 675, 1815, 240, bold);
    LabelStyle owner = big;
    owner.colour = d.nameColour;
    m_owner = addLabel("lb_Tulajdonos", {}, 2205, 585, 3975, 420, owner);
    m_shapes.addLine(225, 990, 6255, 990, Yellow);
    addLabel("Label1_1", QString::fromUtf8(d.valueCaption), 225, 1170, 1410, 240, bold);
    addLabel("lb_Erteke", {}, 1620, 1125, 2220, 330, value);
    addLabel("Label1_4", QStringLiteral("Bérleti díj:"), 585, 1620, 960, 240, boxCaption);
    m_shapes.addRoundedRect(d.rentFrame.x(), d.rentFrame.y(), d.rentFrame.width(),
                            d.rentFrame.height(), Yellow, 2);

    m_message = addLabel("lb_fizetendo", {}, 135, 4230, 6090, 285, message);
    // Spans 4770 to 5010 in height, across the frame's top edge at 4905; its background colour
    // interrupts the line behind the text.
    addLabel("Label1_0", QStringLiteral("Aktuális Játékos:"), 405, 4770, 1680, 240, boxCaption);
    m_shapes.addRoundedRect(90, 4905, 4695, 1050, Yellow, 2);
    LabelStyle centred = big;
    centred.align = Qt::AlignHCenter | Qt::AlignTop;
    m_playerNumber = addLabel("lb_PlayerNo", {}, 135, 4995, 375, 420, centred);
    centred.colour = d.nameColour;
    m_playerName = addLabel("lb_PlayerNeve", {}, 585, 4995, 4020, 420, centred);
    addLabel("Label1_3", QStringLiteral("Vagyona:"), 225, 5535, 870, 240, bold);
    m_cash = addLabel("lb_Vagyon", {}, 1170, 5445, 3525, 420, big);

    m_buyButton = addButton("cmd_Megvesz", QStringLiteral("&Megvétel"), 5355, 5175, 915, 330);
    // Stays off until showOpening applies the offer the card was opened with.
    m_buyButton->setEnabled(false);
    m_closeButton = addButton("cmd_Vissza", QStringLiteral("&Bezár"), 5355, 5580, 915, 330);
    connect(m_buyButton, &QPushButton::clicked, this, [this] {
        if (buy())
            showOwners();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    keepButtonsFromStrayKeys();
}

// Without a table in use only the blinking starts: the labels stay empty and the purchase button
// disabled.
void WorksCard::showOpening() {
    const GameState& s = m_game.state;
    const int me = s.currentPlayer;
    const PropertyRecord& r = m_card.record;
    startBlinking();
    if (!m_card.tableInUse)
        return;
    // This label and the value label have no member, so they are found by object name; the names
    // must match those given in the constructor.
    findChild<QLabel*>("lb_TelekNeve")->setText(qs(r.name));
    findChild<QLabel*>("lb_Erteke")->setText(qs(formatMoney(r.price)));
    m_message->setText(qs(m_card.message));
    showCash();
    m_playerNumber->setText(QString::number(me));
    if (me >= 1 && me <= MaxPlayers)
        m_playerName->setText(qs(trimmed(s.playerName[me])));
    m_owner->setText(qs(m_card.ownerText));
    m_buyButton->setEnabled(m_card.purchaseOffered);
    showOwners();
}

} // namespace vk
