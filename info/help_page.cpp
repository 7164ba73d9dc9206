/*
 * Loads a help page from disk as a parsed document, or says in a `HelpPageProblem` why it cannot,
 * which is then worded for the player. A document comes back exactly when the problem is None.
 */
#include "info/help_page.h"

namespace vk {

HelpPage readHelpPage(const std::string& path, FileSteps& files) {
    // At most one byte past the limit: the size on disk may change while
    // the page is read.
    const FileRead file = files.readUpTo(path, MaxHelpPageBytes + 1);
    // Missing is tested before the general check so that it keeps its own message.
    if (file.status == FileStatus::Missing)
        return {std::nullopt, HelpPageProblem::Missing};
    if (!file.present())
        return {std::nullopt, HelpPageProblem::Unreadable};
    // The extra byte tells the cases apart: a page of exactly the limit passes, one byte more is
    // refused before parsing.
    if (file.bytes.size() > MaxHelpPageBytes)
        return {std::nullopt, HelpPageProblem::TooLarge};

    std::optional<RtfDocument> document = readRtf(file.bytes);
    if (!document)
        return {std::nullopt, HelpPageProblem::Damaged};
    return {std::move(document), HelpPageProblem::None};
}

std::string helpPageMessage(HelpPageProblem problem) {
    switch (problem) {
    case HelpPageProblem::None: return {};
    case HelpPageProblem::Missing: return "A help fájl nem található...";
    case HelpPageProblem::Unreadable: return "A help fájl nem olvasható...";
    case HelpPageProblem::TooLarge: return "A help fájl túl nagy (1 MB fölött), nem jelenítem meg...";
    case HelpPageProblem::Damaged: return "A help fájl sérült, nem jeleníthető meg...";
    }
    // Reached only by a value outside the listed problems, which gives an empty text.
    return {};
}

} // namespace vk
