#include "finance/cash.h"
#include "finance/mortgage.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vk {
namespace {

TEST(Cash, ExactHalvesGoToTheEvenNumber) {
    struct Case {
        std::int64_t numerator, denominator, rounded;
    };
    const Case cases[] = {
        {5, 2, 2},   {7, 2, 4},   {-5, 2, -2}, {-7, 2, -4}, {9, 4, 2},
        {11, 4, 3},  {-9, 4, -2}, {-11, 4, -3}, {10, 20, 0}, {30, 20, 2},
        {0, 20, 0},  {19, 20, 1}, {-1, 20, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.numerator, c.denominator), c.rounded)
            << c.numerator << "/" << c.denominator;
}

// The redemption is 55 per cent of the price, exactly: the player with that
// much in cash can pay it (1500 -> 825), and only the cash after it is rounded.
TEST(Cash, MortgageAndRedemptionAmountsAreExact) {
    struct Case {
        std::int32_t cash, price;
        bool covers;
        std::int64_t afterRedemption, afterMortgage;
    };
    const Case cases[] = {
        {550, 1000, true, 0, 1050},
        {549, 1000, false, -1, 1049},
        {825, 1500, true, 0, 1575},
        {824, 1500, false, -1, 1574},
        {1000, 1010, true, 444, 1505},     // 444.5 and 1505
        {1001, 1010, true, 446, 1506},     // 445.5
        {0, 1001, false, -551, 500},       // 500.5 to 500 when mortgaged
        {1, 1001, false, -550, 502},       // 501.5 to 502
        {-2000, 1000, false, -2550, -1500},
        {0, 0, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cash << " Ft, price " << c.price);
        EXPECT_EQ(coversRedemption(c.cash, c.price), c.covers);
        EXPECT_EQ(cashAfterRedemption(c.cash, c.price), c.afterRedemption);
        EXPECT_EQ(cashAfterMortgage(c.cash, c.price), c.afterMortgage);
    }
}

} // namespace
} // namespace vk
