// What a screen reader finds in every window: each control the player can use
// has a name, each text box its caption, and the controls that look like
// something else are announced as what they do.

#include "finance/cards.h"
#include "finance/jail.h"
#include "property/holdings_fixture.h"
#include "property/table_editor.h"
#include "record/game_log.h"
#include "saves/saved_games.h"
#include "ui/board/board_window.h"
#include "ui/board/manual_dice_window.h"
#include "ui/board/name_dialog.h"
#include "ui/common/accessible.h"
#include "ui/finance/bankruptcy_windows.h"
#include "ui/finance/card_window.h"
#include "ui/finance/jail_dialog.h"
#include "ui/finance/mortgage_dialog.h"
#include "ui/finance/trade_dialog.h"
#include "ui/info/help_window.h"
#include "ui/info/player_info_window.h"
#include "ui/log/log_window.h"
#include "ui/property/database_editor.h"
#include "ui/property/railway_card.h"
#include "ui/property/street_card.h"
#include "ui/property/utility_card.h"
#include "ui/saves/load_dialog.h"
#include "ui/saves/save_dialog.h"
#include "ui/ui_game.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

// Tells which roles must carry a name. Roles not listed, such as static text and plain containers,
// may go without, but their children are still looked at.
bool interactive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    // Pictures count too. One that has nothing to say must be marked decorative, which makes it
    // invisible to the walk below.
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Every control of the tree under `iface` that a screen reader would stop at
// and finds no name for, as "objectName (role)".
void collectNameless(QAccessibleInterface* iface, std::vector<std::string>& out) {
    // An invisible element ends the walk for its whole subtree, so controls on a hidden page or in
    // a hidden frame are not reported.
    if (!iface || iface->state().invisible)
        return;
    // A name made of spaces alone counts as missing.
    if (interactive(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        const QObject* o = iface->object();
        // An accessible element need not have a QObject behind it, as with the cells of a table;
        // such a one is listed as "?". The role is printed as its enum number.
        out.push_back((o ? o->objectName() : QString("?")).toStdString() + " (role " +
                      std::to_string(iface->role()) + ")");
    }
    for (int i = 0; i < iface->childCount(); ++i)
        collectNameless(iface->child(i), out);
}

// One window to check: the name goes into the failure trace, and make builds the window, which the
// caller then owns.
struct Opening {
    const char* name;
    // A std::function rather than a function pointer, since most entries capture the fixture for
    // its board, and the log window's captures the local log.
    std::function<QWidget*(test::UiGame&)> make;
};

class Accessible : public ::testing::Test {
protected:
    void SetUp() override {
        test::setUpTable(ui, {{1, 2}}, 2);
        ui.state.currentPlayer = 1;
        ui.state.playerPosition[1] = 3;
        // Preset numbers in place of chance, there for the card that is drawn when frmTip is
        // built.
        ui.random.values = {0.5, 0.5, 0.5, 0.5};
    }
    // Declared before the board, so the game outlives the board and any window still parented to
    // it.
    test::UiGame ui;
    QWidget board;
};

TEST_F(Accessible, EveryControlOfEveryWindowHasANameAndEveryTextBoxACaption) {
    GameEvents events;
    // Lives through the whole loop, as the log window is built on it by reference.
    GameLog log{events, ui.state};
    // Only windows listed here are checked, so a new window needs its own entry. The lambdas run
    // in the loop, one at a time, and all share the same game.
    const std::vector<Opening> openings = {
        {"Tabla",
         [](test::UiGame& u) {
             auto* t = new Tabla(u.game, u.turn, u.timers);
             t->speedClicked(); // the speed frame's sliders too
             return t;
         }},
        {"PlayName", [this](test::UiGame& u) { return new PlayName(u.game, &board, {}); }},
        {"frm_HandPlay", [this](test::UiGame& u) { return new frm_HandPlay(u.game, &board); }},
        {"frmTip", [this](test::UiGame& u) { return new frmTip(drawCard(u.game, Deck::Luck).face, &board); }},
        {"frm_borton", [this](test::UiGame& u) { return new frm_borton(jailOffer(u.state), &board); }},
        {"frm_Zalog", [this](test::UiGame& u) { return new frm_Zalog(u.game, &board); }},
        {"frm_AdVet", [this](test::UiGame& u) { return new frm_AdVet(u.game, &board); }},
        {"frm_Help", [this](test::UiGame& u) { return new frm_Help(u.game, &board); }},
        {"frm_play_info", [this](test::UiGame&) { return new frm_play_info(PlayerInfoRows{}, &board); }},
        {"frm_FileMent", [this](test::UiGame& u) { return new frm_FileMent(u.game, dialogSlots(u.game), &board); }},
        {"frm_FileBetolt",
         [this](test::UiGame& u) { return new frm_FileBetolt(u.game, dialogSlots(u.game), &board); }},
        {"frm_csod", [this](test::UiGame& u) { return new frm_csod(u.game, &board); }},
        {"frm_vege", [this](test::UiGame& u) { return new frm_vege(u.game, &board); }},
        {"frm_Telek", [this](test::UiGame& u) { return new frm_Telek(u.game, openStreetCard(u.game), &board); }},
        {"frm_vasut", [this](test::UiGame& u) { return new frm_vasut(u.game, openRailwayCard(u.game), &board); }},
        {"frm_elektro",
         [this](test::UiGame& u) { return new frm_elektro(u.game, openUtilityCard(u.game), &board); }},
        {"frm_adatbazis",
         [this](test::UiGame& u) { return new frm_adatbazis(u.game, tableEditorView(u.game), &board); }},
        {"frm_Naplo", [&](test::UiGame& u) { return new frm_Naplo(u.state, log, &board); }},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        std::unique_ptr<QWidget> window(o.make(ui));
        // The unique_ptr owns the window. If closing also deleted it, it would be destroyed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Must come before the walk: a window that is not shown is invisible to accessibility, and
        // collectNameless would return at once and report nothing.
        window->show();
        QApplication::processEvents();

        std::vector<std::string> nameless;
        // Starts at the window itself and gathers all its nameless controls, so one failure lists
        // them together instead of stopping at the first.
        collectNameless(QAccessible::queryAccessibleInterface(window.get()), nameless);
        EXPECT_TRUE(nameless.empty()) << ::testing::PrintToString(nameless);

        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            // Leaves out boxes hidden inside the window and the line edit within a combo box,
            // where the combo box is the control that the player meets.
            if (!box->isVisibleTo(window.get()) || qobject_cast<QWidget*>(box->parent()) == nullptr ||
                box->parent()->inherits("QComboBox"))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            // The relation exists when a label is tied to the box, for example through
            // QLabel::setBuddy. A label that merely stands beside it does not count.
            const bool captioned = !iface->relations(QAccessible::Label).isEmpty();
            // A box with no caption of its own is named for what stands in its place.
            EXPECT_TRUE(captioned || !box->accessibleName().isEmpty()) << box->objectName().toStdString();
        }
        window->hide();
    }
}

TEST_F(Accessible, HelpTabsAreReadAsPageTabsAndTheSelectedOneIsSelected) {
    frm_Help help(ui.game, &board);
    help.show();
    QApplication::processEvents();
    auto* first = help.findChild<QPushButton*>("SSTab1_0");
    auto* second = help.findChild<QPushButton*>("SSTab1_1");
    // Both pointers are used below, so the test must stop here if either tab is not found.
    ASSERT_TRUE(first && second);
    QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(second);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    // The ampersand marks the shortcut letter in a button's text and must not end up in the name
    // that is read out.
    EXPECT_FALSE(tab->text(QAccessible::Name).contains('&'));
    // The second tab is tested because it is not the selected one at the start, so the press has
    // something to change.
    EXPECT_FALSE(tab->state().selected);
    // The tab's press action turns the page, as a click does.
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(second->isChecked());
    EXPECT_TRUE(tab->state().selected);
    // Selecting one tab must take the selection from the other, or two pages would be announced as
    // current.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(first)->state().selected);
}

TEST_F(Accessible, TheSpeakerIsAButtonWhosePressSwitchesTheSound) {
    Tabla tabla(ui.game, ui.turn, ui.timers);
    tabla.show();
    QApplication::processEvents();
    // Looked up as a plain QWidget: what matters is how it is announced, not which class it has.
    auto* speaker = tabla.findChild<QWidget*>("Image6");
    ASSERT_NE(speaker, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(speaker);
    EXPECT_EQ(iface->role(), QAccessible::PushButton);
    EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
    // The role alone only says that it is a button; without an action interface a screen reader
    // could not press it.
    ASSERT_NE(iface->actionInterface(), nullptr);
    // Compared with the earlier value rather than with on or off, so the test does not depend on
    // how the sound starts out.
    const bool before = ui.state.soundOn;
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(ui.state.soundOn, before);
}

TEST_F(Accessible, ADecorativePictureIsPassedOver) {
    // A child of the board on the stack. It is destroyed before the fixture's board and takes
    // itself out of the board's children, so it is not deleted twice.
    QLabel picture(&board);
    markDecorative(&picture);
    // Showing the board shows the picture too. While hidden it would be invisible anyway, and the
    // check would pass without the mark.
    board.show();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&picture)->state().invisible);
}

} // namespace
} // namespace vk
