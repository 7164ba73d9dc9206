#include "engine/program_paths.h"

#include "game/game_state.h"
#include "property/property_table.h"

#include <filesystem>
#include <system_error>

namespace vk {

namespace fs = std::filesystem;

Paths choosePaths(const std::string& executableDir, const std::string& dataFromExecutable,
                  const std::string& userDataDir) {
    std::error_code ec;
    if (fs::is_regular_file(fs::path(executableDir) / BuildTreeMarker, ec))
        return Paths{executableDir, executableDir};
    const fs::path data = (fs::path(executableDir) / dataFromExecutable).lexically_normal();
    return Paths{data.string(), userDataDir};
}

bool prepareWorkFolder(const Paths& paths) {
    if (paths.workDir.empty())
        return false;
    std::error_code ec;
    fs::create_directories(paths.workDir, ec);
    if (!fs::is_directory(paths.workDir, ec))
        return false;

    const fs::path table = paths.work(rules::MasterTableFile);
    const fs::path shipped = paths.program(rules::MasterTableFile);
    if (holdsTable(table.string()) || !holdsTable(shipped.string()))
        return true;
    // Copied beside the table and renamed over it, so that a copy cut short
    // never stands as the player's table.
    const fs::path partial = paths.work(std::string(rules::MasterTableFile) + ".new");
    if (fs::copy_file(shipped, partial, fs::copy_options::overwrite_existing, ec))
        fs::rename(partial, table, ec);
    if (ec)
        fs::remove(partial, ec);
    return true;
}

} // namespace vk
