/*
 * Maps each sound cue to its file name and builds paths below the program and work directories.
 */
#include "game/game.h"

namespace vk {

const char* cueFile(Cue cue) {
    switch (cue) {
    case Cue::Step: return "Step.wav";
    case Cue::Dice: return "Kocka.wav";
    case Cue::Card: return "Lucky.wav";
    case Cue::Train: return "Vonat.wav";
    case Cue::Jail: return "borton.wav";
    case Cue::Water: return "Viz.wav";
    case Cue::Tax: return "Ado.wav";
    }
    // Reached only by a value that matches no case.
    return "";
}

namespace {
std::string join(const std::string& dir, const std::string& file) {
    // Without this, an empty directory would turn "a.wav" into "/a.wav", a path from the root.
    if (dir.empty())
        return file;
    if (dir.back() == '/')
        return dir + file;
    return dir + '/' + file;
}
} // namespace

std::string Paths::program(const std::string& file) const { return join(programDir, file); }
std::string Paths::work(const std::string& file) const { return join(workDir, file); }

} // namespace vk
