/*
 * Drives the table editor from its rows and text fields down to the bytes in the file. Most tests
 * write a table full of game data to a temporary folder, edit or reset it through the editor's
 * functions, then read the records back from disk to see what changed and what did not. Refused
 * input must leave the file identical and name the box at fault. The last test goes through the
 * running game instead, where successful changes are also announced as events. Record numbers
 * start at 1, vector indexes at 0.
 */
#include "property/table_editor.h"

#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk {
namespace {

using test::TempDir;

class TableEditorTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so dir has to be declared before it: members are initialised in order of
    // declaration.
    std::string path = dir.file("SaveTab.dat");
    std::vector<PropertyRecord> table = defaultTable();

    void SetUp() override {
        // Game data on every record, which the editor must never touch.
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Owners cycle through 0 to 4 and houses through 0 to 5. Record 14 (i = 13), for
            // example, gets owner 3 and 1 house, which the reset tests rely on being non-zero.
            table[i].owner = static_cast<std::int16_t>(i % 5);
            table[i].houses = static_cast<std::int16_t>(i % 6);
            table[i].mortgaged = i % 3 ? false : true;
            table[i].reserved = 9;
        }
        ASSERT_TRUE(writeTable(path, table));
    }
    // Opens the file anew on each call, so it shows what is on disk and not what the editor
    // returned. The number n counts from 1.
    PropertyRecord stored(int n) const { return PropertyTable(path, PropertyTable::Mode::Read).read(n); }
};

TEST_F(TableEditorTest, RowsShowTheNameWithItsPadding) {
    const std::vector<std::string> rows = editorRows(path);
    ASSERT_EQ(rows.size(), 39u);
    // A row is the number, two blanks, the name padded to 25 characters, one blank and the
    // amounts. Row index 6 therefore shows record 7.
    EXPECT_EQ(rows[6], "7  MEGLEPETÉS                érték: 0 házár: 0");
    EXPECT_EQ(rows[26], "27  Almagyar utca             érték: 2600 házár: 1500");
    EXPECT_EQ(rows[13], "14  Janus Pannonius út        érték: 1600 házár: 1000");
    // Formatting does not judge amounts: a negative price is shown as it is.
    EXPECT_EQ(editorRow(5, "Déli Pu.                 ", -20, 0),
              "5  Déli Pu.                  érték: -20 házár: 0");
}

TEST_F(TableEditorTest, RowsOfAMissingOrCutTable) {
    EXPECT_TRUE(editorRows(dir.file("nincs.dat")).empty());
    auto bytes = test::fileBytes(path);
    // Three whole records and 20 bytes of a fourth. The partial record gives no row.
    bytes.resize(3 * RecordSize + 20);
    test::writeBytes(path, bytes);
    EXPECT_EQ(editorRows(path).size(), 3u);
}

TEST_F(TableEditorTest, FieldsOfARecord) {
    const EditorFields f = editorFields(path, 27);
    EXPECT_EQ(f.name, "Almagyar utca            ");
    EXPECT_EQ(f.price, "2600");
    EXPECT_EQ(f.housePrice, "1500");
    // Rents run from the empty lot through one to four houses to the hotel, in the order of the
    // boxes.
    EXPECT_EQ(f.rents, (std::array<std::string, 6>{"170", "850", "2550", "7650", "10200", "12750"}));
}

TEST_F(TableEditorTest, ChangingThePriceKeepsEverythingElse) {
    EditorFields f = editorFields(path, 5);
    f.price = "2500";
    const EditorOutcome out = writeEditedRecord(path, 5, f);
    EXPECT_TRUE(out.done) << out.message;
    // The fields carry no owner, houses, mortgage flag or reserved value. Comparing the whole
    // record shows that those four are kept from the file.
    PropertyRecord expected = table[4];
    expected.price = 2500;
    EXPECT_EQ(stored(5), expected);
    for (int n = 1; n <= 39; ++n) {
        if (n == 5)
            continue;
        EXPECT_EQ(stored(n), table[static_cast<std::size_t>(n - 1)]) << n;
    }
}

TEST_F(TableEditorTest, EveryFieldIsWritten) {
    // Blanks around a number and a leading plus are accepted, and "-0" counts as zero, although
    // other negative amounts are refused.
    const EditorFields f{"Új utca", "7", " 32767 ", {"+1", "2", "3", "0", "1000000", "-0"}};
    ASSERT_TRUE(writeEditedRecord(path, 8, f).done);
    const PropertyRecord r = stored(8);
    EXPECT_EQ(r.name, "Új utca");
    EXPECT_EQ(r.price, 7);
    EXPECT_EQ(r.housePrice, 32767);
    EXPECT_EQ(r.rent, (std::array<std::int32_t, 6>{1, 2, 3, 0, 1000000, 0}));
    // "Új utca" has 7 characters, so 18 blanks fill it up to 25.
    EXPECT_EQ(editorRows(path)[7], "8  Új utca" + std::string(18, ' ') + " érték: 7 házár: 32767");
}

TEST_F(TableEditorTest, NamesAreCutOrPaddedToTwentyFiveCharacters) {
    EditorFields f = editorFields(path, 3);
    f.name = "Nagyon hosszú utcanév, harminc"; // 30 characters
    ASSERT_TRUE(writeEditedRecord(path, 3, f).done);
    // The cut counts characters, not bytes: this is 25 characters although the accented letters
    // take two bytes each in UTF-8.
    EXPECT_EQ(stored(3).name, "Nagyon hosszú utcanév, ha");
    f.name = "Rövid";
    ASSERT_TRUE(writeEditedRecord(path, 3, f).done);
    EXPECT_EQ(editorFields(path, 3).name, "Rövid                    ");
    // substr counts bytes. The number and its two blanks take 3, and the 25 characters of the name
    // take 26 because "ö" is two bytes in UTF-8.
    EXPECT_EQ(editorRows(path)[2].substr(0, 3 + 26), "3  Rövid                    ");
}

TEST_F(TableEditorTest, AnEmptyNameOrAnInvalidNumberWritesNothing) {
    const auto before = test::fileBytes(path);
    struct {
        const char* what;
        void (*spoil)(EditorFields&);
        // The label of the box that the message must name, so the player knows which entry was
        // refused.
        const char* box;
    } const cases[] = {
        {"empty price", [](EditorFields& f) { f.price = ""; }, "„Értéke”"},
        {"letters", [](EditorFields& f) { f.price = "12a"; }, "„Értéke”"},
        {"fraction", [](EditorFields& f) { f.rents[0] = "1.5"; }, "„Üres telek”"},
        {"grouped digits", [](EditorFields& f) { f.rents[1] = "1 000"; }, "„Felépítve 1 ház”"},
        {"beyond 32 bits", [](EditorFields& f) { f.rents[5] = "2147483648"; }, "„Felépítve Hotel”"},
        // What a game refuses: a purse could not hold such rents over a long game.
        {"rent past a million", [](EditorFields& f) { f.rents[5] = "1000001"; }, "„Felépítve Hotel”"},
        {"price past a million", [](EditorFields& f) { f.price = "2147483647"; }, "„Értéke”"},
        {"negative", [](EditorFields& f) { f.rents[4] = "-1"; }, "„Felépítve 4 ház”"},
        {"negative price", [](EditorFields& f) { f.price = "-600"; }, "„Értéke”"},
        {"huge", [](EditorFields& f) { f.rents[2] = "99999999999999999999999"; }, "„Felépítve 2 ház”"},
        {"house price past 16 bits", [](EditorFields& f) { f.housePrice = "32768"; }, "„Ház ára”"},
        {"a sign alone", [](EditorFields& f) { f.rents[3] = "-"; }, "„Felépítve 3 ház”"},
        // What the boxes hold after a write: a blank name would hide the square.
        {"empty name", [](EditorFields& f) { f.name = ""; }, "„Neve”"},
        {"blanks for a name", [](EditorFields& f) { f.name = std::string(25, ' '); }, "„Neve”"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFields f = editorFields(path, 9);
        // A valid change goes in beside the bad entry, except where the case spoils the name
        // itself. If fields were written one by one before all were checked, the new name would
        // reach the file and the byte comparison would fail.
        f.name = "Más név";
        c.spoil(f);
        const EditorOutcome out = writeEditedRecord(path, 9, f);
        EXPECT_FALSE(out.done);
        EXPECT_NE(out.message.find(c.box), std::string::npos) << out.message;
        EXPECT_NE(out.message.find("nem változtak"), std::string::npos);
        EXPECT_EQ(test::fileBytes(path), before);
    }
}

TEST_F(TableEditorTest, ANameTheTableCannotStoreWritesNothing) {
    const auto before = test::fileBytes(path);
    EditorFields f = editorFields(path, 9);
    f.name = "Kis utca ☺";
    const EditorOutcome out = writeEditedRecord(path, 9, f);
    EXPECT_FALSE(out.done);
    // The message has to quote the very character that cannot be stored.
    EXPECT_NE(out.message.find("„☺”"), std::string::npos) << out.message;
    EXPECT_EQ(test::fileBytes(path), before);
}

TEST_F(TableEditorTest, AResetSinceTheRowWasChosenStaysMade) {
    // Read before the reset, while record 14 still has an owner and a house. Writing these older
    // fields afterwards must not bring either back.
    const EditorFields f = editorFields(path, 14);
    ASSERT_TRUE(resetGameData(path).done);
    ASSERT_TRUE(writeEditedRecord(path, 14, f).done);
    EXPECT_EQ(stored(14).owner, 0);
    EXPECT_EQ(stored(14).houses, 0);
    EXPECT_EQ(stored(14).mortgaged, 0);
}

TEST_F(TableEditorTest, ResetClearsGameDataOnly) {
    ASSERT_TRUE(resetGameData(path).done);
    for (int n = 1; n <= 39; ++n) {
        // Name, prices and rents stay in the expected record; only the four game values are
        // zeroed.
        PropertyRecord expected = table[static_cast<std::size_t>(n - 1)];
        expected.owner = expected.houses = expected.mortgaged = expected.reserved = 0;
        EXPECT_EQ(stored(n), expected) << n;
    }
    const EditorOutcome missing = resetGameData(dir.file("nincs.dat"));
    EXPECT_FALSE(missing.done);
    EXPECT_FALSE(missing.message.empty());
}

// The editor as the game opens it: on the master table, whatever table the
// running game plays on, and each change written is told.
TEST_F(TableEditorTest, TheGamesEditorWorksOnTheMasterTableAndTellsEachChange) {
    test::TestGame t;
    ASSERT_TRUE(writeTable(t.work.file("SaveTab.dat"), table));
    // The running game now points at another table, so an editor that followed tablePath would
    // miss the rows written to SaveTab.dat.
    t.state.tablePath = "PlayTab.dat";
    std::vector<int> edited;
    t.game.events.subscribe([&edited](const GameEvent& e) {
        // Other kinds of event are ignored; only the record numbers of table edits are collected,
        // in order.
        if (const auto* x = std::get_if<TableEdited>(&e))
            edited.push_back(x->record);
    });

    openTableEditor(t.game);
    ASSERT_EQ(t.windows.editorViews.size(), 1u);
    EXPECT_EQ(t.windows.editorViews[0].rows, editorRows(t.work.file("SaveTab.dat")));

    EditorFields fields = tableEditorFields(t.game, 27);
    fields.price = "2700";
    ASSERT_TRUE(editTableRecord(t.game, 27, fields).done);
    EXPECT_EQ(PropertyTable(t.work.file("SaveTab.dat"), PropertyTable::Mode::Read).read(27).price, 2700);
    fields.price = "sok";
    EXPECT_FALSE(editTableRecord(t.game, 27, fields).done);
    ASSERT_TRUE(clearTableGameData(t.game).done);
    // An edit tells its record number, and clearing the game data tells 0, which is no record's
    // number. The refused "sok" between them leaves no entry.
    EXPECT_EQ(edited, (std::vector<int>{27, 0})) << "a refused change is not told";
    // The reset came after the price change, and the new price must survive it.
    EXPECT_NE(tableEditorView(t.game).rows[26].find("érték: 2700"), std::string::npos);
}

} // namespace
} // namespace vk
