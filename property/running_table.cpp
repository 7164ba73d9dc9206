#include "property/running_table.h"

#include "game/game.h"
#include "game/game_state.h"

namespace vk {

std::string runningTablePath(const Game& game) {
    const std::string& name = game.state.TablePath.empty() ? std::string(rules::MasterTableFile)
                                                            : game.state.TablePath;
    return game.paths.work(name);
}

PropertyTable openRunningTable(const Game& game, PropertyTable::Mode mode) {
    return PropertyTable(runningTablePath(game), mode);
}

} // namespace vk
