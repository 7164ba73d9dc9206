#pragma once

// Cash is a signed 32-bit number of forints. Every rule that changes it works
// in 64 bits and refuses a result that would not fit, so a purse never wraps
// round from rich to broke.

#include <cstdint>
#include <limits>

namespace vk {

inline constexpr std::int64_t MostCash = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int64_t LeastCash = std::numeric_limits<std::int32_t>::min();

inline bool fitsCash(std::int64_t amount) { return amount >= LeastCash && amount <= MostCash; }

// numerator / denominator (denominator above 0) as a whole number, an exact
// half going to the even neighbour: 5/2 -> 2, 7/2 -> 4, -5/2 -> -2.
std::int64_t roundHalfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace vk
