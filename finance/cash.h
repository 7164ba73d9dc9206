#pragma once

// Cash is a signed 32-bit number of forints; a purse changes only through
// game/purse.h, which keeps it far inside that range. MostCash and LeastCash
// bound what a typed amount may be before it is compared with a purse.

#include "game/purse.h"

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
