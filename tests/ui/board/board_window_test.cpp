/*
 * Drives the real board window, Tabla, and its name dialog with fake windows, prompts, sounds and
 * random numbers, then checks widgets, game state and timers. Each test gets a fresh window; most
 * then go through startGame, which takes the same steps as the menu and dialog. Input arrives in
 * three ways: calls to the handlers, events sent straight to a widget, and keys sent to whatever
 * holds the focus. Answers and dice must be queued on the fakes before the step that uses them.
 * Tests that change the drawing factor rebuild or resize the window and put the global factor back
 * at the end.
 */
#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/board/board_window.h"
#include "ui/board/name_dialog.h"
#include "ui/common/board_scaling.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/keyboard.h"
#include "ui/ui_game.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vk {
namespace {

using test::activate;
using test::pressFocused;



// Sends the text key by key to the widget that has the focus. The key code comes from the
// upper-case letter because Qt names its letter keys that way ('a' gives 0x41, Qt::Key_A), while
// the event's text keeps the case as written. The loop walks UTF-16 units, so a character outside
// the basic plane would arrive as two halves.
void typeFocused(const QString& text) {
    for (const QChar c : text)
        pressFocused(c.toUpper().unicode(), QString(c));
}

// Names the focused widget for failure messages. It has to cope with no focus at all, which is a
// legal state while the roll button is disabled.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString("(nothing)");
}

// Fixture for the tests of the window. Players are numbered from 1 in the state arrays but from 0
// in the dialog's boxes and in the names given to startGame, so Text1_1 fills playerName[2].
class BoardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        tabla = std::make_unique<Tabla>(ui.game, ui.turn, ui.timers);
    }

    // Looks a widget up by object name and type. A miss is recorded as a failure but does not stop
    // the test, and null is returned, so a caller that dereferences the result at once would crash
    // on a wrong name.
    template <typename T>
    T* child(const char* name) {
        T* found = tabla->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) { return child<QAction>(name); }
    QToolButton* roll() { return child<QToolButton>("Command1"); }

    // The set-up a player makes with the menu and the name dialog.
    void startGame(const std::array<QString, 4>& names, int players) {
        tabla->playerMenuOpened();
        tabla->choosePlayers(players);
        PlayName* dialog = tabla->nameDialog();
        // ASSERT leaves only this helper, not the calling test, which goes on without a game.
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 4; ++i) {
            auto* box = dialog->findChild<QLineEdit*>(QString("Text1_%1").arg(i));
            // Boxes beyond the chosen number of players are disabled and stay untouched: with 3
            // players a fourth name in the array is ignored.
            if (box->isEnabled())
                box->setText(names[i]);
        }
        dialog->okClicked();
    }

    // Delivers a press and its release directly to the target, whatever has the focus, so it shows
    // how a widget handles a key but not where a real key would go. With autoRepeat both events
    // are marked as repeats, as when a key is held down.
    void press(QWidget* target, int key, bool autoRepeat = false) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &up);
    }

    test::UiGame ui;
    test::TempDir& work = ui.work;
    GameState& state = ui.state;
    BoardModel& board = ui.board;
    test::FakeWindows& windows = ui.windows;
    test::FakePrompter& prompter = ui.prompter;
    test::FakeSounds& sounds = ui.sounds;
    test::ScriptedRandom& random = ui.random;
    // Declared last, so destroyed first, while the game, turn and timers it was built with still
    // exist.
    std::unique_ptr<Tabla> tabla;
};

TEST_F(BoardWindow, OpensWithTheStartValuesOfARun) {
    EXPECT_EQ(tabla->windowTitle(), "VARKONDA");
    EXPECT_FALSE(tabla->windowFlags() & Qt::WindowCloseButtonHint);
    // The designed board in pixels at factor 1: 11580 by 11700 twips at 15 twips to the pixel.
    EXPECT_EQ(tabla->centralWidget()->size(), QSize(772, 780));
    // Never smaller than designed; larger (maximised, full screen) it may be.
    EXPECT_EQ(tabla->minimumSize(), tabla->size());
    EXPECT_GT(tabla->maximumWidth(), tabla->width());

    EXPECT_EQ(state.soundOn, true);
    EXPECT_EQ(state.typedDice, false);
    EXPECT_EQ(state.currentPlayer, 0);
    EXPECT_EQ(state.playerCount, 0);
    // Slot 0 is left out because players count from 1; currentPlayer 0 means nobody.
    for (int n = 1; n <= MaxPlayers; ++n)
        EXPECT_EQ(state.playerCash[n], 15000);

    for (const char* name : {"cmd_zalog", "cmd_advet"})
        EXPECT_FALSE(child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_FALSE(roll()->isEnabled());
    // Built the first time it is shown.
    const auto* speedFrame = tabla->findChild<QGroupBox*>("Frame1");
    EXPECT_TRUE(!speedFrame || speedFrame->isHidden());
    // The blink is enabled from the start even though no token is shown yet; this asks for the
    // timer's logical state, not whether it is running.
    EXPECT_TRUE(tabla->timers().enabled(TimerId::Blink));
    EXPECT_FALSE(tabla->timers().enabled(TimerId::Dice));
    EXPECT_FALSE(tabla->timers().enabled(TimerId::Step));

    // A missing property table is replaced by the built-in one.
    EXPECT_EQ(std::filesystem::file_size(work.file("SaveTab.dat")), 39u * 65u);
}

TEST_F(BoardWindow, MenusCarryTheirCaptionsAndShortcuts) {
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"mnu_UjParti", "Új já&ték", QKeySequence(Qt::Key_F2)},
        {"mnu_ment", "&Mentés", QKeySequence(Qt::Key_F3)},
        {"mnu_betolt", "&Betöltés", QKeySequence(Qt::Key_F4)},
        {"mnu_end", "&Kilép", QKeySequence()},
        {"mnu_set_sebesseg", "&Sebesség", QKeySequence()},
        {"mnu_Hangok", "&Hangok ki-be", QKeySequence(Qt::Key_F5)},
        {"mnu_KeziDobas", "&Kézi dobás ki-be", QKeySequence()},
        {"mnu_2jatekos", "&2 játékos", QKeySequence()},
        {"mnu_3jatekos", "&3 játékos", QKeySequence()},
        {"mnu_4jatekos", "&4 játékos", QKeySequence()},
        {"mnu_HelpLeiras", "&Leírás", QKeySequence(Qt::Key_F1)},
    };
    // The captions are compared with their ampersands, so a moved mnemonic fails as well as a
    // changed word. An empty QKeySequence requires that the item has no shortcut.
    for (const Item& item : items) {
        QAction* a = action(item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(item.caption)) << item.name;
        EXPECT_EQ(a->shortcut(), item.shortcut) << item.name;
    }
    EXPECT_TRUE(action("mnu_Hangok")->isChecked());
    EXPECT_FALSE(action("mnu_KeziDobas")->isChecked());

    QStringList titles;
    // Only visible menus are collected, so the list fixes their order and also proves that no
    // further menu shows up in the bar.
    for (QAction* a : tabla->menuBar()->actions())
        if (a->isVisible())
            titles << a->text();
    EXPECT_EQ(titles, QStringList({"&Fájl", "&Beállítások", "&Játékosok", "&Help"}));
    EXPECT_FALSE(child<QMenu>("mnu_adatbazis")->menuAction()->isVisible());
}

TEST_F(BoardWindow, TheHiddenEditorMenuIsReachedByItsKey) {
    QAction* editor = action("openDatabaseEditor");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    EXPECT_TRUE(child<QMenu>("mnu_adatbazis")->actions().contains(editor));
    // Held by the window itself, the key works while its menu stays hidden.
    EXPECT_TRUE(tabla->actions().contains(editor));
    editor->trigger();
    // Comparing the whole call list proves that the editor opened once and that nothing else
    // opened with it.
    EXPECT_EQ(windows.calls, std::vector<std::string>{"databaseEditor"});
}

TEST_F(BoardWindow, NameDialogWarnsAboutMissingNamesThenStartsTheGame) {
    // The third of three names is empty, so OK must warn and keep the dialog open. "Dani" never
    // reaches the dialog because the fourth box is disabled, which is why playerName[4] is still
    // empty at the end.
    startGame({"Anna", "  Béla ", "", "Dani"}, 3);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, "Hiányos Név megadás");
    EXPECT_EQ(prompter.messages[0].text, "Nincs beírva mind a 3 név");
    EXPECT_EQ(prompter.messages[0].icon, Icon::Exclamation);
    PlayName* dialog = tabla->nameDialog();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->findChild<QLineEdit*>("Text1_3")->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel*>("Label3")->text(), " 3");
    EXPECT_FALSE(roll()->isEnabled());

    dialog->findChild<QLineEdit*>("Text1_2")->setText("Cili");
    dialog->okClicked();
    EXPECT_FALSE(dialog->isVisible());
    // The state keeps the name exactly as typed, blanks included, while the wealth line shows it
    // trimmed.
    EXPECT_EQ(state.playerName[2], "  Béla ");
    EXPECT_EQ(state.playerName[4], "");
    EXPECT_EQ(board.wealthLine(2).name, "Béla");
    EXPECT_EQ(board.nameCaption(), "Anna");
    EXPECT_TRUE(roll()->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmd_zalog")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("cmd_advet")->isEnabled());
    // Once the game has started the number of players can no longer be chosen, since opening that
    // menu would reset the players.
    EXPECT_FALSE(child<QMenu>("mnu_player_num")->menuAction()->isEnabled());
}

TEST_F(BoardWindow, OpeningThePlayerMenuResetsThePlayersEvenWithoutAChoice) {
    startGame({"Anna", "Béla", "", ""}, 2);
    ASSERT_EQ(state.playerCount, 2);
    // Emitting the signal stands for opening the menu without popping it up. The reset hangs on
    // the opening itself, so a player who closes the menu again without choosing has still lost
    // the players.
    Q_EMIT child<QMenu>("mnu_player_num")->aboutToShow();
    EXPECT_EQ(state.playerCount, 0);
    EXPECT_FALSE(board.tokenShown(1));
    EXPECT_FALSE(board.wealthLine(1).shown);
    EXPECT_FALSE(roll()->isEnabled());
}

// With no token on the board the blink has nothing to blink, and its timer
// must not wake the program; it runs again as soon as a token is shown, and
// the game sees it as enabled all along.
TEST_F(BoardWindow, BlinkTimerSleepsWhileNoTokenIsShown) {
    // Two different questions are asked here: enabled() is what the game sees, isActive() is
    // whether the Qt timer really runs. The timer runs only while it is enabled and a token is
    // shown.
    QTimer& blink = ui.timers.timer(TimerId::Blink);
    EXPECT_TRUE(ui.timers.enabled(TimerId::Blink));
    EXPECT_FALSE(blink.isActive());

    startGame({"Anna", "Béla", "", ""}, 2);
    EXPECT_TRUE(blink.isActive());

    Q_EMIT child<QMenu>("mnu_player_num")->aboutToShow(); // every token hidden again
    EXPECT_FALSE(blink.isActive());
    EXPECT_TRUE(ui.timers.enabled(TimerId::Blink));

    // A roll request stops the blink; showing tokens does not start it again.
    ui.timers.setEnabled(TimerId::Blink, false);
    tabla->choosePlayers(2);
    EXPECT_FALSE(blink.isActive());
    // Enabling it again starts the timer at once, because tokens are already shown by then.
    ui.timers.setEnabled(TimerId::Blink, true);
    EXPECT_TRUE(blink.isActive());
}

// Runs the test below once for each key given at the instantiation.
class RollKeys : public BoardWindow, public ::testing::WithParamInterface<int> {};

TEST_P(RollKeys, RollOncePerPressAndOnlyWhileDobasIsEnabled) {
    const int key = GetParam();
    startGame({"Anna", "Béla", "", ""}, 2);
    ASSERT_TRUE(roll()->isEnabled());
    int buttonClicks = 0;
    // Counts the button's own clicks. A focused button would normally click itself on Space, and
    // together with the window's key handling one press would then ask for two rolls.
    QObject::connect(roll(), &QToolButton::clicked, [&] { ++buttonClicks; });

    // A held key repeats: the repeats start nothing.
    press(roll(), key, true);
    EXPECT_FALSE(tabla->timers().enabled(TimerId::Dice));

    press(roll(), key);
    EXPECT_EQ(buttonClicks, 0) << "the focused button must not press itself as well";
    EXPECT_TRUE(tabla->timers().enabled(TimerId::Dice));
    EXPECT_FALSE(tabla->timers().enabled(TimerId::Blink));

    // From the first dice tick on the button is disabled and keys do nothing.
    random.queueRoll(2, 3);
    // The tick is called by hand, so the test does not wait for the dice timer and exactly one
    // tick has passed.
    tabla->turnCycle().diceTick();
    ASSERT_FALSE(roll()->isEnabled());
    // Sent to the central widget because the roll button is disabled now. The tick count staying
    // at 1 shows that the key neither advanced the roll nor began a new one.
    press(tabla->centralWidget(), key);
    EXPECT_EQ(tabla->turnCycle().rollTicks(), 1);
}

// Return is the main key and Enter the one on the numeric keypad; Qt reports them with different
// codes, so both are tried.
INSTANTIATE_TEST_SUITE_P(SpaceAndEnter, RollKeys,
                         ::testing::Values(int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)));

// No startGame here: the roll button is still disabled, and a key must leave both the dice and the
// blink as they were.
TEST_F(BoardWindow, KeysBeforeAGameIsSetUpStartNothing) {
    press(tabla->centralWidget(), Qt::Key_Space);
    EXPECT_FALSE(tabla->timers().enabled(TimerId::Dice));
    EXPECT_TRUE(tabla->timers().enabled(TimerId::Blink));
}

// Switches the sound by three routes in turn, from on to off, on and off again. The state and the
// menu mark must agree after each, since a route that changed only one would leave them opposite
// from then on.
TEST_F(BoardWindow, SoundSwitchKeepsMenuMarkAndSpeakerPictureTogether) {
    QAction* menu = action("mnu_Hangok");
    QWidget* speaker = child<QWidget>("Image6");
    EXPECT_FALSE(speaker->toolTip().isEmpty());

    menu->trigger();
    EXPECT_EQ(state.soundOn, false);
    EXPECT_FALSE(menu->isChecked());

    // Only a press is sent, without a release, so the press alone has to do the switching.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), speaker->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(speaker, &click);
    EXPECT_EQ(state.soundOn, true);
    EXPECT_TRUE(menu->isChecked());

    tabla->switchSoundClicked(); // F5 reaches the same handler through the menu item
    EXPECT_EQ(state.soundOn, false);
    EXPECT_FALSE(menu->isChecked());
}

TEST_F(BoardWindow, SpeedFrameShowsTheSliderValuesAndHides) {
    action("mnu_set_sebesseg")->trigger();
    auto* frame = child<QGroupBox>("Frame1");
    EXPECT_FALSE(frame->isHidden());
    EXPECT_EQ(child<QLabel>("lb_seb1_0")->text(), "10");
    EXPECT_EQ(child<QLabel>("lb_seb1_1")->text(), "200");

    // The label with index 1 belongs to Slider2: moving the slider must change both the step speed
    // the board uses and the number shown, from 200 to 1000.
    child<QSlider>("Slider2")->setValue(1000);
    EXPECT_EQ(board.stepSpeed(), 1000);
    EXPECT_EQ(child<QLabel>("lb_seb1_1")->text(), "1000");

    child<QPushButton>("Command2")->click();
    EXPECT_TRUE(frame->isHidden());
}

TEST_F(BoardWindow, ExitQuestionNoKeepsTheGameYesCloses) {
    // Shown first, because otherwise isVisible() would be false before anyone answered and the
    // refusal could not be told from a close.
    tabla->show();
    // The answer has to be queued before close(), which asks the question while it runs. No must
    // refuse the close; the menu item below takes the same question to Yes.
    prompter.answers = {Answer::No};
    tabla->close();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, " Kilépés ");
    EXPECT_EQ(prompter.messages[0].text, "Biztos hogy Befejezed?\r\n\r\n");
    EXPECT_EQ(prompter.messages[0].icon, Icon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(tabla->isVisible());

    prompter.answers = {Answer::Yes};
    action("mnu_end")->trigger();
    EXPECT_FALSE(tabla->isVisible());
}

TEST_F(BoardWindow, MortgageButtonRefreshesTheMoneyAndGivesTheRollTheFocus) {
    tabla->show();
    QApplication::setActiveWindow(tabla.get());
    startGame({"Anna", "Béla", "", ""}, 2);
    // Activated again after the name dialog has been open, since QApplication::focusWidget()
    // reports a widget only in the active window.
    QApplication::setActiveWindow(tabla.get());
    state.currentPlayer = 1;
    // Plays the part of the mortgage window by adding money while it is "open". The window must
    // read the cash again afterwards: 15000 + 1500 gives 16 500 in both the cash caption and the
    // wealth line.
    windows.onMortgage = [&] { state.playerCash[1] += 1500; };
    // The focus starts on the clicked button, so finding it on the roll button at the end proves
    // that it was moved.
    child<QPushButton>("cmd_zalog")->setFocus();
    child<QPushButton>("cmd_zalog")->click();
    EXPECT_EQ(windows.count("mortgage"), 1);
    EXPECT_EQ(board.cashCaption(), " 16 500,-Ft");
    EXPECT_EQ(board.wealthLine(1).money, " 16 500,-Ft");
    EXPECT_EQ(QApplication::focusWidget(), roll());
}

// Between games there is nobody whose property could be mortgaged or sold:
// the two windows would open for a player of 15 000 Ft who is not there.
TEST_F(BoardWindow, MortgageAndTradeAreOffWhileNoGameRuns) {
    tabla->show();
    QPushButton* mortgage = child<QPushButton>("cmd_zalog");
    QPushButton* trade = child<QPushButton>("cmd_advet");
    // click() does nothing on a disabled button, so an empty call list afterwards confirms the
    // disabled state by its effect.
    const auto pressBoth = [&] {
        mortgage->click();
        trade->click();
    };

    startGame({"Anna", "Béla", "", ""}, 2);
    ASSERT_TRUE(mortgage->isEnabled());
    ASSERT_TRUE(trade->isEnabled());
    prompter.answers = {Answer::Yes};
    action("mnu_UjParti")->trigger(); // F2, "Igen"
    EXPECT_FALSE(mortgage->isEnabled()) << "after a new game is asked for";
    EXPECT_FALSE(trade->isEnabled());
    pressBoth();
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_EQ(board.cashCaption(), "") << "no money line for nobody";

    startGame({"Anna", "Béla", "", ""}, 2);
    EXPECT_TRUE(mortgage->isEnabled());
    state.playerCash[1] = -100;
    // Queued for the question the roll leads to when the player is in debt.
    prompter.answers = {Answer::Yes};
    roll()->click(); // in debt with nothing to sell: bankrupt, and Béla wins
    ASSERT_EQ(windows.count("gameEnd"), 1);
    EXPECT_FALSE(mortgage->isEnabled()) << "after the game has ended";
    EXPECT_FALSE(trade->isEnabled());
    // The end of the game has itself been recorded as a call, so the list is emptied before the
    // buttons are tried.
    windows.calls.clear();
    pressBoth();
    EXPECT_TRUE(windows.calls.empty());
}

// Space and Enter go to the widget that really has the focus: they roll while
// "DOBÁS" is enabled and do nothing else while it is not.
class RollKeysAtTheFocus : public BoardWindow, public ::testing::WithParamInterface<int> {};

TEST_P(RollKeysAtTheFocus, NeverPressAnotherButtonAndTheFocusStaysOffTheOthers) {
    const int key = GetParam();
    activate(tabla.get());
    startGame({"Anna", "Béla", "", ""}, 2);
    // Activated a second time because the name dialog was open in between; pressFocused needs the
    // board to hold the keyboard.
    activate(tabla.get());
    ASSERT_EQ(QApplication::focusWidget(), roll());

    // All queued rolls are the same 1 and 2, so the throw comes to 3 no matter which tick is the
    // last.
    for (int i = 0; i < 15; ++i)
        random.queueRoll(1, 2);
    pressFocused(key);
    ASSERT_TRUE(tabla->timers().enabled(TimerId::Dice));
    tabla->turnCycle().diceTick();
    ASSERT_FALSE(roll()->isEnabled());
    // Disabling the focused button makes Qt look for another place for the focus. Were that the
    // mortgage button, the next Space would press it. The cast gives null for no focus as well as
    // for a widget that is not a button, and both are accepted.
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        << "the focus went to " << focusName().toStdString();
    pressFocused(key);
    EXPECT_EQ(windows.count("mortgage"), 0) << "a key during the roll pressed \"Zálog\"";
    EXPECT_EQ(tabla->turnCycle().rollTicks(), 1);

    // Plays the rest of the turn without waiting for timers, after which the roll is open to
    // player 2 and has the focus back.
    ASSERT_TRUE(tabla->turnCycle().playOut());
    ASSERT_TRUE(roll()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), roll()) << "the focus is on " << focusName().toStdString();

    // Player 2 cannot pay his debt and gives up: the game is over.
    state.playerCash[2] = -1;
    prompter.answers = {Answer::Yes};
    pressFocused(key);
    ASSERT_EQ(windows.count("gameEnd"), 1);
    ASSERT_FALSE(roll()->isEnabled());
    // The count is taken when the game has ended, so the comparison below concerns only the two
    // keys that follow.
    const int mortgages = windows.count("mortgage");
    pressFocused(key);
    pressFocused(key);
    EXPECT_EQ(windows.count("mortgage"), mortgages) << "a key after the end pressed \"Zálog\"";
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        << "the focus went to " << focusName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(SpaceAndEnter, RollKeysAtTheFocus,
                         ::testing::Values(int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)));

TEST_F(BoardWindow, NameDialogOpensAfreshForTheNextGame) {
    activate(tabla.get());
    startGame({"Anna", "Béla", "", ""}, 2);
    prompter.answers = {Answer::Yes};
    // The queued Yes confirms the new game; then the menu is opened and a number chosen, as for a
    // first game.
    tabla->newGameClicked();
    tabla->playerMenuOpened();
    tabla->choosePlayers(2);
    PlayName* dialog = tabla->nameDialog();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    // All four boxes are checked, including the two disabled ones, so no name of the last game can
    // come back with a larger number of players.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dialog->findChild<QLineEdit*>(QString("Text1_%1").arg(i))->text().isEmpty()) << i;
    EXPECT_EQ(focusName(), "Text1_0");

    typeFocused("Cili");
    // Tab moves on to the second box and Return confirms the dialog, so the whole set-up works
    // from the keyboard.
    pressFocused(Qt::Key_Tab);
    typeFocused("Dani");
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_EQ(state.playerName[1], "Cili");
    EXPECT_EQ(state.playerName[2], "Dani");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(BoardWindow, AfterTheMissingNameWarningTypingGoesOnInTheFirstMissingBox) {
    activate(tabla.get());
    tabla->playerMenuOpened();
    tabla->choosePlayers(3);
    PlayName* dialog = tabla->nameDialog();
    ASSERT_NE(dialog, nullptr);
    activate(dialog);
    typeFocused("Anna");
    pressFocused(Qt::Key_Tab);
    // Two blanks count as a missing name, which makes the second box, Text1_1, the first one
    // missing although it is not empty.
    typeFocused("  ");
    pressFocused(Qt::Key_Tab);
    typeFocused("Cili");
    // The warning's box takes the keyboard and, closed, leaves it to the
    // board it belongs to.
    prompter.onMessage = [this](const test::ShownMessage&) { activate(tabla.get()); };
    pressFocused(Qt::Key_Return, "\r");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Nincs beírva mind a 3 név");
    // Activation can arrive through the event loop some time later, so events are processed until
    // the dialog is active or two seconds have passed.
    const QDeadlineTimer deadline(2000);
    while (!dialog->isActiveWindow() && !deadline.hasExpired())
        QApplication::processEvents();
    EXPECT_TRUE(dialog->isActiveWindow());
    EXPECT_EQ(focusName(), "Text1_1");

    prompter.onMessage = {};
    // The result is compared with "Béla" exactly, so typing must have replaced the two blanks
    // rather than gone on after them.
    typeFocused("Béla");
    pressFocused(Qt::Key_Return, "\r");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(state.playerName[2], "Béla") << "the blanks alone were no name";
}

TEST_F(BoardWindow, NameBoxesKeepOnlyWhatASavedGameCanKeepAndSayWhyWithoutAMessage) {
    tabla->playerMenuOpened();
    tabla->choosePlayers(2);
    PlayName* dialog = tabla->nameDialog();
    auto* first = dialog->findChild<QLineEdit*>("Text1_0");
    auto* second = dialog->findChild<QLineEdit*>("Text1_1");
    EXPECT_TRUE(first->toolTip().isEmpty());

    // Typed: the character the code page lacks never appears.
    for (const QString& c : {QString("Á"), QString("n"), QString::fromUtf8("ж"), QString("n"),
                             QString::fromUtf8("😀"), QString("a")}) {
        // Key code 0 leaves only the text to act on. The six events carry Á, n, ж, n, an emoji and
        // a; the third and fifth are refused, which leaves "Ánna". The emoji comes as one text of
        // two UTF-16 units, and neither half may remain.
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(first, &down);
    }
    EXPECT_EQ(first->text(), "Ánna");
    EXPECT_FALSE(first->toolTip().isEmpty()) << "the box says why";

    // Pasted: the rest of the text stays, with the cursor after it.
    second->insert(QString::fromUtf8("Žofia ☺ Ő"));
    EXPECT_EQ(second->text(), QString::fromUtf8("Žofia  Ő"));
    EXPECT_EQ(second->cursorPosition(), second->text().size());

    EXPECT_TRUE(prompter.messages.empty());
    dialog->okClicked();
    EXPECT_EQ(state.playerName[1], "Ánna");
    EXPECT_EQ(state.playerName[2], "Žofia  Ő");
}

// Compares pictures of the board with and without a long name. A label that wrapped would paint
// its second line into the strip below the first one, so that strip must not change, while the
// label as a whole must.
TEST_F(BoardWindow, OneLineLabelsCutALongNameInsteadOfWrappingIt) {
    QWidget* view = child<QWidget>("BoardView");
    const std::string longName = "Árvíztűrő Tükörfúrógép Kft. Bt";
    struct Line {
        const char* name;
        QRect place;
        QFont font;
        std::function<void(const std::string&)> write;
    };
    const Line lines[] = {
        {"lb_vagyon1(0)", twRect(3750, 1215, 1905, 240), sansFont(8.25),
         [&](const std::string& name) { state.playerName[1] = name; }},
        {"lb_PlayNeve", twRect(1560, 9090, 4170, 330), sansFont(12, true),
         [&](const std::string& name) { state.playerName[2] = name; }},
    };
    // One wealth line, player 1's; the current player is player 2.
    state.playerCount = 1;
    state.currentPlayer = 2;
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        line.write("");
        const QImage without = view->grab().toImage();
        line.write(longName);
        const QImage with = view->grab().toImage();
        // The first line shows the name; below it the place stays as it was.
        const QRect below = line.place.adjusted(0, QFontMetrics(line.font).height(), 0, 0);
        ASSERT_FALSE(below.isEmpty());
        EXPECT_NE(with.copy(line.place), without.copy(line.place));
        EXPECT_EQ(with.copy(below), without.copy(below));
    }
}

// Restores the drawing factor a test changes.
struct ScaleGuard {
    ~ScaleGuard() { setUiScale(1.0); }
};

TEST_F(BoardWindow, TheBoardAndItsNameDialogStayOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // A board larger than the screen, as a desktop scale makes it.
    ScaleGuard guard;
    // The window from SetUp was built at factor 1.0, so it is dropped before the factor changes
    // and a new one is built at the new factor.
    tabla.reset();
    // Makes the board too tall for whatever screen the test runs on: with 600 pixels available the
    // factor is 1.5 and the board alone is 780 * 1.5 = 1170 high.
    setUiScale(1.5 * std::max(1.0, qreal(area.height()) / 798));
    tabla = std::make_unique<Tabla>(ui.game, ui.turn, ui.timers);
    ASSERT_GT(tabla->height(), area.height());
    tabla->show();
    EXPECT_TRUE(area.contains(tabla->frameGeometry().topLeft())) << "title bar and menus off the screen";

    // Moved towards the lower right corner, the board still opens its dialog
    // where it can be seen whole.
    tabla->move(area.right() - 200, area.bottom() - 100);
    tabla->playerMenuOpened();
    tabla->choosePlayers(2);
    EXPECT_TRUE(area.contains(tabla->nameDialog()->frameGeometry()));
}

TEST_F(BoardWindow, AScreenTooSmallDrawsTheBoardSmallerWithEveryPlaceInTwips) {
    EXPECT_EQ(Tabla::scaleFor(QSize(1920, 1050)), 1.0);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const qreal scale = Tabla::scaleFor(area.size());
    // The test needs a primary screen too small for the designed board; on a larger one it fails
    // here instead of passing without having tested the smaller drawing.
    ASSERT_LT(scale, 1.0);

    ScaleGuard guard;
    tabla.reset();
    setUiScale(scale);
    tabla = std::make_unique<Tabla>(ui.game, ui.turn, ui.timers);
    tabla->show();
    EXPECT_TRUE(area.contains(tabla->frameGeometry()));
    // Places are stated in twips and converted at the current factor, so the same numbers hold at
    // each scale; the check below against 772 makes sure the factor really shrank the board.
    EXPECT_EQ(child<QWidget>("BoardView")->size(), twSize(11580, 11700));
    EXPECT_LT(child<QWidget>("BoardView")->width(), 772);
    EXPECT_EQ(roll()->geometry(), twRect(9150, 9120, 885, 1095));

    tabla->playerMenuOpened();
    tabla->choosePlayers(3);
    PlayName* dialog = tabla->nameDialog();
    EXPECT_EQ(dialog->size(), twSize(7065, 1920));
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Text1_2")->geometry(), twRect(1035, 1170, 2445, 285));
    EXPECT_TRUE(area.contains(dialog->frameGeometry()));
}

// A larger window draws the board at the largest factor its area holds,
// centred; the controls on the board and a window placed beside it keep
// their places in twips at every factor, and the designed size brings the
// designed board back.
TEST_F(BoardWindow, ALargerWindowDrawsTheBoardLargerAndACardKeepsItsPlaceBesideIt) {
    ScaleGuard guard;
    tabla->move(0, 0);
    tabla->show();
    const QSize designed = tabla->size();
    const int menu = tabla->menuBar()->height();
    auto* view = child<QWidget>("BoardView");
    struct Case {
        const char* what;
        QSize window;
        qreal factor;
        QPoint boardAt; // inside the window's area below the menu
    };
    // The board is 772 by 780 at factor 1. At 1.5 it is 1158 by 1170, so a width of 1258 leaves
    // 100, 50 on each side; at 2 it is 1544 by 1560, so a height of 1660 leaves 50 above and
    // below. The menu's height is added because the board lies under it. The designed size comes
    // last to prove the way back.
    const Case cases[] = {
        {"one and a half, room at the sides", QSize(1258, 1170 + menu), 1.5, QPoint(50, 0)},
        {"twice, room below", QSize(1544, 1660 + menu), 2.0, QPoint(0, 50)},
        {"as designed", designed, 1.0, QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tabla->resize(c.window);
        QApplication::processEvents();
        EXPECT_EQ(uiScale(), c.factor);
        EXPECT_EQ(view->size(), twSize(11580, 11700));
        EXPECT_EQ(view->pos(), c.boardAt);
        EXPECT_EQ(roll()->geometry(), twRect(9150, 9120, 885, 1095));
        EXPECT_EQ(roll()->font().pointSizeF(), sansFont(8.25, true).pointSizeF());

        // A card placed beside the board, as every dialog is.
        QWidget card;
        card.resize(40, 30);
        placeRelative(&card, tabla.get(), 1410, 2000);
        // The width of the window's border and title bar. At the designed size the expected place
        // comes to the frame's outer corner plus the given offset; at other sizes it is the same
        // relation to the board, scaled and moved along with it.
        const QPoint frame = tabla->geometry().topLeft() - tabla->frameGeometry().topLeft();
        const QPoint cardFromBoard = card.pos() - view->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(cardFromBoard, QPoint(px(1410), px(2000) - menu) - frame);
    }
}

TEST_F(BoardWindow, F11PutsTheBoardFullScreenAndBack) {
    tabla->show();
    QAction* fullScreen = action("fullScreen");
    ASSERT_NE(fullScreen, nullptr);
    EXPECT_EQ(fullScreen->shortcut(), QKeySequence(Qt::Key_F11));
    // The same action goes both ways, so it is triggered twice.
    fullScreen->trigger();
    EXPECT_TRUE(tabla->isFullScreen());
    fullScreen->trigger();
    EXPECT_FALSE(tabla->isFullScreen());
}

} // namespace
} // namespace vk
