/*
 * Opens the street, railway and utility cards over a prepared table and checks their labels,
 * buttons and keys against the purses, the table file and the board. land() sets the scene, then
 * an opening function settles the rent and returns a CardOpening, and the window is built from
 * that. So the money has already moved when a card appears; the card itself pays only for
 * purchases and houses. The fixture holds one card at a time, and child(), text() and button()
 * look into that one.
 */
#include "ui/property/railway_card.h"
#include "ui/property/street_card.h"
#include "ui/property/utility_card.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/holdings_fixture.h"
#include "text/money.h"
#include "ui/app/game_windows.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Access keys ("&Megvétel") are the platform's choice; the offscreen one
// leaves them off unless asked.
Q_GUI_EXPORT void qt_set_sequence_auto_mnemonic(bool on);

namespace vk {
namespace {

using test::Holding;

constexpr std::uint32_t Highlight = 0xC0FFFF;

// rgb() also carries the opacity in its top byte, so an opaque colour would never equal a plain
// six-digit value without the mask.
std::uint32_t textColour(const QWidget* w) {
    return w->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}
std::uint32_t groundColour(const QWidget* w) {
    return w->palette().color(QPalette::Window).rgb() & 0xFFFFFF;
}

class LandingCards : public ::testing::Test {
protected:
    // A push button makes its shortcut from its text when the text is set, so this has to come
    // before a card is built.
    void SetUp() override { qt_set_sequence_auto_mnemonic(true); }

    // Player 1 (Anna) stands on `square`; Béla owns what the holdings say.
    void land(int square, const std::vector<Holding>& holdings, int players = 2) {
        // A holding gives square, owner, houses and mortgage: {1, 2, 2} is square 1, owned by
        // player 2, with two houses. The purses are set afresh too, so a test may call land()
        // again for its next case, and must change cash or dice after it.
        test::setUpTable(ui, holdings, players);
        ui.board.showTurn(); // a card opens during a roll
        ui.state.playerPosition[1] = static_cast<std::int16_t>(square);
    }

    // The card of the landing on Anna's square, opened as the turn cycle
    // opens it: the rules settle the rent, the window shows what they return.
    template <typename Card>
    Card& open() {
        // The landing is settled while the arguments are worked out, so the card's constructor
        // already finds the rent paid.
        return show(std::make_unique<Card>(ui.game, landing<Card>(), nullptr));
    }
    template <typename Card>
    CardOpening landing() {
        // Chosen at compile time by the card's type. A type not named here falls through to the
        // utility opening, so a further kind of card needs its own branch.
        if constexpr (std::is_same_v<Card, frm_Telek>)
            return openStreetCard(ui.game);
        else if constexpr (std::is_same_v<Card, frm_vasut>)
            return openRailwayCard(ui.game);
        else
            return openUtilityCard(ui.game);
    }
    // The street card as a click on the board opens it.
    frm_Telek& openInfo(int square) {
        // Takes the view of a given square instead of settling a landing, so no rent is due and
        // the player's position does not matter.
        return show(std::make_unique<frm_Telek>(ui.game, streetCardView(ui.game, square, true),
                                                nullptr));
    }
    template <typename Card>
    Card& show(std::unique_ptr<Card> card) {
        // The reference is taken before the pointer moves, and keeps the concrete type that
        // m_card, a plain QDialog pointer, no longer shows. Storing the new card destroys the one
        // before, so references to that one end here.
        Card& shown = *card;
        m_card = std::move(card);
        m_card->show();
        m_card->activateWindow();
        // Activation arrives through the event loop, so events are run until the card has it, for
        // two seconds at most. Focus and keys in the tests depend on it.
        const QDeadlineTimer deadline(2000);
        while (!m_card->isActiveWindow() && !deadline.hasExpired())
            QApplication::processEvents();
        // An EXPECT, because googletest's ASSERT macros return without a value and this function
        // has to return the card.
        EXPECT_TRUE(m_card->isActiveWindow());
        return shown;
    }

    template <typename W = QLabel>
    W* child(const QString& name) {
        W* found = m_card->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    std::string text(const QString& label) { return str(child(label)->text()); }
    QPushButton* button(const QString& name) { return child<QPushButton>(name); }

    // A key as the keyboard sends it: to the focused control first, which
    // passes on what it does not take.
    void key(Qt::Key k) {
        // With no focused widget the card takes the key itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_card.get();
        // Qt's codes for the digit keys are the characters' own codes, so Key_2 gives the text
        // "2". Other keys are sent without text.
        const QString text = k >= Qt::Key_0 && k <= Qt::Key_9 ? QString(QChar(k)) : QString();
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        // The release matters as much as the press: a Qt button clicks when Space is let go.
        QKeyEvent up(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
        QApplication::processEvents();
    }

    test::UiGame ui;
    // Declared after ui, so the card is destroyed first, while the game it refers to still exists.
    std::unique_ptr<QDialog> m_card;
};

// The ground comes from the square and the text colour follows it: yellow on the dark grounds of 3
// and 39, black on the light ones of 6 and 29.
TEST_F(LandingCards, StreetCardTakesItsSquaresColourAndWritesYellowOnTheDarkOnes) {
    struct Case {
        int square;
        std::uint32_t ground;
        std::uint32_t text;
    };
    for (const Case& c : std::vector<Case>{{3, 0xC000C0, Yellow}, {39, 0x0000FF, Yellow},
                                           {6, 0x00C0C0, Black}, {29, 0xFFFF00, Black}}) {
        SCOPED_TRACE(c.square);
        land(c.square, {});
        auto& card = open<frm_Telek>();
        EXPECT_EQ(groundColour(&card), c.ground);
        for (const char* name : {"lb_TelekNeve", "lb_Tulajdonos", "lb_Erteke", "lb_berlet_3",
                                 "lb_HazDb", "lb_HazFt", "lb_fizetendo", "lb_PlayerNeve",
                                 "lb_PlayerNo", "lb_Vagyon", "Label1_0", "Label1_13",
                                 "lb_szomszed_1"})
            EXPECT_EQ(textColour(child(name)), c.text) << name;
        for (const char* name : {"Label1_0", "Label1_4"})
            EXPECT_EQ(groundColour(child(name)), c.ground) << name;
        EXPECT_EQ(groundColour(child<QGroupBox>("Frame1")), c.ground);
    }
    // The colour is the board's, as it is at the moment.
    land(6, {});
    // Changed after land() and before the card opens, so a card with a colour table of its own
    // would show the old colour.
    ui.board.setBoxColour(6, 0x123456);
    EXPECT_EQ(groundColour(&open<frm_Telek>()), 0x123456u);
}

TEST_F(LandingCards, StreetCardShowsTheDeedChargesTheRentAndHighlightsIt) {
    // Béla owns the street with two houses, so Anna owes 600. The price happens to be 600 as well:
    // lb_Erteke shows the price, lb_fizetendo the rent.
    land(1, {{1, 2, 2}});
    auto& card = open<frm_Telek>();

    EXPECT_TRUE(card.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(card.size(), twSize(6390, 6105));
    EXPECT_EQ(child("lb_TelekNeve")->geometry(), twRect(180, 180, 6000, 510));
    EXPECT_EQ(text("lb_TelekNeve"), "Piac tér");
    EXPECT_EQ(text("lb_Tulajdonos"), "Béla");
    EXPECT_EQ(text("lb_Erteke"), (formatMoney(600)));
    EXPECT_EQ(text("lb_HazFt"), (formatMoney(500)));
    EXPECT_EQ(text("lb_HazDb"), "2 db. ház");
    EXPECT_EQ(text("lb_PlayerNo"), "1");
    EXPECT_EQ(text("lb_PlayerNeve"), "Anna");
    EXPECT_EQ(text("lb_fizetendo"), "ANNA fizet   600,-Ft-ot BÉLA tulajdonosnak");
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(rules::StartingCash - 600)));
    EXPECT_EQ(ui.state.playerCash[2], rules::StartingCash + 600);
    // The label's number is the number of houses, with 0 for the bare street and 5 for the hotel.
    // Two houses stand here, so label 2 alone may be filled.
    for (int k = 0; k <= 5; ++k) {
        QLabel* rent = child(QString("lb_berlet_%1").arg(k));
        EXPECT_EQ(rent->autoFillBackground(), k == 2) << k;
    }
    EXPECT_EQ(groundColour(child("lb_berlet_2")), Highlight);
    EXPECT_EQ(textColour(child("lb_berlet_2")), Black);
    EXPECT_EQ(str(button("cmd_Telek_0")->text()), "&1   Piac tér");
    EXPECT_EQ(str(button("cmd_Telek_1")->text()), "&2   Török udvar");
    EXPECT_TRUE(button("cmd_Telek_2")->isHidden()) << "a group of two";
    EXPECT_EQ(text("lb_szomszed_0"), "2");
    // The houses are Béla's, so Anna cannot build here, though her mortgage button stays on.
    EXPECT_FALSE(button("cmd_Telek_0")->isEnabled());
    EXPECT_TRUE(button("cmd_Zalog")->isEnabled());
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());

    card.reject();
    // Closing must neither take the rent a second time nor give it back.
    EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash - 600) << "charged once, kept";
}

TEST_F(LandingCards, PurchaseStaysWhateverClosesTheCardAndButtonsHaveAccessKeys) {
    land(1, {});
    auto& card = open<frm_Telek>();
    ASSERT_TRUE(button("cmd_Megvesz")->isEnabled());
    // With the focus on the card itself, a stray Enter or Space has no button to press.
    ASSERT_EQ(QApplication::focusWidget(), &card) << "no button holds the focus";
    for (const auto& [name, access] : std::vector<std::pair<const char*, const char*>>{
             {"cmd_Megvesz", "Alt+M"}, {"cmd_Vissza", "Alt+B"}, {"cmd_Zalog", "Alt+Z"},
             {"cmd_Telek_0", "Alt+1"}})
        EXPECT_EQ(button(name)->shortcut(), QKeySequence(QString::fromLatin1(access))) << name;

    button("cmd_Megvesz")->click();

    // Checked while the card is still open: the purchase is in the table and the purse from the
    // click on, and does not wait for the closing.
    EXPECT_EQ(test::recordOf(ui, 1).owner, 1);
    EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash - 600);
    EXPECT_EQ(ui.board.ownerMark(1), "1");
    EXPECT_EQ(text("lb_Tulajdonos"), "Anna");
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(rules::StartingCash - 600)));
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());
    // Back from another window: the street is no longer the bank's.
    QEvent activation(QEvent::ActivationChange);
    // Sent by hand in place of a real change of windows. The card may look at its buttons again on
    // this event, and must not offer the sold street anew.
    QApplication::sendEvent(&card, &activation);
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());

    key(Qt::Key_Escape);
    EXPECT_FALSE(card.isVisible());
    EXPECT_EQ(test::recordOf(ui, 1).owner, 1);
    EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash - 600);
}

// The Enter or Space that rolled the dice, pressed once more, reaches the
// card that the landing opened.
TEST_F(LandingCards, StrayEnterOrSpaceNeitherClosesNorBuysTabThenEnterDoes) {
    // Each entry wraps its own instance of open(), so one loop can run cards of different types.
    struct {
        const char* name;
        int square;
        std::function<void()> open;
    } const cards[] = {
        {"street", 1, [this] { open<frm_Telek>(); }},
        {"railway", 5, [this] { open<frm_vasut>(); }},
        {"utility", 12, [this] { open<frm_elektro>(); }},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.name);
        land(c.square, {});
        c.open();
        ASSERT_TRUE(button("cmd_Megvesz")->isEnabled());
        for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Return})
            key(k);
        EXPECT_TRUE(m_card->isVisible());
        EXPECT_EQ(test::recordOf(ui, c.square).owner, 0);
        EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash);
        // The text after << is worked out only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(ui.windows.calls.empty()) << ui.windows.calls.front();

        // A deliberate Tab to "&Bezár" and Enter close the card.
        for (int i = 0; i < 8 && QApplication::focusWidget() != button("cmd_Vissza"); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button("cmd_Vissza"));
        key(Qt::Key_Return);
        EXPECT_FALSE(m_card->isVisible());
        EXPECT_EQ(test::recordOf(ui, c.square).owner, 0);
    }
}

TEST_F(LandingCards, DigitKeysBuildToAHotelOnAnyStreetOfTheGroup) {
    // Anna owns both streets of the group, which lets her build. Key 1 belongs to the group's
    // first street, square 1, and key 2 to the second, square 3.
    land(3, {{1, 1}, {3, 1}});
    open<frm_Telek>();

    // Four houses and then the hotel, which the table stores as 5.
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_2);
    key(Qt::Key_1);
    key(Qt::Key_2); // the hotel's button is off

    EXPECT_EQ(test::recordOf(ui, 3).houses, 5);
    EXPECT_EQ(test::recordOf(ui, 1).houses, 1);
    // Five steps on square 3 and one on square 1, at 500 each, make 3000. The last press of 2
    // costs nothing.
    EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash - 6 * 500);
    EXPECT_EQ(text("lb_szomszed_1"), "Szálloda");
    EXPECT_EQ(text("lb_szomszed_0"), "1");
    EXPECT_EQ(text("lb_HazDb"), "Szálloda") << "the card's own street";
    EXPECT_FALSE(button("cmd_Telek_1")->isEnabled());
    EXPECT_TRUE(button("cmd_Telek_0")->isEnabled());
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(rules::StartingCash - 3000)));
    // The highlight marks the rent as it was on opening, with no house built, and does not follow
    // the building.
    EXPECT_TRUE(child("lb_berlet_0")->autoFillBackground()) << "the highlight stays put";
}

TEST_F(LandingCards, CashOfOneHouseBuildsItAndTurnsEveryButtonOff) {
    land(39, {{37, 1}, {39, 1}});
    // Exactly the price of one house here, set after land() because that fills the purses.
    ui.state.playerCash[1] = 2000;
    open<frm_Telek>();
    ASSERT_TRUE(button("cmd_Telek_0")->isEnabled());

    button("cmd_Telek_0")->click();

    EXPECT_EQ(ui.state.playerCash[1], 0);
    // The card belongs to square 39, while the house went to 37 through the group's first button.
    EXPECT_EQ(text("lb_HazDb"), "0 db. ház") << "another street was built on";
    EXPECT_FALSE(button("cmd_Telek_0")->isEnabled());
    EXPECT_FALSE(button("cmd_Telek_1")->isEnabled());
}

TEST_F(LandingCards, InformationCardChangesNothingAndSaysWhyItSellsNothing) {
    land(14, {{11, 2}, {13, 2}});
    // The file's bytes before the card opens, to be compared once it has closed.
    const auto table = test::tableBytes(ui);
    auto& card = openInfo(1);

    EXPECT_EQ(text("lb_fizetendo"), " I N F O R M Á C I Ó !");
    EXPECT_EQ(text("lb_TelekNeve"), "Piac tér");
    EXPECT_FALSE(button("cmd_Zalog")->isEnabled());
    EXPECT_FALSE(button("cmd_Telek_0")->isEnabled());
    // The button is on although the card cannot sell: the click is what brings the explanation,
    // and afterwards the button goes off.
    ASSERT_TRUE(button("cmd_Megvesz")->isEnabled());

    button("cmd_Megvesz")->click();
    // The key of a building button that is off must add no second message and no house.
    key(Qt::Key_1);

    ASSERT_EQ(ui.prompter.messages.size(), 1u);
    const test::ShownMessage& shown = ui.prompter.messages[0];
    EXPECT_EQ(shown.title, " INFORMÁCIÓ !");
    EXPECT_EQ(shown.text, "Információ kérés esetén a telek\r\nnem vásárolható meg.\r\n\r\n"
                          "Majd ha belépsz a mezőbe és lesz elég pénzed\r\n"
                          "és még eladó lesz és még..., akkor meg veheted.");
    EXPECT_EQ(shown.icon, Icon::Critical);
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());
    card.close();
    EXPECT_EQ(test::tableBytes(ui), table);
    EXPECT_EQ(ui.state.playerCash[1], rules::StartingCash);
    EXPECT_EQ(ui.board.ownerMark(1), "");
}

TEST_F(LandingCards, BeforeAnyGameTheInformationCardIsEmpty) {
    // Only the default table is written and land() is not called, so the card opens with a current
    // player but no game set up.
    ASSERT_TRUE(writeTable(test::tableFile(ui), defaultTable()));
    ui.state.currentPlayer = 1;
    auto& card = openInfo(11);

    EXPECT_EQ(text("lb_TelekNeve"), "");
    EXPECT_EQ(text("lb_fizetendo"), "");
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());
    EXPECT_FALSE(button("cmd_Zalog")->isEnabled());
    EXPECT_FALSE(button("cmd_Telek_0")->isVisible());
    button("cmd_Vissza")->click();
    EXPECT_FALSE(card.isVisible());
}

// The mortgage dialog may sell a house and raise cash; the card and the
// board then show the table and the purses as they are.
TEST_F(LandingCards, MortgageDialogRefreshesCashHousesBuildingAndTheBoard) {
    // Square 3 has a hotel and square 1 no house. With 400 Anna is short of the 500 for a house,
    // so the building button starts off.
    land(3, {{1, 1}, {3, 1, 5}});
    ui.state.playerCash[1] = 400;
    // Plays the part of the dialog when the card asks for it: the hotel goes down to four houses
    // in the file, and the purse grows from 400 to 400 + 250 + 4600 = 5250.
    ui.windows.onMortgage = [this] {
        PropertyTable table(test::tableFile(ui), PropertyTable::Mode::ReadWrite);
        PropertyRecord hotel = table.read(3);
        hotel.houses = 4;
        table.write(3, hotel);
        ui.state.playerCash[1] += 250 + 4600;
    };
    open<frm_Telek>();
    ASSERT_FALSE(button("cmd_Telek_0")->isEnabled());

    button("cmd_Zalog")->click();

    EXPECT_EQ(ui.windows.count("mortgage"), 1);
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(5250)));
    EXPECT_EQ(text("lb_szomszed_1"), "4");
    EXPECT_EQ(text("lb_HazDb"), "4 db. ház");
    EXPECT_TRUE(button("cmd_Telek_0")->isEnabled());
    // This one was off for two reasons, the hotel and the lack of cash, and both have gone. The
    // card must therefore read the table again, not just the purse.
    EXPECT_TRUE(button("cmd_Telek_1")->isEnabled());
    EXPECT_EQ(ui.board.cashCaption(), formatMoney(5250));
    EXPECT_EQ(ui.board.wealthLine(1).money, formatMoney(5250));
}

TEST_F(LandingCards, RailwayCardNamesEveryStationsOwnerAndAddsTheBuyerAtOnce) {
    // Anna stands on 15, which is for sale. Béla has 5 and 35, the second one mortgaged.
    land(15, {{5, 2}, {35, 2, 0, true}});
    auto& card = open<frm_vasut>();

    EXPECT_EQ(str(card.windowTitle()), "Vasút");
    EXPECT_EQ(card.size(), twSize(6390, 6075));
    EXPECT_EQ(groundColour(&card), 0x000080u);
    EXPECT_EQ(textColour(child("lb_TelekNeve")), Yellow);
    EXPECT_EQ(textColour(child("lb_KeletiPu")), 0x00FF00u);
    EXPECT_EQ(text("lb_TelekNeve"), "Nyugati Pu.");
    EXPECT_EQ(text("lb_berlet_3"), (formatMoney(2000)));
    EXPECT_EQ(text("lb_fizetendo"), "");
    const std::vector<std::string> before{text("lb_DeliPu"), text("lb_NyugatiPu"),
                                          text("lb_EszakiPu"), text("lb_KeletiPu")};
    // A mortgaged station still names its owner; ELADÓ marks the ones nobody has bought.
    EXPECT_EQ(before, (std::vector<std::string>{"Béla", "ELADÓ", "ELADÓ", "Béla"}));

    button("cmd_Megvesz")->click();

    // The list of stations changes in the open card, with no second opening.
    EXPECT_EQ(text("lb_NyugatiPu"), "Anna");
    EXPECT_EQ(text("lb_Tulajdonos"), "Anna");
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(rules::StartingCash - 2000)));
    EXPECT_EQ(ui.board.ownerMark(15), "1");
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());
}

TEST_F(LandingCards, RailwayRentCountsTheOwnersStationsMortgagedOnesToo) {
    land(5, {{5, 2}, {35, 2, 0, true}});
    open<frm_vasut>();

    // 500 is the rent for two stations, so the mortgaged one at 35 counts towards it.
    EXPECT_EQ(text("lb_fizetendo"), "ANNA fizet   500,-Ft-ot BÉLA tulajdonosnak");
    EXPECT_EQ(text("lb_Vagyon"), (formatMoney(rules::StartingCash - 500)));
    EXPECT_FALSE(button("cmd_Megvesz")->isEnabled());
}

TEST_F(LandingCards, ElectricityWorksGlowsFromItsPictureFiles) {
    land(12, {});
    auto& card = open<frm_elektro>();
    auto* works = child<PictureBox>("Image1");
    auto* light = child<PictureBox>("Image2");

    EXPECT_EQ(groundColour(&card), 0x808080u);
    EXPECT_TRUE(works->showsFile());
    // Square 12 shows the light and runs its timer, Timer3; the drop in Image3 and its Timer4
    // belong to the other works.
    EXPECT_TRUE(light->isVisible());
    EXPECT_FALSE(child<PictureBox>("Image3")->isVisible());
    EXPECT_TRUE(child<QTimer>("Timer3")->isActive());
    EXPECT_FALSE(child<QTimer>("Timer4")->isActive());

    std::vector<qint64> shown;
    std::vector<int> counter;
    for (int i = 0; i < 5; ++i) {
        // Called directly, so the test need not wait. Timer3 cannot add a tick of its own, because
        // no events are run inside this loop.
        card.lightTick();
        shown.push_back(light->pictureKey());
        counter.push_back(card.frameCounter());
    }
    // The counter runs through four values and starts again at 0, so the first and the fifth tick
    // must show the same picture.
    EXPECT_EQ(counter, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[2], shown[3]);
    EXPECT_EQ(shown[0], shown[4]) << "izzo1 again after izzo0";
    EXPECT_EQ(text("lb_DeliPu"), "ELADÓ");
    EXPECT_TRUE(button("cmd_Megvesz")->isEnabled());
}

TEST_F(LandingCards, WaterWorksWithoutPictureFilesStillDripsAndChargesTheRent) {
    test::TempDir noPictures;
    // An empty folder, set before the card is built, so that it finds no pictures there.
    ui.game.paths.programDir = noPictures.path().string();
    land(28, {{12, 2}, {28, 2}});
    // The rent depends on the dice, so they are set before open() settles it. Béla has both works:
    // 7 * 200 = 1400, where a single one would bring 7 * 100 = 700.
    ui.state.die1 = 3;
    ui.state.die2 = 4;
    auto& card = open<frm_elektro>();

    EXPECT_FALSE(child<PictureBox>("Image1")->showsFile());
    EXPECT_FALSE(child<PictureBox>("Image2")->isVisible());
    EXPECT_TRUE(child<PictureBox>("Image3")->isVisible());
    EXPECT_TRUE(child<QTimer>("Timer4")->isActive());
    for (int i = 0; i < 4; ++i)
        card.dropTick();
    // Four ticks leave 1 and not 4, so the counter goes round even with no picture to show.
    EXPECT_EQ(card.frameCounter(), 1);
    EXPECT_FALSE(child<PictureBox>("Image3")->showsFile());
    EXPECT_EQ(text("lb_fizetendo"), "ANNA fizet  1 400,-Ft-ot BÉLA tulajdonosnak");
    EXPECT_EQ(ui.state.playerCash[2], rules::StartingCash + 1400);
    EXPECT_EQ(text("lb_NyugatiPu"), "Béla");
}

TEST_F(LandingCards, GameWindowsRunTheCardModallyAndRefreshTheBoardsMoney) {
    land(1, {{1, 2}});
    GameWindows windows;
    windows.attach(ui.game);
    // Queued beforehand, because streetCard() returns only after the card is closed. The timer
    // fires inside the card's own event loop and closes it there; without it the test would hang.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });

    windows.streetCard(openStreetCard(ui.game));

    // One bare street costs 40 in rent. Both lines are read from the board, which must have been
    // redrawn by the time the call returns.
    EXPECT_EQ(ui.board.wealthLine(1).money, formatMoney(rules::StartingCash - 40));
    EXPECT_EQ(ui.board.wealthLine(2).money, formatMoney(rules::StartingCash + 40));
}

// A card only shows the rent the landing settled: opened again on the same
// opening, or closed, it moves no money and writes nothing.
TEST_F(LandingCards, ACardShowsItsOpeningAndNeverChargesTheRentItself) {
    struct {
        const char* name;
        int square;
        std::vector<Holding> holdings;
        std::int64_t rent;
        // Hands back a bare pointer; the loop below puts it into a unique_ptr at once, and show()
        // keeps it from there.
        std::function<QDialog*(const CardOpening&)> make;
    } const cards[] = {
        {"street", 1, {{1, 2, 2}}, 600,
         [this](const CardOpening& o) { return new frm_Telek(ui.game, o, nullptr); }},
        {"railway", 5, {{5, 2}, {35, 2}}, 500,
         [this](const CardOpening& o) { return new frm_vasut(ui.game, o, nullptr); }},
        {"utility", 12, {{12, 2}}, 700,
         [this](const CardOpening& o) { return new frm_elektro(ui.game, o, nullptr); }},
    };
    for (const auto& c : cards) {
        SCOPED_TRACE(c.name);
        land(c.square, c.holdings);
        // Set for all three cards, though only the utility's rent needs them: 7 * 100 = 700.
        ui.state.die1 = 3;
        ui.state.die2 = 4;
        CardOpening opening;
        if (c.square == 1)
            opening = openStreetCard(ui.game);
        else if (c.square == 5)
            opening = openRailwayCard(ui.game);
        else
            opening = openUtilityCard(ui.game);
        // Both copies are made after the rent was settled, so a difference found at the end must
        // come from the cards.
        const auto cash = ui.state.playerCash;
        const auto table = test::tableBytes(ui);
        ASSERT_EQ(cash[1], rules::StartingCash - c.rent);

        // The same opening serves two cards in turn, so a card that charged in its constructor or
        // on closing would show in the purses.
        for (int shown = 0; shown < 2; ++shown) {
            show(std::unique_ptr<QDialog>(c.make(opening)));
            EXPECT_EQ(text("lb_fizetendo"), opening.message);
            EXPECT_EQ(text("lb_Tulajdonos"), "Béla");
            EXPECT_EQ(text("lb_Vagyon"), formatMoney(rules::StartingCash - c.rent));
            m_card->reject();
        }
        EXPECT_EQ(ui.state.playerCash, cash);
        EXPECT_EQ(test::tableBytes(ui), table);
    }
}

} // namespace
} // namespace vk
