/*
 * Counts dice throws by their sum and judges whether the counts fit fair dice. Throws are tallied
 * per player, with typed ones kept apart from rolled ones, and tallies can be added together for
 * all players. The judgement merges sums too rare to compare alone, adds up the chi-square of the
 * groups and turns it into a probability. That probability picks the text, and below 0.05 it is
 * also given as odds.
 */
#include "record/dice_record.h"

#include "record/chi_square.h"

#include <cmath>
#include <string>

namespace vk {

namespace {

bool validDie(int die) { return die >= 1 && die <= 6; }

// 1 234 567: the game's way of grouping digits.
std::string groupedDigits(std::uint64_t n) {
    std::string digits = std::to_string(n);
    std::string out;
    const std::size_t lead = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the lead is 1, so blanks fall before indexes 1 and 4; the test for 0 avoids
        // a leading blank when the length divides by 3.
        if (i != 0 && (i % 3) == lead % 3)
            out += ' ';
        out += digits[i];
    }
    return out;
}

// Two significant digits are all that a chance like this honestly has.
std::uint64_t roundedOdds(double odds) {
    if (odds < 100.0)
        return static_cast<std::uint64_t>(std::llround(odds));
    // 12345 gives a scale of 1000, and 12.345 rounds to 12, so 12000 is shown.
    const double scale = std::pow(10.0, std::floor(std::log10(odds)) - 1.0);
    return static_cast<std::uint64_t>(std::llround(odds / scale)) * static_cast<std::uint64_t>(std::llround(scale));
}

constexpr double LongestOdds = 1e9;
constexpr double FairFrom = 0.05;
// Five expected rolls in a group, in 36ths of a roll.
constexpr std::int64_t FiveRollsIn36ths = 5 * 36;

} // namespace

void DiceTally::add(int die1, int die2) {
    // A throw with one bad die is dropped whole, so the index below stays within 2-12.
    if (!validDie(die1) || !validDie(die2))
        return;
    sums[static_cast<std::size_t>(die1 + die2)] += 1;
    if (die1 == die2)
        doubles += 1;
}

std::int64_t DiceTally::rolls() const {
    std::int64_t n = 0;
    for (int s = LowestSum; s <= HighestSum; ++s)
        n += sums[static_cast<std::size_t>(s)];
    return n;
}

DiceTally& DiceTally::operator+=(const DiceTally& other) {
    for (std::size_t s = 0; s < sums.size(); ++s)
        sums[s] += other.sums[s];
    doubles += other.doubles;
    return *this;
}

void DiceRecord::add(int player, int die1, int die2, bool byHand) {
    if (player < 1 || player > MaxPlayers)
        return;
    (byHand ? typed : rolled)[static_cast<std::size_t>(player)].add(die1, die2);
}

namespace {
DiceTally tallyOf(const PerPlayer<DiceTally>& tallies, int player) {
    // A number outside 1 to MaxPlayers asks for all players together instead of being refused.
    if (player >= 1 && player <= MaxPlayers)
        return tallies[static_cast<std::size_t>(player)];
    DiceTally all;
    for (int n = 1; n <= MaxPlayers; ++n)
        all += tallies[static_cast<std::size_t>(n)];
    return all;
}
} // namespace

DiceTally DiceRecord::rolledBy(int player) const { return tallyOf(rolled, player); }
DiceTally DiceRecord::typedBy(int player) const { return tallyOf(typed, player); }

int waysOfSum(int sum) {
    if (sum < LowestSum || sum > HighestSum)
        return 0;
    // Sum 7 has 6 ways, 2 and 12 have one each, out of 36.
    return 6 - std::abs(sum - 7);
}

double expectedCount(std::int64_t rolls, int sum) {
    return static_cast<double>(rolls) * waysOfSum(sum) / 36.0;
}

std::vector<std::array<int, 2>> mergedSumGroups(std::int64_t rolls) {
    // Whole 36ths, so that a group expecting exactly five rolls counts as
    // five, not as a hair less. From both ends inwards, as the sums are
    // symmetric: the thin tails merge, the middle stays apart.
    std::vector<std::array<int, 2>> low;
    std::vector<std::array<int, 2>> high;
    int lo = LowestSum;
    int hi = HighestSum;
    while (lo <= hi) {
        const int start = lo;
        // With 100 rolls a group needs 2 ways: sum 2 alone has 1, so it joins 3. The result is
        // 2-3, each of 4 to 10 alone, and 11-12.
        std::int64_t ways = 0;
        while (lo <= hi && rolls * ways < FiveRollsIn36ths)
            ways += waysOfSum(lo++);
        // With 12 rolls, 2-6 and 8-12 are complete and the lone 7 (72 of 180) is added to the
        // first, giving 2-7.
        if (rolls * ways < FiveRollsIn36ths && !low.empty()) {
            low.back()[1] = lo - 1; // what is left is too thin for a group of its own
            break;
        }
        low.push_back({start, lo - 1});
        if (lo > hi)
            break;
        const int end = hi;
        ways = 0;
        while (lo <= hi && rolls * ways < FiveRollsIn36ths)
            ways += waysOfSum(hi--);
        // With 10 rolls, 2-7 is complete but 8-12 reaches only 150 of 180, so a single group 2-12
        // remains.
        if (rolls * ways < FiveRollsIn36ths) {
            low.back()[1] = end; // the middle was too thin: into the last low group
            break;
        }
        high.insert(high.begin(), {hi + 1, end});
    }
    low.insert(low.end(), high.begin(), high.end());
    return low;
}

DiceVerdict judgeDice(const DiceTally& tally) {
    DiceVerdict verdict;
    const std::int64_t n = tally.rolls();
    if (n < RollsForVerdict) {
        verdict.text = "Még kevés a dobás az ítélethez";
        return verdict;
    }
    const auto groups = mergedSumGroups(n);
    double chi = 0.0;
    for (const auto& g : groups) {
        std::int64_t observed = 0;
        double expected = 0.0;
        for (int s = g[0]; s <= g[1]; ++s) {
            observed += tally.sums[static_cast<std::size_t>(s)];
            expected += expectedCount(n, s);
        }
        const double diff = static_cast<double>(observed) - expected;
        // 15 seen where 10 are expected adds 25 / 10 = 2.5.
        chi += diff * diff / expected;
    }
    verdict.chiSquare = chi;
    // The total is fixed by n, so one group's count follows from the others.
    verdict.degrees = static_cast<int>(groups.size()) - 1;
    verdict.pValue = chiSquareUpperTail(chi, verdict.degrees);
    if (verdict.pValue >= FairFrom) {
        verdict.kind = DiceVerdict::Kind::Fair;
        verdict.text = "A kockák rendben vannak";
        return verdict;
    }
    verdict.kind = DiceVerdict::Kind::Unlikely;
    // A probability that came out as 0 gets odds past LongestOdds, so the division is avoided and
    // the "less than" text is chosen.
    const double odds = verdict.pValue > 0.0 ? 1.0 / verdict.pValue : LongestOdds * 10;
    if (odds > LongestOdds)
        verdict.text = "Ilyen eloszlás kevesebb mint 1:" + groupedDigits(static_cast<std::uint64_t>(LongestOdds))
                       + " eséllyel fordul elő";
    else
        verdict.text = "Ilyen eloszlás csak kb. 1:" + groupedDigits(roundedOdds(odds)) + " eséllyel fordul elő";
    return verdict;
}

} // namespace vk
