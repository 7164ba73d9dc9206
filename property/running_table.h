#pragma once

// The table the running game plays on. Every reader and writer of a square's
// record opens it through here, for one handler, and lets it close at the end
// of its scope.

#include "property/property_table.h"

#include <optional>
#include <string>

namespace vk {

struct Game;

// tablePath in the working folder; the master table "SaveTab.dat" before any
// game has named one.
std::string runningTablePath(const Game& game);
PropertyTable openRunningTable(const Game& game, PropertyTable::Mode mode = PropertyTable::Mode::Read);
// "SaveTab.dat" in the working folder, whatever table the game plays on: the
// new game and the table editor work on it.
std::string masterTablePath(const Game& game);

// Record n of the running table when the table holds it, the table closed
// again before it returns. Looking never creates a missing table.
std::optional<PropertyRecord> readRunningRecord(const Game& game, int record);
// Writes record n of the running table (creating a missing one); false when
// the write fails.
bool writeRunningRecord(const Game& game, int record, const PropertyRecord& property);

} // namespace vk
