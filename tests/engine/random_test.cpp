/*
 * Checks that the seeded generator repeats its sequence and spreads its numbers evenly, and that
 * the clock-based one gives fresh numbers after a reseed.
 */
#include "engine/clock_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vk {
namespace {

std::vector<double> draws(Random& random, int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i)
        out.push_back(random.next());
    return out;
}

TEST(SeededRandom, TheSameSeedRollsTheSameGameAndReseedingChangesNothing) {
    SeededRandom a(42), b(42), c(43);
    const auto first = draws(a, 100);
    // Reseeding must have no effect on a seeded generator, so b still matches a, which was not
    // reseeded.
    b.reseed();
    EXPECT_EQ(first, draws(b, 100));
    EXPECT_NE(first, draws(c, 100));
}

TEST(SeededRandom, DiceFacesComeEvenlyAndNumbersStayBelowOne) {
    SeededRandom random(7);
    std::array<int, 6> faces{};
    constexpr int Rolls = 60000;
    for (int i = 0; i < Rolls; ++i) {
        const double x = random.next();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        // Truncation maps x to 0..5, for instance 0.99 * 6 = 5.94 to index 5; the assertions above
        // keep the index inside the array.
        faces[static_cast<int>(x * 6)] += 1;
    }
    // About 10 000 each; four standard deviations either side.
    for (int count : faces)
        EXPECT_NEAR(count, Rolls / 6, 400);
}

TEST(ClockRandom, ReseedingTwiceInARowStillGivesNewNumbers) {
    ClockRandom random;
    random.reseed();
    const double first = random.next();
    random.reseed();
    random.reseed();
    EXPECT_NE(first, random.next());
}

} // namespace
} // namespace vk
