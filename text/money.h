#pragma once

// The game's three ways of writing an amount of forints.
//
// A negative amount (a debt) keeps the same layout with a minus sign right
// before its first digit: -1500 is " -1 500,-Ft". Zero is written as "0"
// ("  0,-Ft"), so an empty purse never shows as a bare ",-Ft".

#include <cstdint>
#include <string>

namespace vk {

// "### ### ###\,\-\F\t": three groups of three positions, blanks between the
// groups always written, empty positions write nothing. 15000 -> " 15 000,-Ft".
std::string formatMoney(std::int64_t amount);

// The same with four groups, for the property total at the end of a game.
std::string formatMoneyWide(std::int64_t amount);

// "###,###,##0\ \F\t\." with blank-grouped thousands, padded on the left with
// blanks to 12 characters. 15000 -> "  15 000 Ft.".
std::string formatMoneyList(std::int64_t amount);

} // namespace vk
