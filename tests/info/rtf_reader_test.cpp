/*
 * Checks how readRtf turns RTF bytes into paragraphs of styled runs, or into nothing when the
 * input is refused. The tests on characters and skipped content compare the plain text, while
 * those on style and alignment look at the runs and paragraphs. Both go through read(), which
 * expects success; the test of broken input calls readRtf itself, as refusal is one of its
 * results.
 */
#include "info/rtf_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk {
namespace {

using namespace std::string_literals;

// A refused input is recorded as a failure and becomes an empty document, so tests that index
// paragraphs assert their number first.
RtfDocument read(std::string_view bytes) {
    const std::optional<RtfDocument> doc = readRtf(bytes);
    EXPECT_TRUE(doc.has_value()) << bytes;
    return doc.value_or(RtfDocument{});
}

std::string text(std::string_view bytes) { return read(bytes).plainText(); }

// The defaults are what text has before any size or colour word: 24 half-points, which is 12
// points, and no colour.
RtfStyle style(bool bold, bool italic, bool underline, int halfPoints = 24,
               std::optional<std::uint32_t> colour = std::nullopt) {
    return {bold, italic, underline, halfPoints, colour};
}

TEST(RtfReaderTest, AccentsFromEveryKindOfEscape) {
    struct {
        const char* rtf;
        const char* text;
    } const cases[] = {
        {R"({\rtf1\ansi\ansicpg1250 \'c1rv\'edzt\'fbr\'f5 t\'fck\'f6rf\'far\'f3g\'e9p})",
         "Árvíztűrő tükörfúrógép"},
        {R"({\rtf1 \'C1RV\'CDZT\'DBR\'D5})", "ÁRVÍZTŰRŐ"},
        {"{\\rtf1 \xe1rv\xedzt\xfbr\xf5}", "árvíztűrő"}, // raw cp1250 bytes
        {R"({\rtf1 \u337?r\u369?})", "őrű"},
        {R"({\rtf1\uc2 \u337\'3f\'3fk\uc0 \u246 z})", "őköz"},
        {R"({\rtf1 \u-10179?\u-8694?!})", "\U0001F60A!"},
        {R"({\rtf1 \u-10179?x})", "\uFFFDx"}, // half a pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(c.rtf), c.text) << c.rtf;
}

// One blank after a control word belongs to the word. Of the two after \b0 the second is therefore
// text, which gives "ab c".
TEST(RtfReaderTest, ControlWordsEndAtTheirOwnBlank) {
    EXPECT_EQ(text(R"({\rtf1 a\b b\b0  c})"), "ab c");
    EXPECT_EQ(text(R"({\rtf1 \\ \{x\} a\~b\tab c\emdash d})"), "\\ {x} a\u00A0b\tc\u2014d");
    EXPECT_EQ(text(R"({\rtf1 soft\-hyphen})"), "softhyphen");
}

TEST(RtfReaderTest, NestedGroupsGiveTheirStyleBack) {
    const RtfDocument doc = read(R"({\rtf1 a{\b b{\i c{\ul d}e}f}g\ul h\ulnone i})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const std::vector<RtfRun> expected{
        {"a", style(false, false, false)}, {"b", style(true, false, false)},
        {"c", style(true, true, false)},   {"d", style(true, true, true)},
        {"e", style(true, true, false)},   {"f", style(true, false, false)},
        {"g", style(false, false, false)}, {"h", style(false, false, true)},
        {"i", style(false, false, false)},
    };
    EXPECT_EQ(doc.paragraphs[0].runs, expected);
}

// The empty entry before the first semicolon is colour 0, so \cf1 is the red one. \plain drops
// bold, size and colour together, and C and D then share a style and merge into one run. Sizes are
// held between 2 and 400 half-points.
TEST(RtfReaderTest, SizesColoursAndPlain) {
    const RtfDocument doc = read(
        R"({\rtf1{\colortbl ;\red255\green0\blue0;\red0\green0\blue192;})"
        R"(\fs32\cf1 A\cf2\b B\plain C\cf9 D\fs99999999 E\fs0 F})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const std::vector<RtfRun> expected{
        {"A", style(false, false, false, 32, 0xFF0000)},
        {"B", style(true, false, false, 32, 0x0000C0)},
        {"CD", style(false, false, false)}, // no colour 9: the view's own
        {"E", style(false, false, false, 400)},
        {"F", style(false, false, false, 2)},
    };
    EXPECT_EQ(doc.paragraphs[0].runs, expected);
}

// The line break in the source after \par is not text. \pard puts the alignment back to left, and
// the last paragraph counts without a closing \par.
TEST(RtfReaderTest, ParagraphsLinesAndAlignment) {
    const RtfDocument doc =
        read("{\\rtf1\\qc Title\\par\\pard\\par First\\line line\\par\r\n\\qr right\\par\\qj end}");
    ASSERT_EQ(doc.paragraphs.size(), 5u);
    EXPECT_EQ(doc.paragraphs[0].text(), "Title");
    EXPECT_EQ(doc.paragraphs[0].align, RtfAlign::Centre);
    EXPECT_EQ(doc.paragraphs[1].text(), "");
    EXPECT_EQ(doc.paragraphs[1].align, RtfAlign::Left);
    EXPECT_EQ(doc.paragraphs[2].text(), "First\nline");
    EXPECT_EQ(doc.paragraphs[3].align, RtfAlign::Right);
    EXPECT_EQ(doc.paragraphs[4].text(), "end");
    EXPECT_EQ(doc.paragraphs[4].align, RtfAlign::Justify);
    EXPECT_EQ(doc.plainText(), "Title\n\nFirst\nline\nright\nend");
}

// \bin3 takes the next three bytes, {}x, as raw data, so those braces open no group. A group
// marked \* with an unknown word goes with everything nested in it.
TEST(RtfReaderTest, SkipsWhatIsNotShown) {
    const char* rtf =
        R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}{\f1 Times;}})"
        R"({\stylesheet{\s1 Heading;}}{\info{\title Cím}{\author Valaki}})"
        R"({\*\generator Szerkesztő 1.0;}{\*\ismeretlen {\b rejtett} szöveg})"
        R"({\pict\pngblip 89504e47}{\header fejléc})"
        R"(shown{\field{\*\fldinst HYPERLINK x}{\fldrslt  link}}\bin3 {}x end})";
    EXPECT_EQ(text(rtf), "shown link end");
}

TEST(RtfReaderTest, UnknownControlWordsShowNothing) {
    EXPECT_EQ(text(R"({\rtf1\deff0\viewkind4\sl276\slmult1 text \lang1038 here})"), "text here");
}

TEST(RtfReaderTest, BrokenFiles) {
    for (const char* bad : {"", "Sima szöveg", "{\\rt", "{rtf1 x}", "\\rtf1 x"})
        EXPECT_FALSE(readRtf(bad)) << bad;
    EXPECT_FALSE(readRtf("{\\rtf1 " + std::string(500, '{') + "x")) << "nesting beyond reason";

    // The text is a std::string because the last case holds a NUL, at which a plain C string would
    // end. A \bin count beyond the end, as in \bin999, swallows what is left.
    struct {
        std::string rtf;
        const char* text;
    } const tolerated[] = {
        {"{\\rtf1 cut{\\b short", "cutshort"},
        {"{\\rtf1 end}} not this", "end"},
        {"{\\rtf1 bad \\'zz code}", "bad zz code"},
        {"{\\rtf1 a\\bin999 bcd}", "a"},
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 a\\u", "a"},
        {"{\\rtf1 nul\x01\x00 end\\u0 ?}"s, "nul end"},
    };
    for (const auto& c : tolerated) {
        const auto doc = readRtf(c.rtf);
        ASSERT_TRUE(doc) << c.rtf;
        EXPECT_EQ(doc->plainText(), c.text) << c.rtf;
    }
}

} // namespace
} // namespace vk
