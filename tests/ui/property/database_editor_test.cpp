/*
 * Drives the property table editor through its list, boxes and buttons, and judges the result by
 * the table file on disk. Choosing a row sets editRecord and fills the boxes; a successful write
 * stores them in that record and sets editRecord back to 0, so another write needs a new choice.
 * Refusals arrive as messages in the prompter of the shared UiGame, and the file must then keep
 * its bytes.
 */
#include "ui/property/database_editor.h"

#include "game/game_state.h"
#include "property/property_table.h"
#include "property/table_editor.h"
#include "support/fakes.h"
#include "support/files.h"
#include "ui/ui_game.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vk {
namespace {

class DatabaseEditor : public ::testing::Test {
protected:
    // Declared first because the master's path comes from its work folder. The editor, declared
    // last, is destroyed first, while the game it was built on still exists.
    test::UiGame ui;
    std::string master = ui.work.file("SaveTab.dat");
    std::vector<PropertyRecord> table = defaultTable();
    std::unique_ptr<frm_adatbazis> w;

    void SetUp() override {
        // Records count from 1 and the vector from 0, so this is record 27. It gets an owner,
        // houses and a mortgage to show whether an edit keeps them.
        table[26].owner = 3;
        table[26].houses = 2;
        table[26].mortgaged = true;
        // The file has to be there before the editor is built. If writing fails, SetUp stops here
        // and googletest skips the test body.
        ASSERT_TRUE(writeTable(master, table));
        // The running game plays on a slot's copy; the editor still edits the master.
        ui.state.tablePath = "SaveTab2.dat";
        w = std::make_unique<frm_adatbazis>(ui.game, tableEditorView(ui.game), nullptr);
    }
    QListWidget* list() { return w->findChild<QListWidget*>("List1"); }
    QLineEdit* box(const char* name) { return w->findChild<QLineEdit*>(name); }
    // Opens the file anew at each call, so a test sees what was written and not what the window
    // remembers.
    PropertyRecord stored(int n) { return PropertyTable(master, PropertyTable::Mode::Read).read(n); }
};

TEST_F(DatabaseEditor, ListsEveryRecordOfTheMasterTable) {
    EXPECT_EQ(w->windowTitle(), "Telek Adatbázis");
    ASSERT_EQ(list()->count(), 39);
    EXPECT_EQ(list()->item(6)->text(), "7  MEGLEPETÉS                érték: 0 házár: 0");
    EXPECT_EQ(list()->item(26)->text(), "27  Almagyar utca             érték: 2600 házár: 1500");
    // 0 stands for no record, which is free for that use since records start at 1.
    EXPECT_EQ(w->editRecord(), 0);
}

TEST_F(DatabaseEditor, ChoosingARowFillsTheBoxes) {
    list()->setCurrentRow(26);
    EXPECT_EQ(w->editRecord(), 27);
    // The box holds the name filled up with blanks to 25 characters, while the record read from
    // the file gives it without them.
    EXPECT_EQ(box("Text1")->text(), "Almagyar utca            ");
    EXPECT_EQ(box("Text2")->text(), "2600");
    EXPECT_EQ(box("Text3")->text(), "1500");
    EXPECT_EQ(box("Text4_0")->text(), "170");
    EXPECT_EQ(box("Text4_5")->text(), "12750");
}

TEST_F(DatabaseEditor, ModositWritesTheRecordAndEmptiesTheFirstBoxes) {
    list()->setCurrentRow(26);
    box("Text2")->setText("2700");
    box("Text4_1")->setText("900");
    w->findChild<QPushButton*>("Command3")->click();

    // Starts from the whole record, so the comparison also fails if the write loses the owner, the
    // houses or the mortgage.
    PropertyRecord expected = table[26];
    expected.price = 2700;
    expected.rent[1] = 900;
    EXPECT_EQ(stored(27), expected);
    EXPECT_EQ(list()->item(26)->text(), "27  Almagyar utca             érték: 2700 házár: 1500");
    for (const char* name : {"Text1", "Text2", "Text3"})
        EXPECT_EQ(box(name)->text(), "") << name;
    EXPECT_EQ(box("Text4_1")->text(), "900") << "the rent boxes keep their texts";
    EXPECT_EQ(w->editRecord(), 0) << "the emptied boxes belong to no record";
    EXPECT_EQ(list()->currentRow(), -1);
    EXPECT_TRUE(ui.prompter.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(ui.work.file("SaveTab2.dat")));
}

TEST_F(DatabaseEditor, ASecondModositWritesNothingUntilARowIsChosenAgain) {
    list()->setCurrentRow(26);
    w->writeClicked();
    // Taken after the first write, so the comparison below concerns the second one alone.
    const auto written = test::fileBytes(master);
    // The price typed again, the name box left as the write emptied it.
    box("Text2")->setText("2800");
    box("Text3")->setText("1500");
    w->writeClicked();
    EXPECT_EQ(test::fileBytes(master), written);
    EXPECT_EQ(stored(27).name, "Almagyar utca");

    list()->setCurrentRow(26);
    box("Text2")->setText("2800");
    w->writeClicked();
    EXPECT_EQ(stored(27).price, 2800);
}

TEST_F(DatabaseEditor, AnEmptyNameIsRefusedLikeAnEmptyNumber) {
    const auto before = test::fileBytes(master);
    list()->setCurrentRow(26);
    // Blanks alone count as empty.
    box("Text1")->setText("   ");
    w->writeClicked();
    ASSERT_EQ(ui.prompter.messages.size(), 1u);
    EXPECT_NE(ui.prompter.messages[0].text.find("„Neve”"), std::string::npos);
    EXPECT_EQ(test::fileBytes(master), before);
    EXPECT_EQ(w->editRecord(), 27) << "the row stays chosen for the correction";
}

TEST_F(DatabaseEditor, OpensWithNoRecordChosenAndEmptyBoxes) {
    list()->setCurrentRow(26);
    ASSERT_EQ(w->editRecord(), 27);
    // The first editor goes before the second is built, so a choice still found afterwards would
    // have been carried over from outside the window.
    w.reset();
    w = std::make_unique<frm_adatbazis>(ui.game, tableEditorView(ui.game), nullptr);
    EXPECT_EQ(w->editRecord(), 0);
    EXPECT_EQ(list()->currentRow(), -1);
    for (QLineEdit* b : w->findChildren<QLineEdit*>())
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    const auto before = test::fileBytes(master);
    w->writeClicked();
    EXPECT_EQ(test::fileBytes(master), before);
}

TEST_F(DatabaseEditor, AnInvalidNumberIsExplainedAndNothingWritten) {
    const auto before = test::fileBytes(master);
    list()->setCurrentRow(4);
    box("Text4_2")->setText("sok");
    w->writeClicked();
    ASSERT_EQ(ui.prompter.messages.size(), 1u);
    EXPECT_EQ(ui.prompter.messages[0].title, "Telek Adatbázis");
    // The message names the faulty box by its caption: Text4_2 is the rent with two houses.
    EXPECT_NE(ui.prompter.messages[0].text.find("Felépítve 2 ház"), std::string::npos);
    EXPECT_EQ(test::fileBytes(master), before);
    EXPECT_EQ(box("Text4_2")->text(), "sok") << "the boxes stay for the correction";
}

TEST_F(DatabaseEditor, ModositWithoutAChosenRowDoesNothing) {
    const auto before = test::fileBytes(master);
    w->writeClicked();
    EXPECT_EQ(test::fileBytes(master), before);
    // With no row chosen there is nothing to correct, so the click passes without a message.
    EXPECT_TRUE(ui.prompter.messages.empty());
}

TEST_F(DatabaseEditor, NullazClearsTheGameDataOfTheMaster) {
    // Record 27 carries the owner, houses and mortgage from SetUp, so the zeros below come from
    // this click. The name must survive it, and no question is asked.
    w->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(stored(27).owner, 0);
    EXPECT_EQ(stored(27).houses, 0);
    EXPECT_EQ(stored(27).mortgaged, 0);
    EXPECT_EQ(stored(27).name, "Almagyar utca");
    EXPECT_TRUE(ui.prompter.messages.empty());
}

} // namespace
} // namespace vk
