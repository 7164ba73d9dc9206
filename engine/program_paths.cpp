/*
 * Chooses the program and working folders by the marker file, then readies the working one:
 * creates it and copies in the shipped table if it holds none.
 */
#include "engine/program_paths.h"

#include "game/game_state.h"
#include "property/property_table.h"

#include <filesystem>
#include <system_error>

namespace vk {

namespace fs = std::filesystem;

Paths choosePaths(const std::string& executableDir, const std::string& dataFromExecutable,
                  const std::string& userDataDir, FileSteps& files) {
    if (files.status((fs::path(executableDir) / BuildTreeMarker).string()) == FileStatus::Present)
        return Paths{executableDir, executableDir};
    // An absolute dataFromExecutable replaces the executable's folder in this join; a relative
    // "../share" beside "/opt/bin" gives "/opt/share".
    const fs::path data = (fs::path(executableDir) / dataFromExecutable).lexically_normal();
    return Paths{data.string(), userDataDir};
}

bool prepareWorkFolder(const Paths& paths, FileSteps& files) {
    if (paths.workDir.empty())
        return false;
    std::error_code ec;
    fs::create_directories(paths.workDir, ec);
    if (!fs::is_directory(paths.workDir, ec))
        return false;

    const std::string table = paths.work(rules::MasterTableFile);
    // In the build tree this is the same file as the table above, so the test below finds nothing
    // to copy.
    const std::string shipped = paths.program(rules::MasterTableFile);
    if (holdsTable(table, files) || !holdsTable(shipped, files))
        return true;
    // Written beside the table and renamed over it, so that a copy cut short
    // never stands as the player's table.
    const FileRead copy = files.read(shipped);
    if (copy.present())
        replaceFile(files, table, copy.bytes);
    return true;
}

} // namespace vk
