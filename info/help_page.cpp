#include "info/help_page.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vk {

HelpPage readHelpPage(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found)
        return {std::nullopt, HelpPageProblem::Missing};
    if (ec || !fs::is_regular_file(status))
        return {std::nullopt, HelpPageProblem::Unreadable};

    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, HelpPageProblem::Unreadable};
    // Read at most one byte past the limit: the size on disk may change
    // between the look and the read.
    std::string bytes(MaxHelpPageBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad())
        return {std::nullopt, HelpPageProblem::Unreadable};
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > MaxHelpPageBytes)
        return {std::nullopt, HelpPageProblem::TooLarge};

    std::optional<RtfDocument> document = readRtf(bytes);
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
    return {};
}

} // namespace vk
