/*
 * Checks the property table on its way from CSV text to the file the game reads. The first tests
 * hold defaultTable to the board, to its price rules and to the CSV source. The next ones feed
 * parseTableSource good and bad text, and send what it accepts through writeTable and
 * PropertyTable to see that nothing changes. The last ones check when ensureTable and writeTable
 * create, keep or replace a file. Records are numbered from 1, so record n is at index n - 1 in
 * the vectors.
 */
#include "property/property_table.h"

#include "game/game_state.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vk::PropertyRecord;
using vk::RecordSize;
using vk::test::fileBytes;
using vk::test::TempDir;
using vk::test::writeBytes;
using Bytes = std::vector<unsigned char>;

// Joins the encoded records with nothing before, between or after them. This is the exact file
// content the tests further down expect.
Bytes tableBytes(const std::vector<PropertyRecord>& records) {
    Bytes out;
    for (const auto& record : records) {
        const auto bytes = vk::encodeRecord(record);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Integer division gives squares 1 to 10 side 0 and squares 31 to 39 side 3; 14 gives 13 / 10 = 1.
int sideOf(int square) { return (square - 1) / 10; }

TEST(DefaultTable, NamesAreTheBoardsAndFitTheRecord) {
    const auto table = vk::defaultTable();
    // The loop below indexes without a check, so a table of the wrong size has to stop the test
    // here.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(vk::TableRecords));
    for (int n = 1; n <= vk::TableRecords; ++n) {
        const PropertyRecord& record = table[n - 1];
        EXPECT_EQ(record.name, vk::Board[n].name) << n;
        const auto bytes = vk::encodeRecord(record);
        // A name too long for the record, or with a letter it can't hold, would come back
        // different from this round trip.
        EXPECT_EQ(vk::decodeRecord(bytes.data(), bytes.size()), record) << n;
        EXPECT_EQ(record.owner, 0) << n;
        EXPECT_EQ(record.houses, 0) << n;
        EXPECT_EQ(record.mortgaged, 0) << n;
        EXPECT_EQ(record.reserved, 0) << n;
    }
}

TEST(DefaultTable, StreetPricesRiseAroundTheBoardGroupByGroup) {
    const auto table = vk::defaultTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(vk::TableRecords));
    std::int32_t previous = 0;
    for (int square = 1; square < vk::SquareCount; ++square) {
        if (!vk::isStreet(square))
            continue;
        const PropertyRecord& street = table[square - 1];
        // Equal prices are allowed because streets of one group share a price.
        EXPECT_GE(street.price, previous) << square;
        previous = street.price;

        // One house price for each side of the board: square 14 is on side 1, so a house there
        // costs 1000.
        const std::int32_t housePrices[] = {500, 1000, 1500, 2000};
        EXPECT_EQ(street.housePrice, housePrices[sideOf(square)]) << square;
        EXPECT_LE(street.housePrice, vk::MaxHousePrice);

        for (std::size_t i = 1; i < street.rent.size(); ++i)
            EXPECT_GT(street.rent[i], street.rent[i - 1]) << square << " Rent(" << i << ")";
        // Ties the last rent to the third: a rent[2] of 600 allows a rent[5] from 2400 to 3600.
        EXPECT_GE(street.rent[5], 4 * street.rent[2]) << square;
        EXPECT_LE(street.rent[5], 6 * street.rent[2]) << square;
    }
    // Indexes 0 and 38 are records 1 and 39, the two ends of the price range.
    EXPECT_GE(table[0].price, 500);
    EXPECT_LE(table[0].price, 700);
    EXPECT_GE(table[38].price, 3500);
    EXPECT_LE(table[38].price, 4500);

    // Within a group the streets before the last cost the same, and the last costs more, by half
    // at most. After a price of 3500 the last may cost up to 3500 * 3 / 2 = 5250.
    for (const auto& group : vk::StreetGroups) {
        const int last = group.streets[group.size - 1];
        const std::int32_t price = table[group.streets[0] - 1].price;
        // Stops before the last street, which has its own rule below; in a group of two it does
        // not run at all.
        for (int i = 1; i + 1 < group.size; ++i)
            EXPECT_EQ(table[group.streets[i] - 1].price, price) << group.streets[i];
        EXPECT_GT(table[last - 1].price, price) << last;
        EXPECT_LE(table[last - 1].price, price * 3 / 2) << last;
    }
}

// Railways fill the first four rents and leave two at 0. Utilities have a price but no rents in
// the table, and the remaining squares hold zeros throughout. Streets are passed over, as the test
// above covers them.
TEST(DefaultTable, RailwaysUtilitiesAndTheRest) {
    const auto table = vk::defaultTable();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(vk::TableRecords));
    for (int square = 1; square < vk::SquareCount; ++square) {
        SCOPED_TRACE(square);
        const PropertyRecord& record = table[square - 1];
        switch (vk::Board[square].kind) {
        case vk::SquareKind::Street:
            break;
        case vk::SquareKind::Railway:
            EXPECT_EQ(record.price, 2000);
            EXPECT_EQ(record.housePrice, 0);
            EXPECT_EQ(record.rent, (std::array<std::int32_t, 6>{250, 500, 1000, 2000, 0, 0}));
            break;
        case vk::SquareKind::Utility:
            EXPECT_EQ(record.price, 1500);
            EXPECT_EQ(record.housePrice, 0);
            EXPECT_EQ(record.rent, (std::array<std::int32_t, 6>{}));
            break;
        default:
            EXPECT_EQ(record.price, 0);
            EXPECT_EQ(record.housePrice, 0);
            EXPECT_EQ(record.rent, (std::array<std::int32_t, 6>{}));
        }
    }
}

TEST(DefaultTable, IsTheShippedSourceFile) {
    // The binary embeds the source at configure time; a stale copy would
    // hand a player who lost his table different numbers from a fresh build.
    std::ifstream in(std::string(VARKONDA_SOURCE_DIR) + "/data/property_table.csv", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto parsed = vk::parseTableSource(text.str(), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, vk::defaultTable());
}

// Builds a complete source of simple records and swaps the line equal to replaceLine for another.
// An empty replacement leaves a blank line, so that record is missing. If nothing matches, as with
// two empty strings, the text stays plain.
std::string sourceWith(const std::string& replaceLine, const std::string& by) {
    std::string text = "record,name,price,house price,rent0,rent1,rent2,rent3,rent4,rent5\n";
    for (int n = 1; n <= vk::TableRecords; ++n) {
        const std::string line = std::to_string(n) + ",Tér " + std::to_string(n) + ",100,50,1,2,3,4,5,6";
        text += (line == replaceLine ? by : line) + "\n";
    }
    return text;
}

TEST(TableSource, AcceptsTheUsualVariantsOfTheFormat) {
    const std::string plain = sourceWith("", "");
    const auto base = vk::parseTableSource(plain);
    ASSERT_TRUE(base);
    EXPECT_EQ((*base)[4].name, "Tér 5");
    EXPECT_EQ((*base)[4].rent, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));

    // The same text with Windows line ends, a UTF-8 byte order mark in front and blank lines at
    // the end must give the same records.
    std::string crlf;
    for (char c : plain)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto withCrlf = vk::parseTableSource("\xEF\xBB\xBF" + crlf + "\r\n\r\n");
    ASSERT_TRUE(withCrlf);
    EXPECT_EQ(*withCrlf, *base);

    // Blanks around a field are dropped, a comma inside quotes belongs to the name, and a doubled
    // quote stands for one.
    const auto quoted = vk::parseTableSource(
        sourceWith("5,Tér 5,100,50,1,2,3,4,5,6", " 5 , \"Tér, \"\"öt\"\"\" , 100,50,1,2,3,4,5,6"));
    ASSERT_TRUE(quoted);
    EXPECT_EQ((*quoted)[4].name, "Tér, \"öt\"");
    EXPECT_EQ((*quoted)[4].price, 100);

    // Records in any order.
    const auto swapped = vk::parseTableSource(
        sourceWith("1,Tér 1,100,50,1,2,3,4,5,6", "").append("1,Tér 1,100,50,1,2,3,4,5,6\n"));
    ASSERT_TRUE(swapped);
    // Record 1 now stands on the last line, so this holds only if records are placed by their
    // number and not by their position.
    EXPECT_EQ(*swapped, *base);
}

// Each case spoils record 5 alone, apart from the empty source. Limits are tried one step outside:
// 32768 for a house price, 1000001 for a price, 40 and 0 for the record number.
TEST(TableSource, RejectsWhatCannotBeAGoodTable) {
    const std::string line5 = "5,Tér 5,100,50,1,2,3,4,5,6";
    const struct {
        // A std::string with an explicit length, where needed, keeps the bytes after a NUL; a C
        // string would stop there.
        std::string source;
        const char* why;
    } cases[] = {
        {sourceWith(line5, "5,Tér 5,100,50,1,2,3,4,5"), "9 fields"},
        {sourceWith(line5, "5,Tér 5,100,50,1,2,3,4,5,6,7"), "11 fields"},
        {sourceWith(line5, "5,Tér 5,száz,50,1,2,3,4,5,6"), "price is not a whole number"},
        {sourceWith(line5, "5,Tér 5,100x,50,1,2,3,4,5,6"), "price is not a whole number"},
        {sourceWith(line5, "5,Tér 5,,50,1,2,3,4,5,6"), "price is not a whole number"},
        {sourceWith(line5, "5,Tér 5,9999999999,50,1,2,3,4,5,6"), "price is not a whole number"},
        {sourceWith(line5, "5,Tér 5,100,-50,1,2,3,4,5,6"), "house price is negative"},
        {sourceWith(line5, "5,Tér 5,100,32768,1,2,3,4,5,6"), "house price above 32767"},
        {sourceWith(line5, "5,Tér 5,1000001,50,1,2,3,4,5,6"), "price above 1000000"},
        {sourceWith(line5, "5,Tér 5,100,50,1,2,3,4,5,2147483647"), "Rent(5) above 1000000"},
        {sourceWith(line5, "40,Tér 5,100,50,1,2,3,4,5,6"), "record number 40"},
        {sourceWith(line5, "0,Tér 5,100,50,1,2,3,4,5,6"), "record number 0"},
        {sourceWith(line5, "4,Tér 5,100,50,1,2,3,4,5,6"), "record 4 appears twice"},
        {sourceWith(line5, ""), "record 5 is missing"},
        {sourceWith(line5, "5,ABCDEFGHIJKLMNOPQRSTUVWXYZ,100,50,1,2,3,4,5,6"), "longer than 25"},
        {sourceWith(line5, "5,Kõfaragó tér,100,50,1,2,3,4,5,6"), "cannot store"},
        {sourceWith(line5, "5,T\xC3r,100,50,1,2,3,4,5,6"), "cannot store"},
        // A NUL would read back from the file as a blank.
        {sourceWith(line5, std::string("5,T\0r 5,100,50,1,2,3,4,5,6", 26)), "cannot store"},
        {sourceWith(line5, std::string("5,\"T\0r 5\",100,50,1,2,3,4,5,6", 28)), "cannot store"},
        {sourceWith(line5, "5,\"Tér 5,100,50,1,2,3,4,5,6"), "unbalanced quotes"},
        {"", "record 1 is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        EXPECT_FALSE(vk::parseTableSource(c.source, &error));
        // The reason may stand anywhere in the message, so the wording around it is free to
        // change.
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // The line number points at the culprit (the header is line 1).
    std::string error;
    vk::parseTableSource(sourceWith(line5, "5,Tér 5,x,50,1,2,3,4,5,6"), &error);
    EXPECT_EQ(error.rfind("line 6:", 0), 0u) << error;
}

// The name limit counts characters, not UTF-8 bytes: 25 times Ő is 50 bytes in this source and
// still fits. Tabs are not trimmed like blanks. The last case takes the prices to their highest
// accepted values.
TEST(TableSource, WhatItAcceptsReadsBackFromTheFileUnchanged) {
    // Names at the edges of what the record holds. Blanks inside the quotes
    // cannot be kept (the file pads with blanks and every reader trims them),
    // so they go at once rather than vanishing on the way through the file.
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"5,\"  Tér 5  \",100,50,1,2,3,4,5,6", "Tér 5"},
        {"5,\"   \",100,50,1,2,3,4,5,6", ""},
        {"5,\"\",100,50,1,2,3,4,5,6", ""},
        {"5,\" ABCDEFGHIJKLMNOPQRSTUVWXY \",100,50,1,2,3,4,5,6", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"5,ŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐ,100,50,1,2,3,4,5,6", "ŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐŐ"},
        {"5,\"\tTér\t5\",100,50,1,2,3,4,5,6", "\tTér\t5"},
        {"5,\"\"\"Tér\"\" 5\",100,50,1,2,3,4,5,6", "\"Tér\" 5"},
        {"5,Tér 5,1000000,32767,0,0,0,0,0,1000000", "Tér 5"},
    };
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto records = vk::parseTableSource(sourceWith("5,Tér 5,100,50,1,2,3,4,5,6", c.line), &error);
        ASSERT_TRUE(records) << error;
        EXPECT_EQ((*records)[4].name, c.name);
        // The cases share one path, so each write has to replace the table of the case before.
        ASSERT_TRUE(vk::writeTable(path, *records));
        const vk::PropertyTable table(path, vk::PropertyTable::Mode::Read);
        ASSERT_EQ(table.recordCount(), vk::TableRecords);
        for (int n = 1; n <= vk::TableRecords; ++n)
            EXPECT_EQ(table.read(n), (*records)[n - 1]) << n;
    }
}

// Anything shorter than one whole record counts as no table and gets the default. From one record
// up, the file is the player's and is left alone.
TEST(EnsureTable, WritesTheDefaultOnlyWhereThereIsNoTable) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    const Bytes shipped = tableBytes(vk::defaultTable());
    ASSERT_EQ(shipped.size(), vk::TableRecords * RecordSize);

    const struct {
        const char* what;
        bool exists;
        std::size_t length;
    } missingOrEmpty[] = {{"missing", false, 0}, {"empty", true, 0}, {"no whole record", true, RecordSize - 1}};
    for (const auto& c : missingOrEmpty) {
        SCOPED_TRACE(c.what);
        // Removes the default table written for the previous case, which would otherwise be found
        // and kept.
        fs::remove(path);
        if (c.exists)
            writeBytes(path, Bytes(c.length, 'x'));
        EXPECT_TRUE(vk::ensureTable(path));
        EXPECT_EQ(fileBytes(path), shipped);
    }

    // A table a player has edited, even a short one, stays as it is.
    PropertyRecord edited = vk::defaultTable()[0];
    edited.price = 777;
    Bytes mine = tableBytes({edited});
    // The extra byte makes the length no multiple of RecordSize, and even this must survive
    // unchanged.
    mine.push_back(0x42);
    writeBytes(path, mine);
    EXPECT_TRUE(vk::ensureTable(path));
    EXPECT_EQ(fileBytes(path), mine);
}

TEST(EnsureTable, FailuresLeaveNoScratchFileBehind) {
    TempDir folder;
    // The missing folder is not created for the caller; both functions report failure.
    EXPECT_FALSE(vk::ensureTable(folder.file("no such folder/SaveTab.dat")));
    EXPECT_FALSE(vk::writeTable(folder.file("no such folder/SaveTab.dat"), vk::defaultTable()));

    // A folder where the table should be is not a table, and is not replaced.
    const std::string dir = folder.file("SaveTab.dat");
    fs::create_directory(dir);
    EXPECT_FALSE(vk::ensureTable(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(vk::writeTable(dir, vk::defaultTable()));
    EXPECT_TRUE(fs::is_directory(dir));

    // The one entry left is the folder named SaveTab.dat. A scratch file forgotten by one of the
    // failed calls would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("")), fs::directory_iterator()), 1);
}

// The old file is 50 records long and the new table 2, so any bytes left over from the old one
// would show in the comparison.
TEST(EnsureTable, WriteTableReplacesTheWholeFile) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    writeBytes(path, Bytes(50 * RecordSize, 0xCC));
    const auto table = vk::defaultTable();
    const std::vector<PropertyRecord> two(table.begin(), table.begin() + 2);
    ASSERT_TRUE(vk::writeTable(path, two));
    EXPECT_EQ(fileBytes(path), tableBytes(two));
}

} // namespace
