/*
 * Plays the save and load dialogs by clicks and keys, then checks the choice they leave, the files
 * in a temporary folder and the messages the fake prompter recorded. A dialog shows the slots that
 * dialogSlots returned when it was built, so saves and loadedSlot have to be set up before that.
 * Accepting leaves a choice, which saveChosenGame or loadChosenGame then carries out. The two
 * board tests run the same path through saveFromDialog and loadFromDialog, where a timer has to
 * work the open dialog. The last test covers the lock on the working folder.
 */
#include "ui/saves/load_dialog.h"
#include "ui/saves/save_dialog.h"

#include "game/board_model.h"
#include "engine/new_game.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "saves/saved_games.h"
#include "support/fakes.h"
#include "text/text.h"
#include "ui/app/game_windows.h"
#include "ui/common/folder_lock.h"
#include "ui/common/layout.h"
#include "ui/keyboard.h"
#include "ui/ui_game.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace vk {
namespace {

using test::activate;

namespace fs = std::filesystem;

// Reads in binary mode so that no line ending is translated and two results can be compared byte
// for byte. A file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::control;

// Slots count from 0 here and in the control names, while the texts shown to the player count from
// 1. The temporary byte array behind constData lives until the whole expression ends, so the name
// stays valid during the search.
QPushButton* slotButton(QWidget* w, int k) {
    return control<QPushButton>(w, QString("Option1_%1").arg(k).toLatin1().constData());
}
QPushButton* button(QWidget* w, const char* name) { return control<QPushButton>(w, name); }
// Works on the save dialog alone: the load dialog uses the same names for QLabels, so a search for
// a QLineEdit there finds nothing and fails the test.
QLineEdit* nameBox(QWidget* w, int k) {
    return control<QLineEdit>(w, QString("Text1_%1").arg(k).toLatin1().constData());
}

// Sends a left press straight to the label, with no release after it. sendEvent returns after the
// event has been handled, so the result can be checked on the next line.
void clickLabel(QLabel* label) {
    const QPoint inside(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, inside, label->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
}


// Asks the application, not a dialog, so it needs an active window; the tests call activate first.
// The placeholder keeps a failed comparison readable when nothing has the focus.
QString focused() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString("<none>");
}

// Runs `action` on the modal window as soon as it is open.
class ModalDriver {
public:
    // Has to be constructed before the call that opens the dialog, because that call does not
    // return until the dialog closes. The timer fires inside the dialog's own event loop and works
    // it from there.
    explicit ModalDriver(std::function<void(QDialog*)> action) : m_action(std::move(action)) {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!open)
                return;
            // Stopped before the action runs: if the action entered an event loop, another tick
            // would run it a second time.
            m_poll.stop();
            ran = true;
            m_action(open);
        });
        m_poll.start(5);
    }
    // Stays false when no modal dialog came up, which is how a test tells that none was opened.
    bool ran = false;

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_poll;
    // Starts counting when the driver is constructed and rejects a dialog that the action failed
    // to close.
    test::ModalRescue m_rescue;
};

class SaveDialogs : public ::testing::Test {
protected:
    // Gives the work folder a property table and seats three players. A failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(writeTable(file("SaveTab.dat"), defaultTable()));
        ui.seat(3);
    }
    std::string file(const std::string& name) const { return ui.work.file(name); }
    // Reads the index again for each save, so a later save keeps the slots filled before it. The
    // fixed time lets a test compare the time shown. A failed assertion leaves this helper only,
    // and the calling test goes on.
    void saveAs(int slot, const std::string& name) {
        ASSERT_EQ(saveIntoSlot(ui.game, slot, name, readSaveIndex(ui.game).record, "2000.05.05 - 10:05:20"),
                  SaveProblem::None);
    }

    // Declared before the two references below, since members are initialised in order and both
    // refer into it.
    test::UiGame ui;
    GameState& state = ui.state;
    test::FakePrompter& prompter = ui.prompter;
};

// A used slot is locked against overwriting unless the running game was loaded from it.
TEST_F(SaveDialogs, TheSaveDialogLetsOnlyEmptySlotsAndTheLoadedGamesSlotBeChosen) {
    saveAs(0, "  Első  ");
    saveAs(2, "Harmadik");

    frm_FileMent fresh(ui.game, dialogSlots(ui.game), nullptr);
    EXPECT_EQ(fresh.windowTitle(), "Játék mentése");
    EXPECT_EQ(fresh.size(), twSize(5475, 2625));
    // The name was saved with blanks on both sides, and the dialog shows it without them.
    EXPECT_EQ(nameBox(&fresh, 0)->text(), "Első");
    for (int k = 0; k < SlotCount; ++k) {
        const bool used = k == 0 || k == 2;
        EXPECT_EQ(slotButton(&fresh, k)->isEnabled(), !used) << k;
        EXPECT_EQ(nameBox(&fresh, k)->isEnabled(), !used) << k;
        EXPECT_FALSE(slotButton(&fresh, k)->isChecked()) << k;
    }
    // No slot is chosen yet, so there is nothing to save into; deleting asks for its own slot
    // number and needs no choice.
    EXPECT_FALSE(button(&fresh, "cmd_ment")->isEnabled());
    EXPECT_TRUE(button(&fresh, "cmd_Delete")->isEnabled());

    // loadedSlot counts from 1 and 0 stands for none, so 3 means the slot with index 2. That slot
    // opens already chosen, which also enables the save button.
    state.loadedSlot = 3;
    frm_FileMent loaded(ui.game, dialogSlots(ui.game), nullptr);
    EXPECT_TRUE(slotButton(&loaded, 2)->isEnabled());
    EXPECT_TRUE(slotButton(&loaded, 2)->isChecked());
    EXPECT_EQ(nameBox(&loaded, 2)->text(), "Harmadik");
    EXPECT_TRUE(button(&loaded, "cmd_ment")->isEnabled());
    EXPECT_FALSE(slotButton(&loaded, 0)->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SaveDialogs, ASlotWithoutANameAsksForOneAndThenSavesTheNameAsTyped) {
    frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
    QLineEdit* box = nameBox(&dialog, 1);

    // The box is still empty, so the click brings a message and moves the focus to the box, and
    // saving stays disabled.
    slotButton(&dialog, 1)->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].title, "Hiba");
    EXPECT_EQ(prompter.messages[0].text, "Nincs beírva mentés neve...");
    EXPECT_EQ(prompter.messages[0].icon, Icon::None);
    EXPECT_EQ(dialog.focusWidget(), box);
    EXPECT_FALSE(button(&dialog, "cmd_ment")->isEnabled());

    // The leading blanks have to survive into the index. trimmedRight below takes off the blanks
    // at the end of the name and leaves these.
    box->setText("  Második játék");
    slotButton(&dialog, 1)->click();
    ASSERT_TRUE(button(&dialog, "cmd_ment")->isEnabled());
    button(&dialog, "cmd_ment")->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->slot, 1);
    // The dialog hands over its choice and this call does the saving. Index 1 goes to
    // SavePlay1.dat.
    EXPECT_EQ(saveChosenGame(ui.game, dialog.choice()), SaveProblem::None);
    EXPECT_EQ(trimmedRight(readSaveIndex(ui.game).record.slots[1].name), "  Második játék");
    EXPECT_EQ(fs::file_size(file("SavePlay1.dat")), SavedGameSize);
    // Still the one message from the first click, so the successful save added none.
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// The name is checked again when the save button is pressed, not just when the slot is chosen. A
// name of blanks counts as missing.
TEST_F(SaveDialogs, ANameWipedAfterChoosingTheSlotIsNotSaved) {
    frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
    nameBox(&dialog, 3)->setText("Név");
    slotButton(&dialog, 3)->click();
    nameBox(&dialog, 3)->setText("   ");

    button(&dialog, "cmd_ment")->click();

    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // Nothing was saved earlier in this test, so the missing index file shows that the refused
    // save wrote nothing.
    EXPECT_FALSE(fs::exists(file("SFile.dat")));
    EXPECT_FALSE(dialog.choice());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Nincs beírva mentés neve...");
    EXPECT_FALSE(button(&dialog, "cmd_ment")->isEnabled());
}

TEST_F(SaveDialogs, DeleteAsksForTheNumberAndForConfirmation) {
    saveAs(1, "Törlendő");
    // One round of deleting: the number typed, the reply to the question, and whether an error, a
    // question and a deletion follow.
    struct Case {
        const char* answer;
        Answer confirm;
        bool error, asked, deleted;
    };
    // An empty answer ends quietly, like a cancelled prompt. 0 and 6 lie just outside 1 to 5, and
    // 2 means slot index 1. The deleting case has to come last, because the earlier ones expect
    // the save to be there still.
    const Case cases[] = {
        {"", Answer::Yes, false, false, false},
        {"0", Answer::Yes, true, false, false},
        {"6", Answer::Yes, true, false, false},
        {"abc", Answer::Yes, true, false, false},
        {"2", Answer::No, false, true, false},
        {"2", Answer::Yes, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
        prompter.messages.clear();
        prompter.inputs.clear();
        // The prompter's replies are set afresh for each round: the typed number first, then the
        // answer to the question.
        prompter.typed = {c.answer};
        prompter.answers = {c.confirm};

        button(&dialog, "cmd_Delete")->click();

        ASSERT_EQ(prompter.inputs.size(), 1u);
        EXPECT_EQ(prompter.inputs[0].prompt, "Add meg, hogy melyik játszmát töröljem 1-5 ig.");
        EXPECT_EQ(prompter.inputs[0].title, "Játszma Törlése");
        EXPECT_EQ(prompter.inputs[0].defaultText, "");
        // An error and a question exclude each other in the table, so a round shows one message at
        // most.
        ASSERT_EQ(prompter.messages.size(), (c.error || c.asked) ? 1u : 0u);
        if (c.error) {
            EXPECT_EQ(prompter.messages[0].title, " Hiba !");
            EXPECT_EQ(prompter.messages[0].text, "A játszma száma 1 - 5 ig adható meg .");
            EXPECT_EQ(prompter.messages[0].icon, Icon::Critical);
        }
        if (c.asked) {
            EXPECT_EQ(prompter.messages[0].title, " Törlés ");
            EXPECT_EQ(prompter.messages[0].text, "Biztos hogy Törölhető\r\n2. jéték mentése?\r\n");
            EXPECT_EQ(prompter.messages[0].icon, Icon::Question);
            EXPECT_EQ(prompter.messages[0].buttons, Buttons::YesNo);
        }
        // Without a deletion the file and the index entry remain and the slot stays locked. After
        // one, the open dialog follows at once: the slot becomes free and its name box empty.
        EXPECT_EQ(fs::exists(file("SavePlay1.dat")), !c.deleted);
        EXPECT_EQ(readSaveIndex(ui.game).record.slots[1].used(), !c.deleted);
        EXPECT_EQ(slotButton(&dialog, 1)->isEnabled(), c.deleted);
        EXPECT_EQ(nameBox(&dialog, 1)->text().isEmpty(), c.deleted);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    // The table file that belongs to the slot is left in place by the deletion.
    EXPECT_TRUE(fs::exists(file("SaveTab1.dat")));
}

TEST_F(SaveDialogs, CancellingTheSaveDialogWritesNothing) {
    saveAs(0, "Egy");
    // Kept as raw bytes, so even a rewrite that parses to the same slots but differs in a byte
    // would show.
    const std::string index = bytesOf(file("SFile.dat"));
    frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
    // Slot 4 is named and chosen first, so a save could go ahead and cancelling is what prevents
    // it.
    nameBox(&dialog, 4)->setText("Soha");
    slotButton(&dialog, 4)->click();

    button(&dialog, "cmd_vissza")->click();

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(bytesOf(file("SFile.dat")), index);
    EXPECT_FALSE(fs::exists(file("SavePlay4.dat")));
    EXPECT_FALSE(dialog.choice());
}

TEST_F(SaveDialogs, TheLoadDialogShowsEachSlotsNameAndTimeAsPlainText) {
    // The tags are part of the name. A label left to detect the format itself would show the word
    // in bold and lose them, hence the check for plain text.
    saveAs(1, "  <b>Vastag</b>  ");
    frm_FileBetolt dialog(ui.game, dialogSlots(ui.game), nullptr);

    EXPECT_EQ(dialog.windowTitle(), "Elmentett játék betöltése");
    EXPECT_EQ(dialog.palette().color(QPalette::Window), rgb(0x0000C0));
    auto* name = control<QLabel>(&dialog, "Text1_1");
    EXPECT_EQ(name->text(), "<b>Vastag</b>");
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), rgb(0xFFFF00));
    EXPECT_EQ(name->palette().color(QPalette::Window), rgb(0x000080));
    EXPECT_EQ(control<QLabel>(&dialog, "Text2_1")->text().trimmed(), "2000.05.05 - 10:05:20");
    // A slot that was never saved shows an empty name.
    EXPECT_EQ(control<QLabel>(&dialog, "Text1_0")->text(), "");
    EXPECT_EQ(control<QLabel>(&dialog, "Label1_1")->text(), "Mentve:");
    EXPECT_FALSE(button(&dialog, "cmd_Betolt")->isEnabled());
}

TEST_F(SaveDialogs, ClickingAUsedRowChoosesItAndAnEmptyOneSaysTheSlotIsEmpty) {
    saveAs(1, "Egy");
    frm_FileBetolt dialog(ui.game, dialogSlots(ui.game), nullptr);
    QPushButton* load = button(&dialog, "cmd_Betolt");

    // The time label works as part of its row: clicking it checks the slot's button and enables
    // loading.
    clickLabel(control<QLabel>(&dialog, "Text2_1"));
    EXPECT_TRUE(slotButton(&dialog, 1)->isChecked());
    EXPECT_TRUE(load->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());

    // The messages count slots from 1, so label index 3 gives 4. The Hungarian article changes
    // with the number: "A" before 4, but "Az" before 5 and 1, whose spoken names begin with a
    // vowel.
    const struct {
        const char* label;
        const char* text;
    } empties[] = {
        {"Text1_3", "A 4. játszma üres, nincs benne mentett játék."},
        {"Text2_4", "Az 5. játszma üres, nincs benne mentett játék."},
    };
    for (const auto& empty : empties) {
        SCOPED_TRACE(empty.label);
        prompter.messages.clear();
        clickLabel(control<QLabel>(&dialog, empty.label));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.messages[0].title, "Hiba");
        EXPECT_EQ(prompter.messages[0].text, empty.text);
        // Slot 1 was chosen before, so clicking an empty row also takes away the earlier choice.
        EXPECT_FALSE(load->isEnabled());
    }
    prompter.messages.clear();
    // The button of an empty slot can be clicked in this dialog and answers with the same message
    // as its labels.
    slotButton(&dialog, 0)->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Az 1. játszma üres, nincs benne mentett játék.");
    EXPECT_FALSE(load->isEnabled());

    clickLabel(control<QLabel>(&dialog, "Text1_1"));
    ASSERT_TRUE(load->isEnabled());
    load->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice().slot, 1);
    // The table changes only once the core has loaded the game.
    EXPECT_EQ(state.tablePath, "SaveTab.dat");
}

// From the keyboard alone: typing starts in a free slot's name, Tab and the
// arrow keys reach every slot that can be chosen, and Enter in a name box
// saves into that box's slot.
TEST_F(SaveDialogs, TheKeyboardReachesEverySlotAndEnterSavesIntoTheSlotOfTheBox) {
    // Slots 0 and 2 are used, which leaves 1, 3 and 4 to be reached.
    saveAs(0, "Első");
    saveAs(2, "Harmadik");
    frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
    activate(&dialog);

    EXPECT_EQ(focused(), "Text1_1");
    QTest::keyClicks(QApplication::focusWidget(), " Esti");
    EXPECT_EQ(nameBox(&dialog, 1)->text(), " Esti");
    EXPECT_TRUE(prompter.messages.empty());

    // Tab goes round every control that can be used; a slot chosen on the
    // way does not take the other slots' buttons out of the round.
    slotButton(&dialog, 3)->click();
    // Slot 3 has no name yet, so choosing it brought up the request for one; it is dropped here to
    // keep the later checks for no message valid.
    prompter.messages.clear();
    QStringList round;
    // Eight stops are expected, so twelve presses are more than one full round, wherever it
    // starts.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        round << focused();
    }
    for (const char* name : {"Option1_1", "Text1_1", "Option1_3", "Text1_3", "Option1_4", "Text1_4",
                             "cmd_Delete", "cmd_vissza"})
        EXPECT_TRUE(round.contains(name)) << name << " not in " << round.join(' ').toStdString();
    for (const char* name : {"Option1_0", "Text1_0", "Option1_2", "Text1_2"})
        EXPECT_FALSE(round.contains(name)) << name;

    // Up and down go along the slots that can be chosen, passing used ones,
    // and choose nothing on the way.
    nameBox(&dialog, 1)->setFocus(Qt::TabFocusReason);
    // From box 1, Down skips used slot 2 and lands on 3, then 4, and stays there. Up goes back to
    // 3 and 1 and stays, as slot 0 is used; the movement does not wrap round.
    const struct {
        Qt::Key key;
        const char* to;
    } moves[] = {{Qt::Key_Down, "Text1_3"}, {Qt::Key_Down, "Text1_4"}, {Qt::Key_Down, "Text1_4"},
                 {Qt::Key_Up, "Text1_3"},   {Qt::Key_Up, "Text1_1"},   {Qt::Key_Up, "Text1_1"}};
    for (const auto& m : moves) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        EXPECT_EQ(focused(), m.to);
    }
    // On the slot buttons the arrows keep to the buttons: 4, then 3, then 1.
    slotButton(&dialog, 4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focused(), "Option1_3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focused(), "Option1_1");
    // Slot 3 was chosen by the click further up and still is, so the arrows moved the focus alone.
    EXPECT_TRUE(slotButton(&dialog, 3)->isChecked());
    EXPECT_TRUE(prompter.messages.empty());

    // Enter in an empty box asks for a name; with one, it saves there.
    nameBox(&dialog, 4)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Nincs beírva mentés neve...");
    EXPECT_EQ(focused(), "Text1_4");
    EXPECT_TRUE(dialog.isVisible());

    // Box 1 holds the typed name. Enter saves there although slot 3 was the one clicked, so the
    // box with the focus decides.
    nameBox(&dialog, 1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.choice());
    EXPECT_EQ(dialog.choice()->slot, 1);
    EXPECT_EQ(saveChosenGame(ui.game, dialog.choice()), SaveProblem::None);
    EXPECT_EQ(trimmedRight(readSaveIndex(ui.game).record.slots[1].name), " Esti");
}

TEST_F(SaveDialogs, TheLoadedGamesSlotTakesTheFocusAndAFullDialogFocusesCancel) {
    saveAs(3, "Negyedik");
    // 4 counted from 1 is slot index 3, so its name box is expected to have the focus.
    state.loadedSlot = 4;
    {
        frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
        activate(&dialog);
        EXPECT_EQ(focused(), "Text1_3");
    }
    // With no loaded game no used slot is exempt. Filling the other four then leaves none that can
    // be chosen, and the focus falls to the cancel button.
    state.loadedSlot = 0;
    for (int k : {0, 1, 2, 4})
        saveAs(k, "Tele");
    frm_FileMent dialog(ui.game, dialogSlots(ui.game), nullptr);
    activate(&dialog);
    EXPECT_EQ(focused(), "cmd_vissza");
}

// An index that cannot be read is said to be so in both dialogs, in place of
// five slots that would look empty; nothing can be saved, deleted or loaded.
TEST_F(SaveDialogs, AnIndexThatCannotBeReadIsShownAsSuchAndNothingCanBeChosen) {
    saveAs(1, "Egy");
    // Extra bytes at the end make the whole index unreadable. The temporary stream closes at the
    // end of this statement, so the bytes are on disk before the next read.
    std::ofstream(file("SFile.dat"), std::ios::binary | std::ios::app) << "többlet";
    const std::string damaged = bytesOf(file("SFile.dat"));

    frm_FileMent save(ui.game, dialogSlots(ui.game), nullptr);
    frm_FileBetolt load(ui.game, dialogSlots(ui.game), nullptr);
    // The casts give both dialogs one common pointer type, which the braced list needs.
    for (QDialog* d : {static_cast<QDialog*>(&save), static_cast<QDialog*>(&load)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        activate(d);
        auto* problem = control<QLabel>(d, "lb_IndexHiba");
        ASSERT_NE(problem, nullptr);
        EXPECT_TRUE(problem->isVisible());
        EXPECT_TRUE(problem->text().startsWith("A mentések listája nem olvasható, "));
        EXPECT_TRUE(problem->text().contains(QString::fromStdString(file("SFile.dat"))));
        EXPECT_EQ(problem->textFormat(), Qt::PlainText);
        for (int k = 0; k < SlotCount; ++k)
            EXPECT_FALSE(slotButton(d, k)->isVisible()) << k;
        EXPECT_EQ(focused(), "cmd_vissza");
        // Hidden so that the next dialog can become active and take the focus.
        d->hide();
    }
    EXPECT_FALSE(button(&save, "cmd_ment")->isEnabled());
    EXPECT_FALSE(button(&save, "cmd_Delete")->isEnabled());
    EXPECT_FALSE(button(&load, "cmd_Betolt")->isEnabled());
    EXPECT_TRUE(prompter.messages.empty());
    // Opening the dialogs neither repaired nor rewrote the damaged index.
    EXPECT_EQ(bytesOf(file("SFile.dat")), damaged);
}

TEST_F(SaveDialogs, DamagedEntriesAreReportedOnceAndShownAsEmptySlots) {
    saveAs(0, "Egy");
    saveAs(3, "Négy");
    std::string index = bytesOf(file("SFile.dat"));
    // Entries follow one another from the start of the file, so this is the fifth byte of the
    // fourth entry. The length stays the same, so the index can still be read and just this entry
    // is rejected.
    index[3 * SlotEntrySize + 4] = '\x1B';
    std::ofstream(file("SFile.dat"), std::ios::binary | std::ios::trunc) << index;

    frm_FileBetolt load(ui.game, dialogSlots(ui.game), nullptr);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The message counts from 1, so index 3 is reported as 4.
    EXPECT_NE(prompter.messages[0].text.find("bejegyzése: 4."), std::string::npos);
    EXPECT_EQ(control<QLabel>(&load, "Text1_0")->text(), "Egy");
    EXPECT_EQ(control<QLabel>(&load, "Text1_3")->text(), "");
    EXPECT_EQ(control<QLabel>(&load, "Text2_3")->text(), "");

    prompter.messages.clear();
    frm_FileMent save(ui.game, dialogSlots(ui.game), nullptr);
    EXPECT_EQ(prompter.messages.size(), 1u);
    // The damaged entry counts as empty, so its slot can be saved into, while showing the dialogs
    // leaves the file itself as it was.
    EXPECT_TRUE(slotButton(&save, 3)->isEnabled());
    EXPECT_EQ(nameBox(&save, 3)->text(), "");
    EXPECT_EQ(bytesOf(file("SFile.dat")), index);
}

TEST_F(SaveDialogs, CancelForgetsTheLoadedSlotButTheCloseBoxDoesNot) {
    state.loadedSlot = 3;
    {
        frm_FileBetolt dialog(ui.game, dialogSlots(ui.game), nullptr);
        // Stands for the close box: the dialog ends without its cancel button being pressed.
        dialog.reject();
        EXPECT_EQ(loadChosenGame(ui.game, dialog.choice()), SaveProblem::None);
        EXPECT_EQ(state.loadedSlot, 3);
    }
    frm_FileBetolt dialog(ui.game, dialogSlots(ui.game), nullptr);
    button(&dialog, "cmd_vissza")->click();
    EXPECT_EQ(loadChosenGame(ui.game, dialog.choice()), SaveProblem::None);
    // Both ways out leave no slot in the choice, so the choice has to carry the difference: the
    // cancel button makes loadChosenGame reset loadedSlot to 0, the close box leaves it at 3.
    EXPECT_EQ(state.loadedSlot, 0);
    EXPECT_FALSE(dialog.choice().slot);
}

// The board's commands, through the real windows: a game saved, played on and
// loaded back.
TEST_F(SaveDialogs, TheBoardSavesAndLoadsThroughItsDialogs) {
    GameWindows windows;
    // Shares the state, board and paths of ui.game but uses the real windows, so ui.game and game
    // act on the same play and folder.
    Game game{ui.state, ui.board, windows, ui.prompter, ui.sounds, ui.random, ui.timers, ui.game.paths};
    windows.attach(game);
    state.playerCash[2] = 4321;

    {
        // The driver comes first because saveFromDialog blocks until the dialog closes.
        ModalDriver driver([](QDialog* d) {
            nameBox(d, 0)->setText("Esti játék");
            slotButton(d, 0)->click();
            button(d, "cmd_ment")->click();
        });
        saveFromDialog(game);
        EXPECT_TRUE(driver.ran);
    }
    ASSERT_EQ(trimmedRight(readSaveIndex(game).record.slots[0].name), "Esti játék");
    // Overwritten after the save, so the 4321 checked below can come only from the loaded file.
    state.playerCash[2] = 1;
    resetGame(ui.game);

    {
        ModalDriver driver([](QDialog* d) {
            clickLabel(control<QLabel>(d, "Text1_0"));
            button(d, "cmd_Betolt")->click();
        });
        loadFromDialog(game);
        EXPECT_TRUE(driver.ran);
    }
    EXPECT_EQ(state.playerCash[2], 4321);
    EXPECT_EQ(state.playerCount, 3);
    // Slot index 0 is recorded as 1, because 0 would mean no loaded game.
    EXPECT_EQ(state.loadedSlot, 1);
    EXPECT_EQ(state.tablePath, LoadedGameTable);
    EXPECT_TRUE(ui.board.rollEnabled());
    EXPECT_FALSE(ui.board.playerMenuEnabled());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(SaveDialogs, TheBoardOpensNoDialogWhileTheDiceRoll) {
    GameWindows windows;
    Game game{ui.state, ui.board, windows, ui.prompter, ui.sounds, ui.random, ui.timers, ui.game.paths};
    windows.attach(game);
    ui.timers.setEnabled(TimerId::Dice, true);
    // Would close a dialog that opened by mistake; it is expected not to run.
    ModalDriver driver([](QDialog* d) { d->reject(); });

    saveFromDialog(game);
    loadFromDialog(game);

    ui.timers.setEnabled(TimerId::Dice, false);
    EXPECT_FALSE(driver.ran);
    // Each command answers with a message of its own in place of the dialog.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].title, "Mentés");
    EXPECT_EQ(prompter.messages[1].title, "Betöltés");
}

TEST(WorkFolderLock, ASecondCopyInTheSameFolderIsTurnedAway) {
    test::TempDir dir;
    // Held by pointer so that the lock can be released in the middle of the test.
    auto first = std::make_unique<WorkFolderLock>(dir.path().string());
    EXPECT_FALSE(first->heldByAnotherCopy());
    EXPECT_TRUE(fs::exists(dir.file(WorkFolderLock::FileName)));

    // This second lock is a temporary that is gone after the statement. It reports the other
    // holder, and the first lock stays in force.
    EXPECT_TRUE(WorkFolderLock(dir.path().string()).heldByAnotherCopy());

    // Releasing the first lock frees the folder, so a new one can take it.
    first.reset();
    EXPECT_FALSE(WorkFolderLock(dir.path().string()).heldByAnotherCopy());
    EXPECT_NE(alreadyRunningText(dir.path().string()).find(dir.path().string()), std::string::npos);
}

} // namespace
} // namespace vk
