/*
 * Checks the statistics behind the verdict on the dice, from the bottom up. First comes the
 * chi-square tail probability against known values, then the expected count of each sum, then the
 * merging of thin sums into groups, and finally the verdict that combines them. The expected texts
 * are Hungarian and give the odds in rounded form.
 */
#include "record/chi_square.h"
#include "record/dice_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vk {
namespace {

TEST(ChiSquare, MatchesKnownValuesOfTheDistribution) {
    const struct {
        double statistic;
        int degrees;
        double tail;
        // An absolute margin, so it has to shrink with the tail: the last case is about 1.6e-37
        // and allows 1e-47. At a statistic of 0 the tail must be exactly 1.
        double tolerance;
    } cases[] = {
        // Closed forms: two degrees give exp(-x/2); four give (1 + x/2) exp(-x/2).
        {0.0, 3, 1.0, 0.0},
        {5.0, 2, std::exp(-2.5), 1e-12},
        {12.0, 4, 7.0 * std::exp(-6.0), 1e-12},
        {1.0, 1, std::erfc(std::sqrt(0.5)), 1e-12},
        // The 5 %, 1 % and 0.1 % points of the printed tables.
        {3.841459, 1, 0.05, 1e-6},
        {9.487729, 4, 0.05, 1e-6},
        {18.307038, 10, 0.05, 1e-6},
        {23.209251, 10, 0.01, 1e-6},
        {29.588298, 10, 0.001, 1e-7},
        // Far out: e^-100 (1 + 100 + 100^2/2 + 100^3/6 + 100^4/24).
        {200.0, 10, (1.0 + 100.0 + 5000.0 + 1e6 / 6.0 + 1e8 / 24.0) * std::exp(-100.0), 1e-47},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(chiSquareUpperTail(c.statistic, c.degrees), c.tail, c.tolerance)
            << c.statistic << " with " << c.degrees;
    // With no degrees of freedom there is no distribution to ask, and the answer is NaN rather
    // than a number.
    EXPECT_TRUE(std::isnan(chiSquareUpperTail(1.0, 0)));
    EXPECT_DOUBLE_EQ(regularizedGammaQ(1.0, 3.0), std::exp(-3.0));
}

TEST(DiceRecord, ExpectsEachSumAsTwoFairDiceGiveIt) {
    EXPECT_EQ(waysOfSum(2), 1);
    EXPECT_EQ(waysOfSum(7), 6);
    EXPECT_EQ(waysOfSum(12), 1);
    EXPECT_EQ(waysOfSum(13), 0);
    // Five of the 36 throws give 8, so 360 * 5 / 36 = 50.
    EXPECT_DOUBLE_EQ(expectedCount(360, 8), 50.0);
}

TEST(DiceRecord, MergesThinSumsFromBothEndsUntilEachGroupExpectsFive) {
    using Groups = std::vector<std::array<int, 2>>;
    // At 36 rolls a sum expects as many as its ways: 1 + 2 + 3 = 6 for 2-4. At 29 those three
    // expect only 6 * 29 / 36 = 4.83, so 5 has to join them.
    EXPECT_EQ(mergedSumGroups(36), (Groups{{2, 4}, {5, 6}, {7, 7}, {8, 9}, {10, 12}}));
    // 30 rolls expect exactly five in 2-4: that is enough.
    EXPECT_EQ(mergedSumGroups(30), (Groups{{2, 4}, {5, 6}, {7, 7}, {8, 9}, {10, 12}}));
    // The middle sum left over joins the group before it.
    EXPECT_EQ(mergedSumGroups(29), (Groups{{2, 5}, {6, 8}, {9, 12}}));
    // The rarest sums, 2 and 12, expect 180 / 36 = 5 each, so all eleven sums stand alone.
    EXPECT_EQ(mergedSumGroups(180).size(), 11u);
}

DiceTally tallyOf(std::initializer_list<std::pair<int, std::int64_t>> counts) {
    DiceTally t;
    for (const auto& [sum, count] : counts)
        t.sums[static_cast<std::size_t>(sum)] = count;
    return t;
}

TEST(DiceRecord, JudgesTheSpreadOfTheSums) {
    const struct {
        const char* what;
        DiceTally tally;
        DiceVerdict::Kind kind;
        std::string text;
    } cases[] = {
        {"exactly as expected",
         tallyOf({{2, 10}, {3, 20}, {4, 30}, {5, 40}, {6, 50}, {7, 60}, {8, 50}, {9, 40}, {10, 30}, {11, 20}, {12, 10}}),
         DiceVerdict::Kind::Fair, "A kockák rendben vannak"},
        {"a little off, as dice are",
         tallyOf({{2, 2}, {3, 4}, {4, 5}, {5, 6}, {6, 4}, {7, 6}, {8, 5}, {9, 2}, {10, 1}, {11, 1}}),
         DiceVerdict::Kind::Fair, "A kockák rendben vannak"},
        // Groups 2-4, 5-6, 7, 8-9, 10-12 expect 6, 9, 6, 9, 6: chi-square 12
        // on 4 degrees, a chance of 7e^-6 = 1.74 %.
        {"no seven in 36 rolls", tallyOf({{2, 12}, {5, 9}, {8, 9}, {10, 6}}), DiceVerdict::Kind::Unlikely,
         "Ilyen eloszlás csak kb. 1:58 eséllyel fordul elő"},
        {"nothing but sevens", tallyOf({{7, 360}}), DiceVerdict::Kind::Unlikely,
         "Ilyen eloszlás kevesebb mint 1:1 000 000 000 eséllyel fordul elő"},
        {"29 rolls", tallyOf({{7, 29}}), DiceVerdict::Kind::TooFew, "Még kevés a dobás az ítélethez"},
        {"no roll", DiceTally{}, DiceVerdict::Kind::TooFew, "Még kevés a dobás az ítélethez"},
    };
    for (const auto& c : cases) {
        const DiceVerdict v = judgeDice(c.tally);
        EXPECT_EQ(v.kind, c.kind) << c.what;
        EXPECT_EQ(v.text, c.text) << c.what << " p=" << v.pValue;
    }
    const DiceVerdict noSeven = judgeDice(tallyOf({{2, 12}, {5, 9}, {8, 9}, {10, 6}}));
    // The groups hold 12, 9, 0, 9, 6. Only the first and the seven are off, and each adds 6 * 6 /
    // 6 = 6.
    EXPECT_NEAR(noSeven.chiSquare, 12.0, 1e-9);
    // Five groups leave four degrees, since the total number of rolls is fixed.
    EXPECT_EQ(noSeven.degrees, 4);
}

TEST(DiceRecord, OddsKeepTwoDigits) {
    // Observed 12, 9, 0, 3, 12 against 6, 9, 6, 9, 6: chi-square 22 on 4
    // degrees, a chance of 12e^-11, about 1 in 4 990.
    const DiceVerdict v = judgeDice(tallyOf({{2, 12}, {5, 9}, {8, 3}, {10, 12}}));
    EXPECT_NEAR(v.pValue, 12.0 * std::exp(-11.0), 1e-12);
    // Two significant digits are kept, so 4 990 is shown as 5 000.
    EXPECT_EQ(v.text, "Ilyen eloszlás csak kb. 1:5 000 eséllyel fordul elő");
}

} // namespace
} // namespace vk
