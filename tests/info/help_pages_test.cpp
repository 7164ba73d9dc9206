// The help pages that ship with the game, read as the help window reads them.
#include "info/rtf_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace vk {
namespace {

std::string page(int n) {
    std::ifstream in(std::string(VARKONDA_SOURCE_DIR) + "/data/help-" + std::to_string(n) + ".rtf",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HelpPagesTest, EveryPageReadsWithItsAccents) {
    for (int n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        const std::string bytes = page(n);
        ASSERT_FALSE(bytes.empty());
        // Every letter beyond ASCII is written as an escape, so no editor or
        // code page on the way can change it.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        const auto doc = readRtf(bytes);
        ASSERT_TRUE(doc);
        const std::string text = doc->plainText();
        EXPECT_GT(text.size(), 300u);
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos);
        EXPECT_EQ(text.find('?'), std::string::npos) << "a character that did not convert";
        EXPECT_FALSE(doc->paragraphs.front().text().empty()) << "each page opens with its title";
    }
}

TEST(HelpPagesTest, PagesNameWhatTheGameHas) {
    const auto text = [](int n) { return readRtf(page(n)).value_or(RtfDocument{}).plainText(); };
    EXPECT_NE(text(0).find("Szóköz"), std::string::npos);
    EXPECT_NE(text(1).find("Janus Pannonius út"), std::string::npos);
    EXPECT_NE(text(3).find("500 forintot"), std::string::npos);
    EXPECT_NE(text(7).find("a Varkonda fejlesztői"), std::string::npos);
    EXPECT_NE(text(7).find("Ctrl+Shift+A"), std::string::npos) << "how the table editor opens";
}

} // namespace
} // namespace vk
