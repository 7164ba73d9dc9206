/*
 * Tests the table file through PropertyTable and resetTable, in a temporary folder, looking at the
 * raw bytes on disk as well as at the records read back. The expected files are put together from
 * encoded sample records, so the class's writing is not checked by its own reading alone. Record n
 * starts at byte (n - 1) x 65; reads past the end give empty records, and writes past it fill the
 * gap. Read mode leaves the disk alone, while ReadWrite creates the file when there is none.
 */
#include "property/property_table.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vk::PropertyRecord;
using vk::PropertyTable;
using vk::RecordSize;
using vk::test::fileBytes;
using vk::test::openFileCount;
using vk::test::OpenFilesList;
using vk::test::TempDir;
using vk::test::writeBytes;
using Bytes = std::vector<unsigned char>;

// Makes a record whose fields vary with n, so one read from the wrong place does not match. For 9
// that is price 9007, owner 4, 3 houses and mortgaged. The accented letter makes the name pass
// through the conversion as well.
PropertyRecord sample(int n) {
    PropertyRecord record;
    record.name = "Utca " + std::to_string(n) + " ő";
    record.price = 1000 * n + 7;
    record.mortgaged = n % 2 != 0;
    record.owner = static_cast<std::int16_t>(n % 5);
    record.houses = static_cast<std::int16_t>(n % 6);
    record.housePrice = 500 + n;
    record.rent = {n, 2 * n, 3 * n, 4 * n, 5 * n, 6 * n};
    record.reserved = static_cast<std::int16_t>(n);
    return record;
}

// Copies the fixed array into a vector so that it can be compared with, and appended to, file
// contents.
Bytes encoded(const PropertyRecord& record) {
    const auto bytes = vk::encodeRecord(record);
    return Bytes(bytes.begin(), bytes.end());
}

// There is no bounds check: at + length must not pass the end of the bytes.
Bytes slice(const Bytes& bytes, std::size_t at, std::size_t length) {
    return Bytes(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
}

TEST(PropertyTable, RecordsAreWrittenWholeAtTheirPlaceAndFlushed) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    {
        // The file does not exist yet; opening it for writing creates it with no records.
        PropertyTable table(path, PropertyTable::Mode::ReadWrite);
        ASSERT_TRUE(table.isOpen());
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(table.recordCount(), 0);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(table.write(n, sample(n)));

        // Still open: what a copy of the file (a save) would see.
        const Bytes onDisk = fileBytes(path);
        ASSERT_EQ(onDisk.size(), 3 * RecordSize);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(slice(onDisk, (n - 1) * RecordSize, RecordSize), encoded(sample(n))) << n;

        // Rewriting the middle record must neither lengthen the file nor touch its neighbours.
        ASSERT_TRUE(table.write(2, sample(9)));
        EXPECT_EQ(table.recordCount(), 3);
        EXPECT_EQ(table.read(1), sample(1));
        EXPECT_EQ(table.read(2), sample(9));
        EXPECT_EQ(table.read(3), sample(3));
    }
    // The first table is closed by now, so these values come from the file and not from anything
    // it held in memory.
    PropertyTable again(path, PropertyTable::Mode::Read);
    EXPECT_EQ(again.recordCount(), 3);
    EXPECT_EQ(again.read(2), sample(9));
    EXPECT_EQ(again.read(3), sample(3));
}

TEST(PropertyTable, WritingBeyondTheEndLeavesEmptyRecordsInTheGap) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    const struct {
        std::size_t startLength;
        // Writing record 3 to an empty file leaves 130 bytes to fill. Writing record 4 to one of
        // 70 bytes starts at 195, so 125 bytes are filled, beginning inside record 2.
        int write;
    } cases[] = {{0, 3}, {RecordSize + 5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startLength);
        Bytes start = encoded(sample(1));
        // Shrinks the record to nothing in the first case; in the second it adds five marker bytes
        // that belong to record 2.
        start.resize(c.startLength, 0xAB);
        writeBytes(path, start);

        PropertyTable table(path, PropertyTable::Mode::ReadWrite);
        ASSERT_TRUE(table.write(c.write, sample(c.write)));
        // A partial record at the end is completed, not overwritten.
        Bytes expected = start;
        const Bytes blank = encoded(PropertyRecord{});
        // The fill goes on from where the file stops within a record: at 70 bytes the next one is
        // byte 5 of the blank record, so the later fields still land at their offsets.
        while (expected.size() < (c.write - 1) * RecordSize)
            expected.push_back(blank[expected.size() % RecordSize]);
        const Bytes written = encoded(sample(c.write));
        expected.insert(expected.end(), written.begin(), written.end());
        EXPECT_EQ(fileBytes(path), expected);
        // Only the price is compared, because in the second case the name of record 2 starts with
        // the marker bytes.
        for (int n = 2; n < c.write; ++n)
            EXPECT_EQ(table.read(n).price, 0) << n;
        EXPECT_EQ(table.read(c.write), sample(c.write));
    }
}

TEST(PropertyTable, ReadsBeyondTheEndFindEmptyRecords) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    Bytes twoRecords = encoded(sample(1));
    const Bytes second = encoded(sample(2));
    twoRecords.insert(twoRecords.end(), second.begin(), second.end());

    // The count takes in whole records only: 100 bytes are one record and a part that does not
    // count.
    const struct {
        std::size_t length;
        int count;
    } files[] = {{0, 0}, {30, 0}, {RecordSize, 1}, {RecordSize + 35, 1}, {2 * RecordSize, 2}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.length);
        writeBytes(path, slice(twoRecords, 0, f.length));
        PropertyTable table(path, PropertyTable::Mode::Read);
        ASSERT_TRUE(table.isOpen());
        EXPECT_EQ(table.recordCount(), f.count);
        for (int n = 1; n <= f.count; ++n)
            EXPECT_EQ(table.read(n), sample(n)) << n;
        // Record 2 is not asked for here, as the 100-byte file holds a part of it; that read is
        // checked below.
        for (int n : {0, -1, 3, 39, 1000})
            EXPECT_EQ(table.read(n), PropertyRecord{}) << n;
    }

    // A record cut short keeps the bytes that are there: 35 bytes reach up to
    // Houses, so HousePrice and the rents are missing.
    writeBytes(path, slice(twoRecords, 0, RecordSize + 35));
    PropertyTable table(path, PropertyTable::Mode::Read);
    const PropertyRecord cut = table.read(2);
    EXPECT_EQ(cut.name, sample(2).name);
    EXPECT_EQ(cut.price, sample(2).price);
    EXPECT_EQ(cut.owner, sample(2).owner);
    EXPECT_EQ(cut.houses, sample(2).houses);
    EXPECT_EQ(cut.housePrice, 0);
    EXPECT_EQ(cut.rent, (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(table.read(1), sample(1)); // reading at the end left the handle usable
}

// The game's 39 records come in with the opening; records past them, in a
// file that has more, are read when asked. Both sides of that edge must
// read, count and write alike.
TEST(PropertyTable, RecordsOnBothSidesOfTheGamesThirtyNine) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    // The sizes lie just below, at and above the 39 records read on opening.
    for (const int records : {38, 39, 40, 41}) {
        SCOPED_TRACE(records);
        Bytes file;
        for (int n = 1; n <= records; ++n) {
            const Bytes record = encoded(sample(n));
            file.insert(file.end(), record.begin(), record.end());
        }
        writeBytes(path, file);
        {
            PropertyTable table(path, PropertyTable::Mode::ReadWrite);
            EXPECT_EQ(table.recordCount(), records);
            // Starts inside the part read on opening and runs past the end of even the longest
            // file, all through one open table.
            for (int n = 37; n <= 42; ++n)
                EXPECT_EQ(table.read(n), n <= records ? sample(n) : PropertyRecord{}) << n;
            // With 38 records both writes lengthen the file, so 39 has to come before 40 to leave
            // no gap. With 41 they replace records and the count stays 41.
            ASSERT_TRUE(table.write(39, sample(90)));
            ASSERT_TRUE(table.write(40, sample(91)));
            // The open table must show the new contents on both sides of the edge, not what it
            // read at the start.
            EXPECT_EQ(table.read(39), sample(90));
            EXPECT_EQ(table.read(40), sample(91));
            EXPECT_EQ(table.recordCount(), std::max(records, 40));
        }
        // A fresh table shows that both writes reached the file.
        const PropertyTable again(path, PropertyTable::Mode::Read);
        EXPECT_EQ(again.recordCount(), std::max(records, 40));
        EXPECT_EQ(again.read(38), sample(38));
        EXPECT_EQ(again.read(39), sample(90));
        EXPECT_EQ(again.read(40), sample(91));
        // Catches stray bytes at the end, which the record count would not show.
        EXPECT_EQ(fileBytes(path).size(), static_cast<std::size_t>(std::max(records, 40)) * RecordSize);
    }
}

TEST(PropertyTable, ReadingAMissingTableCreatesNothing) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    {
        PropertyTable table(path, PropertyTable::Mode::Read);
        EXPECT_FALSE(table.isOpen());
        EXPECT_EQ(table.recordCount(), 0);
        EXPECT_EQ(table.read(1), PropertyRecord{});
        // A table that did not open refuses the write by its return value, so callers have to
        // check it.
        EXPECT_FALSE(table.write(1, sample(1)));
    }
    EXPECT_FALSE(fs::exists(path));

    // Read mode never writes, even to a table that is there.
    writeBytes(path, encoded(sample(1)));
    PropertyTable table(path, PropertyTable::Mode::Read);
    EXPECT_FALSE(table.write(1, sample(2)));
    EXPECT_EQ(fileBytes(path), encoded(sample(1)));
}

// Records count from 1; number 0 would begin 65 bytes before the file does.
TEST(PropertyTable, RejectsRecordNumbersBelowOne) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    PropertyTable table(path, PropertyTable::Mode::ReadWrite);
    EXPECT_FALSE(table.write(0, sample(1)));
    EXPECT_FALSE(table.write(-3, sample(1)));
    // Opening created the file, and the refused writes must leave it empty.
    EXPECT_EQ(fileBytes(path).size(), 0u);
}

// Counts the process's open files, which is possible only where the system lists them; elsewhere
// the test is skipped.
TEST(PropertyTable, ClosesItsFileWhenItGoesOutOfScope) {
    if (!fs::exists(OpenFilesList))
        GTEST_SKIP() << "no /proc/self/fd to count open files";
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    writeBytes(path, encoded(sample(1)));
    // The process has files of its own open, so only the difference from this count means
    // anything.
    const auto before = openFileCount();
    {
        PropertyTable reader(path, PropertyTable::Mode::Read);
        // The reader keeps its file open for as long as it lives.
        EXPECT_EQ(openFileCount(), before + 1);
    }
    {
        PropertyTable writer(path, PropertyTable::Mode::ReadWrite);
        // Writes first, so that closing is also checked on a table that has been used.
        writer.write(2, sample(2));
    }
    EXPECT_EQ(openFileCount(), before);
}

TEST(TableReset, ClearsOnlyTheGameStateBytesOfWholeRecords) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    Bytes before;
    for (int n = 1; n <= vk::TableRecords; ++n) {
        const Bytes record = encoded(sample(n));
        before.insert(before.end(), record.begin(), record.end());
    }
    // Names the game itself would never write must survive too: a leading
    // blank, an undefined code point, a zero byte.
    std::memcpy(before.data(), " \x81x\0", 4);
    // Ten bytes are less than a record, so the reset must leave them as they are.
    const Bytes tail(10, 0xAB);
    before.insert(before.end(), tail.begin(), tail.end());
    writeBytes(path, before);
    // Makes sure the tail is not counted as a record before the reset is judged.
    ASSERT_EQ(PropertyTable(path, PropertyTable::Mode::Read).recordCount(), vk::TableRecords);

    ASSERT_TRUE(vk::resetTable(path));

    Bytes expected = before;
    for (int n = 0; n < vk::TableRecords; ++n) {
        const std::size_t at = n * RecordSize;
        // 29 to 34 hold the mortgage flag, the owner and the houses, and 63 and 64 the reserved
        // field. Name, price, house price and rents lie outside these bytes and must stay.
        for (std::size_t i : {29, 30, 31, 32, 33, 34, 63, 64})
            expected[at + i] = 0;
    }
    EXPECT_EQ(fileBytes(path), expected);

    PropertyTable table(path, PropertyTable::Mode::Read);
    // Starts at 2 because the name of record 1 was overwritten above and no longer matches its
    // sample.
    for (int n = 2; n <= vk::TableRecords; ++n) {
        PropertyRecord record = sample(n);
        record.owner = record.houses = record.reserved = 0;
        record.mortgaged = false;
        EXPECT_EQ(table.read(n), record) << n;
    }
}

// A reset fails only for the file that does not exist, and does not create it. A file without one
// whole record counts as success with nothing to clear.
TEST(TableReset, MissingEmptyAndShortFiles) {
    TempDir folder;
    const std::string path = folder.file("SaveTab.dat");
    EXPECT_FALSE(vk::resetTable(path));
    EXPECT_FALSE(fs::exists(path));

    // The longer one is a byte short of a record. Its owner and houses are there and not zero, so
    // clearing them by mistake would show.
    for (std::size_t length : {std::size_t{0}, RecordSize - 1}) {
        const Bytes content = slice(encoded(sample(1)), 0, length);
        writeBytes(path, content);
        EXPECT_TRUE(vk::resetTable(path)) << length;
        EXPECT_EQ(fileBytes(path), content) << length;
    }
}

} // namespace
