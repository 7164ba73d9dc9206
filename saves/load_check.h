#pragma once

// What a slot may hold and still be played on. A load refuses a slot that
// holds anything else, with the reasons in words: a game without two players
// in it, a current player who is out, a jail count no game reaches, or a
// table copy the table check at start would refuse (an owner who cannot
// exist, a negative price). Beyond what a decodable record guarantees.

#include "property/table_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct SavedGameRecord;
struct SavedFlagWords;

// One line per fault, in Hungarian; empty when the players can go on with it.
// The flags are checked as the file holds them.
std::vector<std::string> savedGameFaults(const SavedGameRecord& record, const SavedFlagWords& flags);

// A table copy's records 1-39 as the file bytes hold them, checked as the
// table is at start; a record the bytes do not reach is missing.
std::vector<TableFault> tableCopyFaults(std::string_view bytes);

// What no play can have left in the table copy of this game: a square owned
// by a player who does not play in it, houses on a square that is no street,
// on a mortgaged street, or on a street whose group is not one player's.
// For a table copy without tableCopyFaults.
std::vector<TableFault> holdingFaults(std::string_view bytes, const SavedGameRecord& record);

} // namespace vk
