#include "property/running_table.h"

#include "game/game.h"
#include "game/game_state.h"
#include "text/text.h"

namespace vk {

std::string runningTablePath(const Game& game) {
    // Blanks around the name are never part of a file name the game makes.
    const std::string name = trimmed(game.state.tablePath);
    return game.paths.work(name.empty() ? std::string(rules::MasterTableFile) : name);
}

PropertyTable openRunningTable(const Game& game, PropertyTable::Mode mode) {
    // Kept in memory: a landing looks at the table several times, and the
    // file changes only through the game's own writes, a load or the editor.
    return PropertyTable(PropertyTable::InMemory{}, runningTablePath(game), mode, *game.files);
}

std::string masterTablePath(const Game& game) { return game.paths.work(rules::MasterTableFile); }

std::optional<PropertyRecord> readRunningRecord(const Game& game, int record) {
    const PropertyTable table = openRunningTable(game);
    if (record < 1 || record > table.recordCount())
        return std::nullopt;
    return table.read(record);
}

bool writeRunningRecord(const Game& game, int record, const PropertyRecord& property) {
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    return table.write(record, property);
}

} // namespace vk
