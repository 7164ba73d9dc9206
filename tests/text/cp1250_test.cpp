#include "text/cp1250.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

struct Letter {
    const char* utf8;
    unsigned char byte;
};

// Every accented letter of the Hungarian alphabet, small and capital.
const Letter HungarianLetters[] = {
    {"á", 0xE1}, {"é", 0xE9}, {"í", 0xED}, {"ó", 0xF3}, {"ö", 0xF6}, {"ő", 0xF5},
    {"ú", 0xFA}, {"ü", 0xFC}, {"ű", 0xFB}, {"Á", 0xC1}, {"É", 0xC9}, {"Í", 0xCD},
    {"Ó", 0xD3}, {"Ö", 0xD6}, {"Ő", 0xD5}, {"Ú", 0xDA}, {"Ü", 0xDC}, {"Ű", 0xDB},
};

TEST(Cp1250, HungarianLettersGoBothWays) {
    for (const auto& letter : HungarianLetters) {
        SCOPED_TRACE(letter.utf8);
        const std::string byte(1, static_cast<char>(letter.byte));
        EXPECT_EQ(vk::utf8ToCp1250(letter.utf8), byte);
        EXPECT_EQ(vk::cp1250ToUtf8(byte), letter.utf8);
    }
    const std::string phrase = "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP árvíztűrő tükörfúrógép";
    const std::string bytes = vk::utf8ToCp1250(phrase);
    EXPECT_EQ(bytes.size(), 45u);
    EXPECT_EQ(vk::cp1250ToUtf8(bytes), phrase);
}

TEST(Cp1250, HighHalfMatchesTheCodePage) {
    // Spot checks across the table, where a shifted row would show.
    const struct {
        unsigned char byte;
        char32_t ch;
    } known[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x8F, 0x0179}, {0x9A, 0x0161}, {0x9F, 0x017A},
        {0xA0, 0x00A0}, {0xA5, 0x0104}, {0xB9, 0x0105}, {0xBD, 0x02DD}, {0xC0, 0x0154},
        {0xD7, 0x00D7}, {0xDF, 0x00DF}, {0xE3, 0x0103}, {0xF7, 0x00F7}, {0xFF, 0x02D9},
    };
    for (const auto& k : known)
        EXPECT_EQ(vk::cp1250ToUnicode(k.byte), k.ch) << std::hex << int{k.byte};
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(vk::cp1250ToUnicode(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b));
}

TEST(Cp1250, EveryDefinedByteRoundTripsAndTheUndefinedOnesReadAsReplacement) {
    const unsigned char undefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const bool isUndefined = std::find(std::begin(undefined), std::end(undefined), b)
                                 != std::end(undefined);
        const char32_t ch = vk::cp1250ToUnicode(byte);
        const std::string bytes(1, static_cast<char>(byte));
        if (isUndefined) {
            EXPECT_EQ(ch, vk::ReplacementCharacter) << b;
            EXPECT_EQ(vk::utf8ToCp1250(vk::cp1250ToUtf8(bytes)), "?") << b;
        } else {
            EXPECT_EQ(vk::unicodeToCp1250(ch), byte) << b;
            EXPECT_EQ(vk::utf8ToCp1250(vk::cp1250ToUtf8(bytes)), bytes) << b;
        }
    }
}

TEST(Cp1250, CharactersTheCodePageLacksBecomeQuestionMarks) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"€", "\x80"},                 // present, at the top of the table
        {"ſ", "?"},                    // long s, Latin Extended-A but not in the page
        {"õ", "?"},                    // o with tilde: the usual stand-in for ő, not ő
        {"中", "?"},                   // three-byte UTF-8
        {"😀", "?"},                   // four-byte UTF-8
        {"\xC2\x80", "?"},             // C1 control U+0080: byte 0x80 is the euro
        {"\xEF\xBF\xBD", "?"},         // U+FFFD itself
        {"Ár: 5 €, 中文 ok", "\xC1r: 5 \x80, ?? ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vk::utf8ToCp1250(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1250, MalformedUtf8BecomesQuestionMarksAndKeepsWhatFollows) {
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"a\x80z", "a?z"},             // stray continuation byte
        {"a\xC3", "a?"},               // cut off at the end
        {"\xC3z", "?z"},               // lead byte without its continuation
        {"\xE2\x82z", "?z"},           // three-byte sequence cut short: one mark
        {"\xC0\xAF", "??"},            // overlong "/"
        {"\xE0\x80\xAF", "???"},       // overlong in three bytes
        {"\xED\xA0\x80", "???"},       // UTF-16 surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF\xFE\xF5", "???"},       // bytes that never occur in UTF-8
        {"\xC3\xA9\xC3", "\xE9?"},     // a good letter then a cut one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vk::utf8ToCp1250(c.utf8), c.bytes) << c.bytes;
        EXPECT_FALSE(vk::isValidUtf8(c.utf8)) << c.bytes;
    }
}

TEST(Cp1250, WellFormedUtf8IsValidEvenWhenItSpellsTheReplacementCharacter) {
    for (const char* text : {"", "plain ASCII", "ÁRVÍZTŰRŐ tükörfúrógép", "\xEF\xBF\xBD",
                             "a\xF0\x9F\x8E\xB2z", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(vk::isValidUtf8(text)) << text;
    // The same letters in cp1250 are not UTF-8.
    EXPECT_FALSE(vk::isValidUtf8(vk::utf8ToCp1250("árvíztűrő")));
}

TEST(Cp1250, AnyPairOfBytesConvertsWithoutGrowing) {
    // Every two-byte input, and each after an unfinished four-byte lead, so a
    // decoder that reads past the end of its input has a chance to show it.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string pair{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_LE(vk::utf8ToCp1250(pair).size(), 2u);
            ASSERT_LE(vk::utf8ToCp1250("\xF0" + pair).size(), 3u);
        }
}

} // namespace
