/*
 * Holds the binary form of a saved game and of the save index to bytes written out by hand.
 * sampleGame and sampleGameBytes describe the same game twice, once as a record and once as raw
 * bytes, and sampleIndex and sampleIndexBytes do the same for the index, so a change to one of a
 * pair needs the same change in the other. The tests encode the record and compare it with the
 * bytes, then decode the bytes and compare them with the record. The rest covers short, long and
 * damaged input, texts too wide for their field, and the scaling of token coordinates.
 */
#include "saves/save_records.h"

#include "text/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Golden files are written out by hand from the layout: numbers byte by byte,
// texts as their cp1250 bytes with the blanks that fill the field.
struct Golden {
    // The buffer gets its full size at once and does not grow. Both writers go through vector::at,
    // so an offset past the end throws instead of writing outside the record.
    Bytes bytes;
    Golden(std::size_t size, std::uint8_t fill) : bytes(size, fill) {}
    Golden& at(std::size_t offset, std::initializer_list<std::uint8_t> values) {
        for (std::uint8_t v : values)
            bytes.at(offset++) = v;
        return *this;
    }
    // The loop runs over the width and not over the text, so a short text is filled up with blanks
    // and one longer than the field is cut.
    Golden& text(std::size_t offset, std::size_t width, const std::string& cp1250) {
        for (std::size_t i = 0; i < width; ++i)
            bytes.at(offset + i) = i < cp1250.size() ? static_cast<std::uint8_t>(cp1250[i]) : 0x20;
        return *this;
    }
};

// Element 0 of each per-player array is a filler, as players count from 1. Player 3 is out and
// nameless although playerCount is 4, and one purse and one coordinate are negative, so that gaps
// and signs go through the codec too.
SavedGameRecord sampleGame() {
    SavedGameRecord r;
    r.currentPlayer = 3;
    r.playerInGame = {0, true, true, false, true};
    r.playerPosition = {0, 12, 30, 0, 39};
    r.jailFreeCards = {0, 0, 2, 0, 1};
    r.doublesRolled = true;
    r.playerInJail = {0, false, true, false, false};
    r.doublesCount = 2;
    r.jailTurnsLeft = {0, 0, 3, 0, 0};
    r.tokenTop = {0, fixedFromTwips(11250), fixedFromTwips(11250), fixedFromTwips(722),
                  fixedFromTwips(-15)};
    r.tokenLeft = {0, fixedFromTwips(10530), fixedFromTwips(0), fixedFromTwips(9030),
                   fixedFromTwips(0)};
    r.squareNameCaption = "Piac tér";
    r.moneyCaption = " 15 000,-Ft";
    r.playerNameCaption = "Árvíztűrő";
    r.currentPlayerCaption = "3";
    r.playerName = {"", "Anna", "Béla", "", "Dani"};
    r.playerCount = 4;
    r.playerCash = {0, 15000, -250, 0, 123456};
    r.timesJailed = {0, 1, 0, 0, 7};
    return r;
}

// Numbers are little-endian and a true flag is FF FF. The 11250 twips of tokenTop are stored as
// 112500000, which is 0x06B49D20 and so begins 20 9D B4 06. Bytes not set here keep the zero fill:
// the reserved ones, and the tokenLeft of players 2 and 4 at 96 and 112, which are 0 in
// sampleGame.
Bytes sampleGameBytes() {
    Golden g(SavedGameSize, 0x00);
    g.at(0, {0x03, 0x00})                                            // currentPlayer
        .at(10, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF})    // playerInGame
        .at(18, {0x0C, 0x00, 0x1E, 0x00, 0x00, 0x00, 0x27, 0x00})    // playerPosition
        .at(26, {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00})    // jailFreeCards
        .at(34, {0xFF, 0xFF})                                        // doublesRolled
        .at(36, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00})    // playerInJail
        .at(44, {0x02, 0x00})                                        // doublesCount
        .at(48, {0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00})    // jailTurnsLeft
        .at(56, {0x20, 0x9D, 0xB4, 0x06, 0x00, 0x00, 0x00, 0x00})    // tokenTop: 11250
        .at(64, {0x20, 0x9D, 0xB4, 0x06, 0x00, 0x00, 0x00, 0x00})    //           11250
        .at(72, {0x20, 0x2B, 0x6E, 0x00, 0x00, 0x00, 0x00, 0x00})    //           722
        .at(80, {0x10, 0xB6, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})    //           -15
        .at(88, {0x20, 0xC0, 0x46, 0x06, 0x00, 0x00, 0x00, 0x00})    // tokenLeft: 10530
        .at(104, {0x60, 0xDE, 0x61, 0x05, 0x00, 0x00, 0x00, 0x00})   //            9030
        .text(120, 30, "Piac t\xE9r")                                // squareNameCaption
        .text(150, 20, " 15 000,-Ft")                                // moneyCaption
        .text(170, 30, "\xC1rv\xEDzt\xFBr\xF5")                      // playerNameCaption
        .text(200, 1, "3")                                           // currentPlayerCaption
        .text(201, 30, "Anna")
        .text(231, 30, "B\xE9la")
        .text(261, 30, "")
        .text(291, 30, "Dani")
        .at(321, {0x04, 0x00})                                       // playerCount
        .at(323, {0x98, 0x3A, 0x00, 0x00, 0x06, 0xFF, 0xFF, 0xFF})   // playerCash
        .at(331, {0x00, 0x00, 0x00, 0x00, 0x40, 0xE2, 0x01, 0x00})
        .at(339, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00});  // timesJailed
    return g.bytes;
}

// Slots 0, 2 and 3 stay empty. The name in slot 4 is exactly as long as its field, so no blank
// separates it from the file name behind it.
SaveIndexRecord sampleIndex() {
    SaveIndexRecord index;
    index.slots[1] = {"Első mentés", "SavePlay1.dat", "2000.05.05 - 10:05:20"};
    index.slots[4] = {std::string(50, 'N'), "SavePlay4.dat", "2024.12.31 - 23:59:59"};
    return index;
}

// An entry is three texts of 50 bytes, so slot k starts at 150 * k: slot 1 at 150, slot 4 at 600.
// The fill is 0x20 and not zero because an empty slot is written as blanks.
Bytes sampleIndexBytes() {
    Golden g(SaveIndexSize, 0x20);
    g.text(150, 50, "Els\xF5 ment\xE9s")
        .text(200, 50, "SavePlay1.dat")
        .text(250, 50, "2000.05.05 - 10:05:20")
        .text(600, 50, std::string(50, 'N'))
        .text(650, 50, "SavePlay4.dat")
        .text(700, 50, "2024.12.31 - 23:59:59");
    return g.bytes;
}

Bytes asBytes(const auto& array) { return Bytes(array.begin(), array.end()); }

TEST(SavedGameRecordFile, IsWrittenByteForByteAsTheLayoutSays) {
    EXPECT_EQ(asBytes(encodeSavedGame(sampleGame())), sampleGameBytes());
}

TEST(SavedGameRecordFile, ReadsBackEveryField) {
    const Bytes golden = sampleGameBytes();
    const auto read = decodeSavedGame(golden.data(), golden.size());
    ASSERT_TRUE(read);
    // Texts come back with the blanks that fill their fields.
    SavedGameRecord expected = sampleGame();
    // "Béla" is five bytes in UTF-8 but four in cp1250, so the 30-byte field adds 26 blanks. The
    // money caption has 11 characters in a field of 20, hence 9.
    EXPECT_EQ(read->playerName[2], "Béla" + std::string(26, ' '));
    EXPECT_EQ(read->moneyCaption, " 15 000,-Ft" + std::string(9, ' '));
    SavedGameRecord unpadded = *read;
    // Only the right end is trimmed. The money caption begins with a blank of its own, which has
    // to survive for the comparison with sampleGame to hold.
    for (std::string* text : {&unpadded.squareNameCaption, &unpadded.moneyCaption,
                              &unpadded.playerNameCaption, &unpadded.currentPlayerCaption})
        *text = trimmedRight(*text);
    for (std::string& name : unpadded.playerName)
        name = trimmedRight(name);
    EXPECT_EQ(unpadded, expected);
    EXPECT_EQ(twipsFromFixed(read->tokenTop[4]), -15);
    // The texts in *read still carry their blanks, so this also shows that encoding padded texts
    // does not shift or lengthen a field.
    EXPECT_EQ(asBytes(encodeSavedGame(*read)), golden);
}

TEST(SavedGameRecordFile, TheReservedFieldsAreNeitherKeptNorWritten) {
    Bytes bytes = sampleGameBytes();
    // Offsets 2 and 9 lie between currentPlayer and playerInGame, and 46 between doublesCount and
    // jailTurnsLeft. No field of the record covers them, so the encoder puts zeros back there.
    bytes[2] = 0x55;
    bytes[9] = 0x66;
    bytes[46] = 0x77;
    const auto read = decodeSavedGame(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(asBytes(encodeSavedGame(*read)), sampleGameBytes());
}

TEST(SavedGameRecordFile, AShortFileIsNoRecordAndALongerOneIsReadToItsFirst347Bytes) {
    Bytes bytes = sampleGameBytes();
    // The buffer is whole here; it is the size passed in, 346, that makes the decoder refuse.
    EXPECT_FALSE(decodeSavedGame(bytes.data(), SavedGameSize - 1));
    EXPECT_FALSE(decodeSavedGame(nullptr, 0));
    bytes.push_back(0x42);
    const auto read = decodeSavedGame(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(asBytes(encodeSavedGame(*read)), sampleGameBytes());
}

TEST(SaveIndexFile, IsWrittenByteForByteAsTheLayoutSays) {
    EXPECT_EQ(asBytes(encodeSaveIndex(sampleIndex())), sampleIndexBytes());
}

TEST(SaveIndexFile, ReadsBackTheUsedSlots) {
    const Bytes golden = sampleIndexBytes();
    const SaveIndexRecord read = decodeSaveIndex(golden.data(), golden.size());
    std::vector<bool> used;
    for (const SlotEntry& entry : read.slots)
        used.push_back(entry.used());
    EXPECT_EQ(used, (std::vector<bool>{false, true, false, false, true}));
    EXPECT_EQ(trimmed(read.slots[1].name), "Első mentés");
    EXPECT_EQ(read.slots[1].savedAt, "2000.05.05 - 10:05:20" + std::string(29, ' '));
    EXPECT_EQ(asBytes(encodeSaveIndex(read)), golden);
}

TEST(SaveIndexFile, AMissingOrCutIndexShowsWhatIsThereAndBlanksForTheRest) {
    for (const SlotEntry& entry : decodeSaveIndex(nullptr, 0).slots)
        EXPECT_FALSE(entry.used());

    // Cut inside slot 1's name: slot 1 keeps the part that is there.
    const Bytes golden = sampleIndexBytes();
    // Slot 1's name starts at byte 150, so 154 bytes leave four of it. The fourth is 0xF5, which
    // becomes the two UTF-8 bytes C5 91.
    const SaveIndexRecord cut = decodeSaveIndex(golden.data(), 154);
    EXPECT_EQ(trimmed(cut.slots[1].name), "Els\xC5\x91");
    EXPECT_EQ(trimmed(cut.slots[1].fileName), "");
    EXPECT_FALSE(cut.slots[4].used());
}

TEST(SaveIndexFile, ANameOfBlanksLeavesTheSlotEmpty) {
    // Whether a slot is used hangs on its name alone: the file name and the time are filled in
    // here and do not count.
    SlotEntry entry{"     ", "SavePlay0.dat", "2000.05.05 - 10:05:20"};
    EXPECT_FALSE(entry.used());
    entry.name = " x ";
    EXPECT_TRUE(entry.used());
}

// Longer texts are cut at their field's width, counted in characters, and
// never run into the next field.
TEST(SavedRecordTexts, AreCutAtTheirWidth) {
    SaveIndexRecord index;
    index.slots[0].name = std::string(60, 'x');
    index.slots[0].fileName = "SavePlay0.dat";
    const auto indexBytes = encodeSaveIndex(index);
    EXPECT_EQ(std::string(indexBytes.begin(), indexBytes.begin() + 50), std::string(50, 'x'));
    EXPECT_EQ(std::string(indexBytes.begin() + 50, indexBytes.begin() + 63), "SavePlay0.dat");

    SavedGameRecord game;
    // The letter takes two bytes in UTF-8, so the name is 70 bytes but 35 characters long. A cut
    // counted in bytes would leave 15 letters instead of the 30 expected below.
    std::string longName;
    for (int i = 0; i < 35; ++i)
        longName += "ő";
    game.playerName[1] = longName;
    game.playerName[2] = "Béla";
    game.squareNameCaption = std::string(40, 's');
    game.moneyCaption = std::string(25, 'm');
    game.currentPlayerCaption = "12";
    const auto bytes = encodeSavedGame(game);
    EXPECT_EQ(std::string(bytes.begin() + 201, bytes.begin() + 231), std::string(30, '\xF5'));
    EXPECT_EQ(std::string(bytes.begin() + 231, bytes.begin() + 235), "B\xE9la");
    EXPECT_EQ(std::string(bytes.begin() + 120, bytes.begin() + 150), std::string(30, 's'));
    EXPECT_EQ(std::string(bytes.begin() + 150, bytes.begin() + 170), std::string(20, 'm'));
    // The caption field is one byte wide, so "12" keeps its "1", and the next byte already belongs
    // to player 1's name.
    EXPECT_EQ(bytes[200], '1');
    EXPECT_EQ(bytes[201], 0xF5);
}

TEST(SavedRecordTexts, ANulOfADamagedFileReadsAsABlank) {
    Bytes bytes = sampleGameBytes();
    bytes[202] = 0x00; // inside "Anna"
    const auto read = decodeSavedGame(bytes.data(), bytes.size());
    ASSERT_TRUE(read);
    EXPECT_EQ(trimmedRight(read->playerName[1]), "A na");
}

TEST(TokenCoordinates, AreTwipsTimesTenThousandCutTowardZeroOnReading) {
    EXPECT_EQ(fixedFromTwips(11250), 112500000);
    EXPECT_EQ(twipsFromFixed(112500000), 11250);
    // 112509999 is 11250.9999 twips and reads as 11250. Below zero the cut goes the same way:
    // -159999 gives -15, not -16.
    EXPECT_EQ(twipsFromFixed(112509999), 11250);
    EXPECT_EQ(twipsFromFixed(-150000), -15);
    EXPECT_EQ(twipsFromFixed(-159999), -15);
    // Divided by ten thousand these are still about 9.2e14 either way, far beyond a 32-bit number,
    // so the answer is no value and not a wrapped one.
    EXPECT_FALSE(twipsFromFixed(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(twipsFromFixed(std::numeric_limits<std::int64_t>::min()));
}

} // namespace
} // namespace vk
