/*
 * Pins down how a property record turns into its 65 bytes on disk and back, and how its value is
 * worked out. Everything happens on buffers in memory: a record is encoded, the bytes are compared
 * with values written out by hand, and decoding must return what the bytes can still tell. Names
 * take one byte per character in a fixed field, numbers are little-endian, and decoding accepts
 * input that is cut short or absent.
 */
#include "property/property_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vk::PropertyRecord;
using vk::RecordBytes;

// Gives the raw name field, padding included and not converted to UTF-8, so tests can compare it
// with single-byte codes.
std::string nameField(const RecordBytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), vk::NameLength);
}

TEST(PropertyRecord, EveryFieldSitsAtItsOffsetLittleEndian) {
    PropertyRecord record;
    record.name = "Dóm tér";
    // Four different bytes, so a swapped byte order or a shifted field shows up.
    record.price = 0x01020304;
    record.mortgaged = -1;
    record.owner = 3;
    record.houses = 5;
    record.housePrice = 32767;
    record.rent = {0x11223344, 1, -2, 300, 0x7FFFFFFF, 40000};
    record.reserved = 0x0A0B;

    const RecordBytes bytes = vk::encodeRecord(record);
    // Seven characters take seven bytes here, though the name is longer in UTF-8; 18 blanks fill
    // the field to 25.
    EXPECT_EQ(nameField(bytes), "D\xF3m t\xE9r" + std::string(18, ' '));
    // Offsets are written out and not computed, since they are the file format. The numbers follow
    // the 25 bytes of the name; 300, for example, is 0x012C and is stored as 2C 01.
    const struct {
        std::size_t at;
        std::vector<std::uint8_t> expected;
    } fields[] = {
        {25, {0x04, 0x03, 0x02, 0x01}}, // Price
        {29, {0xFF, 0xFF}},             // Mortgaged -1
        {31, {0x03, 0x00}},             // Owner
        {33, {0x05, 0x00}},             // Houses: hotel
        {35, {0xFF, 0x7F, 0x00, 0x00}}, // HousePrice
        {39, {0x44, 0x33, 0x22, 0x11}}, // Rent(0)
        {43, {0x01, 0x00, 0x00, 0x00}},
        {47, {0xFE, 0xFF, 0xFF, 0xFF}}, // a negative rent
        {51, {0x2C, 0x01, 0x00, 0x00}},
        {55, {0xFF, 0xFF, 0xFF, 0x7F}},
        {59, {0x40, 0x9C, 0x00, 0x00}}, // Rent(5)
        {63, {0x0B, 0x0A}},             // Reserved
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.at);
        const std::vector<std::uint8_t> got(bytes.begin() + static_cast<long>(field.at),
                                            bytes.begin() + static_cast<long>(field.at + field.expected.size()));
        EXPECT_EQ(got, field.expected);
    }

    // Decoding the same bytes must restore negative values too, so signs survive the trip.
    EXPECT_EQ(vk::decodeRecord(bytes.data(), bytes.size()), record);
}

TEST(PropertyRecord, NamesArePaddedCutByCharactersAndTrimmed) {
    // Thirty characters of two bytes each, 60 bytes in UTF-8.
    const std::string o30 = [] {
        std::string s;
        for (int i = 0; i < 30; ++i)
            s += "ő";
        return s;
    }();
    // Leading blanks are kept on disk and dropped only on reading, so the two expectations can
    // differ. A character the single-byte set lacks becomes a question mark for good.
    const struct {
        std::string name;
        std::string onDisk; // before the padding blanks
        std::string readBack;
    } cases[] = {
        {"Piac tér", "Piac t\xE9r", "Piac tér"},
        {"", "", ""},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        // 25 characters, 50 bytes of UTF-8: the cut counts characters.
        {o30, std::string(25, '\xF5'), o30.substr(0, 50)},
        {std::string(24, 'x') + "űy", std::string(24, 'x') + "\xFB", std::string(24, 'x') + "ű"},
        {"  Piac tér  ", "  Piac t\xE9r  ", "Piac tér"},
        {"中 utca", "? utca", "? utca"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyRecord record;
        record.name = c.name;
        const RecordBytes bytes = vk::encodeRecord(record);
        // The padding length is unsigned, so a row's disk text must not exceed 25 bytes.
        EXPECT_EQ(nameField(bytes), c.onDisk + std::string(vk::NameLength - c.onDisk.size(), ' '));
        EXPECT_EQ(vk::decodeRecord(bytes.data(), bytes.size()).name, c.readBack);
    }
}

TEST(PropertyRecord, ShortOrDamagedBytesReadAsBlanksAndZeros) {
    PropertyRecord full;
    full.name = "Óváros";
    full.price = 0x01020304;
    full.mortgaged = -1;
    full.owner = 2;
    full.rent = {1, 2, 3, 4, 5, 6};
    const RecordBytes bytes = vk::encodeRecord(full);

    EXPECT_EQ(vk::decodeRecord(bytes.data(), 0), PropertyRecord{});
    // The length claims a full record, so the null pointer has to be noticed by itself.
    EXPECT_EQ(vk::decodeRecord(nullptr, 65), PropertyRecord{});

    // 25 bytes of name and two of the price.
    const PropertyRecord upToPrice = vk::decodeRecord(bytes.data(), 27);
    EXPECT_EQ(upToPrice.name, "Óváros");
    EXPECT_EQ(upToPrice.price, 0x0304); // only the two low bytes were there
    EXPECT_EQ(upToPrice.mortgaged, 0);

    // Only the first byte of the flag, FF, is there. It reads as 255 and not as -1, because the
    // absent high byte counts as zero.
    const PropertyRecord halfFlag = vk::decodeRecord(bytes.data(), 30);
    EXPECT_EQ(halfFlag.price, 0x01020304);
    EXPECT_EQ(halfFlag.mortgaged, 0x00FF);
    EXPECT_EQ(halfFlag.owner, 0);
    EXPECT_EQ(halfFlag.rent, (std::array<std::int32_t, 6>{}));

    // Zero bytes where blanks belong, as a file grown by a careless writer has.
    RecordBytes zeros{};
    // The zeros after the name must be dropped like padding blanks.
    zeros[0] = 'A';
    zeros[1] = 'b';
    EXPECT_EQ(vk::decodeRecord(zeros.data(), zeros.size()).name, "Ab");
    const RecordBytes allZero{};
    EXPECT_EQ(vk::decodeRecord(allZero.data(), allZero.size()), PropertyRecord{});
}

// The value is the price plus houses times house price: 1200 + 3 x 500 = 2700. In the last row the
// product alone is 10 000 000 000, so the sum has to be widened before multiplying.
TEST(PropertyRecord, ValueCountsAHotelAsFiveHouses) {
    const struct {
        std::int32_t price;
        std::int16_t houses;
        std::int32_t housePrice;
        std::int64_t value;
    } cases[] = {
        {2000, 0, 1000, 2000},
        {1200, 3, 500, 2700},
        {4000, 5, 2000, 14000},
        // No 32-bit overflow on a table someone filled with huge numbers.
        {2'000'000'000, 5, 2'000'000'000, 12'000'000'000},
    };
    for (const auto& c : cases) {
        PropertyRecord record;
        record.price = c.price;
        record.houses = c.houses;
        record.housePrice = c.housePrice;
        EXPECT_EQ(record.value(), c.value) << c.price << " + " << c.houses << " x " << c.housePrice;
    }
}

} // namespace
