#include "finance/deck_file.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vk {
namespace {

using Entries = std::vector<std::string>;

TEST(DeckFile, LinesBecomeEntriesWhateverTheLineEnds) {
    const struct {
        const char* name;
        std::string bytes;
        Entries entries;
    } cases[] = {
        {"empty file", "", {}},
        {"LF, last line ended", "első\nmásodik\n", {"első", "második"}},
        {"CR LF, last line open", "első\r\nmásodik", {"első", "második"}},
        {"lone CR and empty lines", "a\rb\r\n\r\nc\n\n", {"a", "b", "", "c", ""}},
        {"byte order mark dropped", "\xEF\xBB\xBFÁrvíz\n", {"Árvíz"}},
        {"blanks kept", "  két szó  \n", {"  két szó  "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseDeck(c.bytes), c.entries);
    }
}

TEST(DeckFile, TextThatIsNotUtf8IsReadAsCp1250AsAWhole) {
    // Hungarian letters in cp1250: á í ő ű.
    EXPECT_EQ(parseDeck("\xE1rv\xEDz\r\nt\xF5\xFB"), (Entries{"árvíz", "tőű"}));
    // One cp1250 line makes the whole file cp1250, the UTF-8 line included:
    // the two bytes of "á" read as the two letters cp1250 has for them.
    EXPECT_EQ(parseDeck("\xC3\xA1\n\xE9"), (Entries{"Ăˇ", "é"}));
}

TEST(DeckFile, ReadsAtMostTheEntriesAndTheBytesTheWindowCanUse) {
    std::string many;
    for (int line = 1; line <= 150; ++line)
        many += "kártya " + std::to_string(line) + "\n";
    const Entries entries = parseDeck(many);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(MaxDeckEntries));
    EXPECT_EQ(entries.back(), "kártya 101");

    // A line that the byte limit cuts is left out, and so is all after it.
    const std::string huge = "első\n" + std::string(MaxDeckBytes, 'x') + "\nutolsó\n";
    EXPECT_EQ(parseDeck(huge), Entries{"első"});
    EXPECT_EQ(parseDeck(std::string(MaxDeckBytes + 10, 'x')), Entries{});
}

TEST(DeckFile, MissingFilesAndFoldersAreNotDecksButAnEmptyFileIs) {
    test::TempDir dir;
    EXPECT_FALSE(readDeck(""));
    EXPECT_FALSE(readDeck(dir.file("Lucky.txt")));
    EXPECT_FALSE(readDeck(dir.path().string())) << "a folder";
    // A pipe in the deck's place must not stall the game waiting for a writer.
    ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    EXPECT_FALSE(readDeck(dir.file("pipe.txt"))) << "a pipe";

    test::writeBytes(dir.file("empty.txt"), {});
    const auto empty = readDeck(dir.file("empty.txt"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    test::writeBytes(dir.file("deck.txt"), {'a', '\r', '\n', 0xE9, '\n'});
    EXPECT_EQ(readDeck(dir.file("deck.txt")), (Entries{"a", "é"}));

    // A file past the byte limit is read far enough to see that it goes on.
    std::vector<unsigned char> huge{'e', 'l', '\n'};
    huge.resize(MaxDeckBytes + 100, 'x');
    test::writeBytes(dir.file("huge.txt"), huge);
    EXPECT_EQ(readDeck(dir.file("huge.txt")), (Entries{"el"}));
}

TEST(DeckFile, EveryNumberGivesACardOfOneToFifteen) {
    for (int card = 1; card <= 15; ++card)
        EXPECT_EQ(cardNumber((card - 0.5) / 15.0), card);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double r;
        int card;
    } edges[] = {
        {0.0, 1},  {std::nextafter(1.0, 0.0), 15}, {1.0, 15}, {-0.25, 1},
        {nan, 1},  {inf, 15},                      {-inf, 1},
    };
    for (const auto& e : edges)
        EXPECT_EQ(cardNumber(e.r), e.card) << e.r;
}

} // namespace
} // namespace vk
