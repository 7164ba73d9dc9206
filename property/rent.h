#pragma once

// The rent of the three kinds of square, worked out from one record and what
// its owner holds. Nothing here reads a file or moves money.

#include <cstdint>

namespace vk {

struct PropertyRecord;

// Rent(Houses); doubled on an unimproved street whose whole group has one
// owner. Nothing for a house count outside 0-5.
std::int64_t streetRent(const PropertyRecord& street, bool groupComplete);
// Rent(k - 1) for an owner of k railways; nothing when k is not 1-4.
std::int64_t railwayRent(const PropertyRecord& railway, int railwaysOwned);
// (die1 + die2) x 100, x 200 when the owner holds both utilities.
std::int64_t utilityRent(int die1, int die2, int utilitiesOwned);

} // namespace vk
