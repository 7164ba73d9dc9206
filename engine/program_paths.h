#pragma once

// Where a run of the game reads what ships with it (pictures, sounds, decks,
// help pages) and where it keeps what the players make (the property table
// and the saved games).
//
// Run from the build tree, both are the game folder the build filled, as they
// always were. Installed for a whole machine, the program's folder is
// read-only and shared, so the table and the saves go into the player's own
// data folder, which receives the shipped table on its first start.

#include "game/game.h"

#include <string>

namespace vk {

// The build leaves this file beside the program it builds and never installs
// it; a program that finds it beside itself runs from the build tree. A file
// rather than a guess from the folder layout, so that even an install prefix
// inside the build folder cannot be mistaken for the build tree.
inline constexpr const char* BuildTreeMarker = "varkonda-build-tree";

// executableDir: the folder of the running program, symbolic links resolved.
// dataFromExecutable: an installed program's data folder, relative to the
// folder of the installed program (absolute when the install put it at a
// fixed place). userDataDir: the player's own data folder for this game.
Paths choosePaths(const std::string& executableDir, const std::string& dataFromExecutable,
                  const std::string& userDataDir, FileSteps& files = diskFiles());

// Makes the working folder (and its parents) when missing, and gives it the
// table shipped in the program's folder when it holds none; a table already
// there, played or edited, is never replaced. False when there is no folder to
// work in afterwards. A failed copy of the table is left to the start of the
// game, which writes the built-in table instead.
bool prepareWorkFolder(const Paths& paths, FileSteps& files = diskFiles());

} // namespace vk
