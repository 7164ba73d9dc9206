#include "finance/cash.h"

namespace vk {

std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    // Floor division, so the remainder is never negative.
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {
        quotient -= 1;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

} // namespace vk
