/*
 * Exercises the checks that decide whether a property table can be played on, at three levels.
 * Single records are edited in memory and their fault texts compared; a damaged file is then read
 * back, so that faults found in the raw bytes and records cut off the end are reported too. Last
 * comes the offer to put the built-in table in place of a faulty one, with the player's answer
 * queued in the fake prompter before the call. Faults and messages number records from 1, while
 * the vectors here are indexed from 0.
 */
#include "property/table_check.h"

#include "game/game_state.h"
#include "property/holdings_fixture.h"
#include "property/property_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TestGame;

TEST(TableCheck, RecordFaultsNameWhatNoGameCanUse) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(PropertyRecord&);
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"as shipped", [](PropertyRecord&) {}, {}},
        {"edited name and prices",
         [](PropertyRecord& r) {
             r.name = "Új utca ŐŰ";
             r.price = 0;
             // The limits are inclusive: 32767 for a house price and 1000000 for a price or a rent
             // pass here, and one more of either price is a fault further down.
             r.housePrice = 32767;
             r.rent = {0, 1, 2, 3, 4, 1000000};
             r.price = 1000000;
         },
         {}},
        {"mortgaged hotel of player 4",
         [](PropertyRecord& r) {
             r.owner = 4;
             r.houses = 5;
             // -1 is the set value of the mortgage flag; the value 1 is refused in a later case.
             r.mortgaged = -1;
         },
         {}},
        {"negative price", [](PropertyRecord& r) { r.price = -5; }, {"negatív ár (-5)"}},
        {"negative house price", [](PropertyRecord& r) { r.housePrice = -1; },
         {"negatív házár (-1)"}},
        {"house price past 16 bits", [](PropertyRecord& r) { r.housePrice = 32768; },
         {"a házár nagyobb 32767-nél (32768)"}},
        {"negative rent", [](PropertyRecord& r) { r.rent[3] = -40; },
         {"negatív bérleti díj (-40)"}},
        // Amounts a purse could not hold in a long game (game/purse.h).
        {"price past a million", [](PropertyRecord& r) { r.price = 1000001; },
         {"az ár nagyobb 1000000-nál (1000001)"}},
        {"rent past a million", [](PropertyRecord& r) { r.rent[5] = 2147483647; },
         {"a bérleti díj nagyobb 1000000-nál (2147483647)"}},
        {"owner 5", [](PropertyRecord& r) { r.owner = 5; }, {"nem létező tulajdonos (5)"}},
        {"owner -1", [](PropertyRecord& r) { r.owner = -1; }, {"nem létező tulajdonos (-1)"}},
        {"six houses", [](PropertyRecord& r) { r.houses = 6; }, {"lehetetlen házszám (6)"}},
        {"mortgage flag 1", [](PropertyRecord& r) { r.mortgaged = 1; },
         {"hibás zálogjelzés (1)"}},
        {"control character in the name", [](PropertyRecord& r) { r.name = "Piac\x01tér"; },
         {"a neve nem olvasható szöveg"}},
        {"byte the code page lacks", [](PropertyRecord& r) { r.name = "Piac \xEF\xBF\xBD"; },
         {"a neve nem olvasható szöveg"}},
        {"two at once",
         [](PropertyRecord& r) {
             r.price = -1;
             r.owner = 9;
         },
         {"negatív ár (-1)", "nem létező tulajdonos (9)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyRecord record = defaultTable()[0];
        c.edit(record);
        // The whole list is compared, so a missing fault, an extra one or another order fails. In
        // the last case the price fault must come before the owner fault.
        EXPECT_EQ(recordFaults(record), c.faults);
    }
}

TEST(TableCheck, FileFaultsGoThroughTheBytesOnDisk) {
    TestGame t;
    std::vector<PropertyRecord> records = defaultTable();
    records[4].owner = 7;
    // Drops the last two of the 39 records, so 38 and 39 must be reported as missing.
    records.resize(37);
    ASSERT_TRUE(writeTable(test::tableFile(t), records));
    // A name byte that cp1250 does not define.
    auto bytes = test::tableBytes(t);
    // Skipping ten whole records lands in record 11. The byte is changed in the file itself, after
    // the table was written, so the check has to look at the stored bytes.
    bytes[10 * RecordSize + 2] = 0x81;
    test::writeBytes(test::tableFile(t), bytes);

    const std::vector<TableFault> faults = tableFaults(test::tableFile(t));

    // Asserted rather than expected, because the lines below index the list.
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[0].record, 5);
    EXPECT_EQ(faults[1].record, 11);
    EXPECT_EQ(faults[1].text, "a neve nem olvasható szöveg");
    EXPECT_EQ(faults[2].record, 38);
    EXPECT_EQ(faults[2].text, "hiányzik");
    EXPECT_EQ(faults[3].record, 39);
}

class OfferBuiltInTable : public ::testing::Test {
protected:
    void write(const std::vector<PropertyRecord>& records) {
        ASSERT_TRUE(writeTable(test::tableFile(t), records));
        // Taken from the disk after the write, so later comparisons are against the stored bytes
        // and not the records in memory.
        original = test::tableBytes(t);
    }

    TestGame t;
    std::vector<unsigned char> original;
};

TEST_F(OfferBuiltInTable, EditedTableIsKeptWithoutAWord) {
    std::vector<PropertyRecord> records = defaultTable();
    records[0].name = "Saját tér";
    records[0].price = 12345;
    write(records);

    EXPECT_FALSE(offerBuiltInTable(t.game));
    EXPECT_TRUE(t.prompter.messages.empty());
    EXPECT_EQ(test::tableBytes(t), original);
}

TEST_F(OfferBuiltInTable, YesReplacesTheTableAndKeepsTheOldOneBeside) {
    std::vector<PropertyRecord> records = defaultTable();
    // Index 2 is record 3, which the message below calls "3. mező". The built-in price that must
    // come back is 700.
    records[2].price = -600;
    write(records);
    t.prompter.answers = {Answer::Yes};

    EXPECT_TRUE(offerBuiltInTable(t.game));

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    const test::ShownMessage& shown = t.prompter.messages[0];
    EXPECT_EQ(shown.buttons, Buttons::YesNo);
    EXPECT_NE(shown.text.find("3. mező: negatív ár (-600)"), std::string::npos) << shown.text;
    EXPECT_EQ(PropertyTable(test::tableFile(t), PropertyTable::Mode::Read).read(3).price, 700);
    // The backup must hold the faulty table byte for byte, so nothing is lost by answering yes.
    EXPECT_EQ(test::fileBytes(test::tableFile(t) + ".bak"), original);
}

TEST_F(OfferBuiltInTable, NoKeepsTheTableAsItIs) {
    std::vector<PropertyRecord> records = defaultTable();
    for (PropertyRecord& r : records)
        r.houses = 9;
    write(records);
    t.prompter.answers = {Answer::No};

    EXPECT_FALSE(offerBuiltInTable(t.game));

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    // Each of the 39 records has one fault. The message counts 31 as left over, so it spells out
    // the first 8 and stays short.
    EXPECT_NE(t.prompter.messages[0].text.find("... és még 31 hiba"), std::string::npos);
    EXPECT_EQ(test::tableBytes(t), original);
    EXPECT_FALSE(std::filesystem::exists(test::tableFile(t) + ".bak"));
}

} // namespace
} // namespace vk
