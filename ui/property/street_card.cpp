/*
 * Builds a street's card in code, fills it from the opening it was given, and carries out the
 * player's building, purchase and mortgage clicks. The constructor creates the controls first,
 * because fillCard() then finds many of them by object name. Clicks hand the decision to the
 * game's rule functions and afterwards update only the labels and buttons the result touches. The
 * opening in m_card stays the reference for which street a build button stands for, while house
 * counts are read afresh after the mortgage dialog.
 */
#include "ui/property/street_card.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/building.h"
#include "text/money.h"
#include "text/text.h"
#include "ui/common/qt_platform.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace vk {

namespace {

constexpr std::uint32_t Highlight = 0xC0FFFF;

// The dark squares, whose cards write in yellow.
bool isDark(int square) {
    // Board squares whose box colour needs light ink; a square not listed here gets black text.
    static constexpr std::array<int, 7> Dark{1, 3, 21, 23, 24, 37, 39};
    return std::find(Dark.begin(), Dark.end(), square) != Dark.end();
}

// A square outside 1 to SquareCount - 1 takes the design colour of box 0, so the board is not
// asked about a square it lacks. It is a free function because the constructor needs the colour
// before the base class exists.
std::uint32_t cardColour(const Game& game, int square) {
    return square >= 1 && square < SquareCount ? game.board.boxColour(square)
                                               : BoardModel::designBoxColour(0);
}

} // namespace

frm_Telek::frm_Telek(Game& game, const CardOpening& card, QWidget* board)
    : LandingCard(game, board, "frm_Telek", 6390, 6105, {1410, 3000},
                  cardColour(game, card.square), card) {
    const std::uint32_t colour = cardColour(game, m_card.square);
    const std::uint32_t ink = isDark(m_card.square) ? Yellow : Black;
    LabelStyle plain;
    plain.colour = ink;
    LabelStyle bold = plain;
    bold.font = sansFont(8.25, true);
    LabelStyle boldRight = bold;
    boldRight.align = Qt::AlignRight | Qt::AlignTop;
    LabelStyle big = plain;
    big.font = sansFont(13.5);
    LabelStyle value = plain;
    value.font = sansFont(12, true);
    LabelStyle boxCaption = bold;
    // These captions sit on top of a frame's border, so they need the card's own colour behind
    // them to interrupt the line: "Bérleti díj:" spans 1755 to 1995 and the frame starts at 1890.
    boxCaption.background = colour;
    boxCaption.align = Qt::AlignCenter;

    LabelStyle title = plain;
    title.font = sansFont(17.25, true);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    addLabel("lb_TelekNeve", {}, 180, 180, 6000, 510, title);
    m_shapes.addLine(180, 720, 6210, 720, ink);
    addLabel("Label1_2", QStringLiteral("A telek tulajdonosa:"), 180, 855, 1815, 240, bold);
    m_owner = addLabel("lb_Tulajdonos", {}, 2070, 765, 4065, 420, big);
    m_shapes.addLine(180, 1215, 6210, 1215, ink);
    addLabel("Label1_1", QStringLiteral("A telek értéke:"), 90, 1350, 1320, 240, boldRight);
    addLabel("lb_Erteke", {}, 1485, 1305, 2220, 330, value);

    addLabel("Label1_4", QStringLiteral("Bérleti díj:"), 360, 1755, 915, 240, boxCaption);
    m_shapes.addRoundedRect(135, 1890, 2130, 2085, Black, 2);
    static const char* const RentCaptions[] = {"Üres telek:", "1 házzal:", "2 házzal:",
                                               "3 házzal:",   "4 házzal:", "Szállodával:"};
    LabelStyle rentCaption = plain;
    rentCaption.align = Qt::AlignRight | Qt::AlignTop;
    // The number of houses is also the rent row, with Hotel as the last one. Two houses use
    // lb_berlet_2 at 2070 + 630 = 2700. RentCaptions must have an entry for every value up to
    // Hotel.
    for (int k = 0; k <= Hotel; ++k) {
        const int top = 2070 + 315 * k;
        addLabel(qPrintable(QString("Label1_%1").arg(5 + k)), QString::fromUtf8(RentCaptions[k]),
                 225, top, 870, 240, rentCaption);
        addLabel(qPrintable(QString("lb_berlet_%1").arg(k)), {}, 1170, top, 960, 240, boldRight);
    }
    addLabel("Label1_12", QStringLiteral("Építési költség / ház:"), 2475, 1800, 1860, 240,
             boldRight);
    addLabel("lb_HazFt", {}, 4455, 1755, 1950, 375, value);
    addLabel("Label1_11", QStringLiteral("Felépítve:"), 2475, 2160, 870, 240, boldRight);
    m_housesBuilt = addLabel("lb_HazDb", {}, 3420, 2115, 1950, 375, value);

    m_buildFrame = new QGroupBox(QStringLiteral("ÉPÍTÉS"), this);
    m_buildFrame->setObjectName("Frame1");
    // Controls given this frame as parent are placed relative to its corner, not the card's.
    setGeometryTw(m_buildFrame, 2475, 2655, 3390, 1545);
    setWindowBackground(m_buildFrame, colour);
    // One label heads two columns; the runs of spaces push the words over the street buttons and
    // the house counts, so a change of font or text shifts them.
    addLabel("Label1_13",
             QString(12, ' ') + QStringLiteral("Telekcsoport") + QString(23, ' ')
                 + QStringLiteral("házak"),
             180, 180, 3120, 240, plain, m_buildFrame);
    LabelStyle count = plain;
    count.align = Qt::AlignHCenter | Qt::AlignTop;
    for (int row = 0; row < 3; ++row) {
        const int top = 450 + 360 * row;
        QPushButton* button = addButton(qPrintable(QString("cmd_Telek_%1").arg(row)), {}, 90, top,
                                        2355, 285, m_buildFrame);
        // The row is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, row] { buildClicked(row); });
        m_buildButtons[static_cast<std::size_t>(row)] = button;
        m_houseCounts[static_cast<std::size_t>(row)] =
            addLabel(qPrintable(QString("lb_szomszed_%1").arg(row)), {}, 2520, top, 780, 240,
                     count, m_buildFrame);
    }

    LabelStyle message = bold;
    message.font = sansFont(9.75, true);
    message.wrap = true;
    m_message = addLabel("lb_fizetendo", {}, 135, 4275, 6090, 555, message);
    addLabel("Label1_0", QStringLiteral("Aktuális Játékos:"), 270, 4860, 1500, 240, boxCaption);
    m_shapes.addRoundedRect(90, 4995, 4695, 1050, ink, 2);
    LabelStyle centred = big;
    centred.align = Qt::AlignHCenter | Qt::AlignTop;
    m_playerNumber = addLabel("lb_PlayerNo", {}, 90, 5085, 375, 420, centred);
    m_playerName = addLabel("lb_PlayerNeve", {}, 585, 5130, 4110, 420, centred);
    addLabel("Label1_3", QStringLiteral("Vagyona:"), 135, 5625, 915, 240, boldRight);
    m_cash = addLabel("lb_Vagyon", {}, 1080, 5535, 3525, 420, big);

    // Mortgage and purchase start switched off; fillCard() turns them on if the opening allows it.
    m_mortgageButton = addButton("cmd_Zalog", QStringLiteral("&Zálog"), 5340, 4860, 915, 330);
    m_mortgageButton->setEnabled(false);
    m_buyButton = addButton("cmd_Megvesz", QStringLiteral("&Megvétel"), 5355, 5265, 915, 330);
    m_buyButton->setEnabled(false);
    m_closeButton = addButton("cmd_Vissza", QStringLiteral("&Bezár"), 5355, 5670, 915, 330);
    connect(m_mortgageButton, &QPushButton::clicked, this, [this] { mortgageClicked(); });
    connect(m_buyButton, &QPushButton::clicked, this, [this] { buyClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // Must follow the creation of the labels, as fillCard() uses the results of findChild()
    // without checking them for null.
    fillCard();
    startBlinking();
    keepButtonsFromStrayKeys();
}

void frm_Telek::fillCard() {
    // Before any game the card stays empty and offers nothing.
    if (!m_card.tableInUse) {
        // Returning here leaves the purchase and mortgage buttons off, as the constructor set
        // them.
        setBuildingEnabled(false);
        for (int row = 0; row < 3; ++row)
            m_buildButtons[static_cast<std::size_t>(row)]->hide();
        return;
    }
    const GameState& s = m_game.state;
    const PropertyRecord& r = m_card.record;
    const int me = s.currentPlayer;
    // A card opened for information gives no access to the mortgage dialog.
    m_mortgageButton->setEnabled(!m_card.info);
    m_message->setText(qs(m_card.message));
    findChild<QLabel*>("lb_Erteke")->setText(qs(formatMoney(r.price)));
    findChild<QLabel*>("lb_TelekNeve")->setText(qs(r.name));
    for (int k = 0; k <= Hotel; ++k)
        findChild<QLabel*>(QString("lb_berlet_%1").arg(k))
            ->setText(qs(formatMoney(r.rent[static_cast<std::size_t>(k)])));
    m_playerNumber->setText(QString::number(me));
    findChild<QLabel*>("lb_HazFt")->setText(qs(formatMoney(r.housePrice)));
    // Kept for mortgageClicked(), which passes it to buildingOfferedAgain() instead of a price
    // read later.
    m_housePriceAtOpening = r.housePrice;
    showCash();
    // Player numbers start at 1. Outside 1 to MaxPlayers the name stays empty and the array is not
    // read.
    if (me >= 1 && me <= MaxPlayers)
        m_playerName->setText(qs(trimmed(s.playerName[me])));
    showHouses(r.houses);
    m_owner->setText(qs(m_card.ownerText));
    m_buyButton->setEnabled(m_card.purchaseOffered);
    // A negative row means that no rent is marked. Row 3, for example, highlights lb_berlet_3, the
    // rent with three houses. The ink is set to black as well, because yellow on this pale ground
    // would be hard to read.
    if (m_card.rentRow >= 0) {
        auto* rent = findChild<QLabel*>(QString("lb_berlet_%1").arg(m_card.rentRow));
        setColours(rent, Black, Highlight);
    }
    fillBuildFrame();
    setBuildingEnabled(m_card.buildingOffered);
}

// Shows as many rows as the group has streets. With a frame size of 2, rows 0 and 1 are filled and
// row 2 is hidden together with its count.
void frm_Telek::fillBuildFrame() {
    const BuildFrame& frame = m_card.frame;
    for (int row = 0; row < 3; ++row) {
        const auto i = static_cast<std::size_t>(row);
        const bool used = row < frame.size;
        m_buildButtons[i]->setVisible(used);
        m_houseCounts[i]->setVisible(used);
        if (!used)
            continue;
        m_buildButtons[i]->setText(qs(buildButtonCaption(row, frame.streets[i])));
        showHouseCount(row, frame.houses[i]);
    }
}

void frm_Telek::showHouses(int houses) { m_housesBuilt->setText(qs(housesBuiltText(houses))); }

void frm_Telek::showHouseCount(int row, int houses) {
    m_houseCounts[static_cast<std::size_t>(row)]->setText(qs(houseCountText(houses)));
}

// Switches the three buttons together, without regard to hidden rows or to streets that already
// have a hotel. Callers that enable building therefore rely on the later checks in buildClicked()
// and keyPressEvent().
void frm_Telek::setBuildingEnabled(bool on) {
    for (QPushButton* button : m_buildButtons)
        button->setEnabled(on);
}

// Asks the rules for one more house on the street in this row and shows the outcome. The row is
// translated through m_card.frame, where street 0 marks a place without a street.
void frm_Telek::buildClicked(int row) {
    const auto i = static_cast<std::size_t>(row);
    const int street = m_card.frame.streets[i];
    if (m_card.info || street == 0)
        return;
    const BuildStep step = buildHouse(m_game, street, m_card.info);
    switch (step.result) {
    case BuildStep::Result::Built:
        showCash();
        // The row's count changes for whichever street was built on, but "Felépítve:" belongs to
        // the card's own street. Building on a neighbour leaves it alone.
        if (street == m_card.square)
            showHouses(step.houses);
        showHouseCount(row, step.houses);
        // A hotel is the last step, so this row is finished while the others stay on.
        if (step.houses == Hotel)
            m_buildButtons[i]->setEnabled(false);
        break;
    // Can be reached because setBuildingEnabled() may switch on a row whose street is already
    // full. The count is corrected and the row goes off again.
    case BuildStep::Result::AlreadyHotel:
        showHouseCount(row, Hotel);
        m_buildButtons[i]->setEnabled(false);
        break;
    case BuildStep::Result::TableError:
        tableError();
        break;
    case BuildStep::Result::Refused:
        break;
    }
    // Tested after the switch so that it applies to every result: even a successful build can end
    // building on the whole group.
    if (step.cashShort)
        setBuildingEnabled(false);
}

// On a landing, buy() deals with both success and refusal itself, so its result is not needed
// here. On an information card the player gets an explanation and the button is closed for good.
void frm_Telek::buyClicked() {
    if (!m_card.info) {
        buy();
        return;
    }
    m_game.prompter.message(" INFORMÁCIÓ !",
                            "Információ kérés esetén a telek\r\n"
                            "nem vásárolható meg.\r\n"
                            "\r\n"
                            "Majd ha belépsz a mezőbe és lesz elég pénzed\r\n"
                            "és még eladó lesz és még..., akkor meg veheted.",
                            Icon::Critical, Buttons::Ok);
    closePurchase();
}

void frm_Telek::mortgageClicked() {
    // The refreshes below read the game as this call leaves it, so they have to stay after it.
    m_game.windows.mortgage();
    showCash();
    refreshPurchase();
    // This can only turn building on. When the rule says no, the buttons keep the state they had.
    if (buildingOfferedAgain(m_game, m_card.square, m_housePriceAtOpening))
        setBuildingEnabled(true);
    // Houses may have been sold in the dialog; the card shows the table as it is.
    const BuildFrame now = streetCardView(m_game, m_card.square, m_card.info).frame;
    // Uses the fresh frame, since m_card.frame still holds the counts from the opening.
    for (int row = 0; row < now.size; ++row) {
        const auto i = static_cast<std::size_t>(row);
        showHouseCount(row, now.houses[i]);
        if (now.streets[i] == m_card.square)
            showHouses(now.houses[i]);
    }
}

// Handles F1 and the plain digits 1 to 3; other keys go to the base class. A digit with a
// modifier, which in Qt includes the keypad flag, also goes there.
void frm_Telek::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        m_game.windows.help();
        return;
    }
    const QString text = event->text();
    if (event->modifiers() == Qt::NoModifier && text.size() == 1 && text[0] >= u'1'
        && text[0] <= u'3') {
        // Turns the digit into a row: "2" gives index 1.
        QPushButton* button = m_buildButtons[static_cast<std::size_t>(text[0].unicode() - u'1')];
        // Visibility needs its own test because hidden rows can be enabled. The digit is consumed
        // even when its button cannot be pressed.
        if (button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    LandingCard::keyPressEvent(event);
}

} // namespace vk
