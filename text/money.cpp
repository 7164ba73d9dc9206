/*
 * Writes amounts as text with blanks between groups of three digits. Two formats lay out a fixed
 * number of groups through grouped, so a small amount keeps leading blanks, while the list format
 * separates just the digits present and pads to a width.
 */
#include "text/money.h"

#include <string>

namespace vk {

namespace {

std::string digitsOf(std::int64_t amount) {
    // Through unsigned so the smallest 64-bit value is not negated.
    std::uint64_t magnitude = amount < 0 ? std::uint64_t(0) - std::uint64_t(amount)
                                         : std::uint64_t(amount);
    return std::to_string(magnitude);
}

// With 3 groups, 4321 has offset 5: the 4 falls in group 1 and 321 in group 2, giving " 4 321".
std::string grouped(std::int64_t amount, int groups) {
    const std::string digits = digitsOf(amount);
    const int length = static_cast<int>(digits.size());
    // Digits are right-aligned into groups * 3 positions; more digits than
    // positions all go into the first group.
    const int offset = groups * 3 - length;
    std::string out;
    bool signPending = amount < 0;
    for (int g = 0; g < groups; ++g) {
        if (g > 0)
            out += ' ';
        for (int i = 0; i < length; ++i) {
            const int position = i + offset;
            if ((position < 0 ? 0 : position / 3) != g)
                continue;
            // The sign waits for the first digit, so it follows the leading blanks.
            if (signPending) {
                out += '-';
                signPending = false;
            }
            out += digits[i];
        }
    }
    return out;
}

} // namespace

std::string formatMoney(std::int64_t amount) { return grouped(amount, 3) + ",-Ft"; }

std::string formatMoneyWide(std::int64_t amount) { return grouped(amount, 4) + ",-Ft"; }

std::string formatMoneyList(std::int64_t amount) {
    const std::string digits = digitsOf(amount);
    std::string body;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            body += ' ';
        body += digits[i];
    }
    if (amount < 0)
        body.insert(body.begin(), '-');
    body += " Ft.";
    // "4 321 Ft." has 9 characters and gets 3 blanks; longer texts are not cut.
    if (body.size() < 12)
        body.insert(0, 12 - body.size(), ' ');
    return body;
}

} // namespace vk
