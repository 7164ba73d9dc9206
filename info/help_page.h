#pragma once

// One help page (help-0.rtf ... help-7.rtf) read from its file for the help
// window, and what the window says when it cannot show it. A page is a few
// kilobytes; a file far larger is refused before it is read, so a damaged or
// hostile file never holds the game up.

#include "files/file_system.h"
#include "info/rtf_reader.h"

#include <cstddef>
#include <optional>
#include <string>

namespace vk {

inline constexpr std::size_t MaxHelpPageBytes = 1024 * 1024;

enum class HelpPageProblem { None, Missing, Unreadable, TooLarge, Damaged };

struct HelpPage {
    std::optional<RtfDocument> document; // set when problem is None
    HelpPageProblem problem = HelpPageProblem::None;
};

HelpPage readHelpPage(const std::string& path, FileSteps& files = diskFiles());

// The line under the tabs; empty for None. Only a missing file is "nem
// található".
std::string helpPageMessage(HelpPageProblem problem);

} // namespace vk
