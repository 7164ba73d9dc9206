/*
 * Checks three money formatters against literal strings, so grouping, padding and the place of the
 * minus sign are compared character by character.
 */
#include "text/money.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One amount with the exact text expected from each of the three formatters, leading spaces
// included.
struct MoneyCase {
    std::int64_t amount;
    const char* board;
    const char* wide;
    const char* list;
};

TEST(Money, FormatsOfTheBoardTheGameEndAndTheLists) {
    // In the first two formats an empty higher group still leaves its space: 5 gets two on the
    // board, three in the wide form. Only the wide form splits off billions: 1234 567 890 against
    // 1 234 567 890.
    const MoneyCase cases[] = {
        {0, "  0,-Ft", "   0,-Ft", "       0 Ft."},
        {5, "  5,-Ft", "   5,-Ft", "       5 Ft."},
        {999, "  999,-Ft", "   999,-Ft", "     999 Ft."},
        {1000, " 1 000,-Ft", "  1 000,-Ft", "   1 000 Ft."},
        {15000, " 15 000,-Ft", "  15 000,-Ft", "  15 000 Ft."},
        {123456789, "123 456 789,-Ft", " 123 456 789,-Ft", "123 456 789 Ft."},
        {1234567890, "1234 567 890,-Ft", "1 234 567 890,-Ft", "1 234 567 890 Ft."},
        {-1500, " -1 500,-Ft", "  -1 500,-Ft", "  -1 500 Ft."},
        {-5, "  -5,-Ft", "   -5,-Ft", "      -5 Ft."},
        {-123456, " -123 456,-Ft", "  -123 456,-Ft", "-123 456 Ft."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(vk::formatMoney(c.amount), c.board);
        EXPECT_EQ(vk::formatMoneyWide(c.amount), c.wide);
        EXPECT_EQ(vk::formatMoneyList(c.amount), c.list);
    }
}

TEST(Money, ListFormatPadsToTwelveAndNeverCuts) {
    for (std::int64_t amount : {0LL, 7LL, 100000LL, -99LL})
        EXPECT_EQ(vk::formatMoneyList(amount).size(), 12u) << amount;
    // Ten characters of grouped digits plus " Ft." make 14, past the width of twelve, so no
    // padding is added.
    EXPECT_EQ(vk::formatMoneyList(10000000), "10 000 000 Ft.");
}

} // namespace
