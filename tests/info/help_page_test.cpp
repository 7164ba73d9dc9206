/*
 * Writes small files into a temporary folder, reads each with readHelpPage() and checks the
 * outcome. A read gives either a document or a problem that helpPageMessage() turns into text for
 * the player. The last test bounds the time a heavily formatted page may take.
 */
#include "info/help_page.h"

#include "support/fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace vk {
namespace {

// A page of `bytes` bytes that switches bold on and off at every letter, the
// hardest shape for a reader that formats run by run.
std::string boldToggles(std::size_t bytes) {
    // The opening is 12 bytes and each round adds 9, so with the closing brace the page holds
    // (size - 13) / 9 rounds of two letters. The loop stops early enough for the brace to fit
    // within `bytes`.
    std::string page = "{\\rtf1\\ansi ";
    while (page.size() + 9 < bytes)
        page += "\\b a\\b0 b";
    return page + "}";
}

void write(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the byte count exact, which the size limit tests rely on. The stream
    // closes at the end of the statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HelpPage, EachFailureHasItsOwnMessage) {
    test::TempDir dir;
    const std::string page = "{\\rtf1 Lap}";
    write(dir.file("jo.rtf"), page);
    write(dir.file("nem-rtf.rtf"), "ez nem rtf");
    // Starts like a proper page but opens 1001 groups and closes none.
    write(dir.file("melyseg.rtf"), "{\\rtf1" + std::string(1000, '{'));
    // One byte over the limit, while the next file is exactly at it and must still be read.
    write(dir.file("nagy.rtf"), page + std::string(MaxHelpPageBytes + 1 - page.size(), ' '));
    write(dir.file("eppen.rtf"), page + std::string(MaxHelpPageBytes - page.size(), ' '));
    // A folder exists under that name but cannot be read as a file, which must not be reported as
    // missing.
    std::filesystem::create_directory(dir.file("mappa.rtf"));

    struct Case {
        const char* file;
        HelpPageProblem problem;
        std::string message;
    };
    const Case cases[] = {
        {"jo.rtf", HelpPageProblem::None, ""},
        {"eppen.rtf", HelpPageProblem::None, ""},
        {"nincs.rtf", HelpPageProblem::Missing, "A help fájl nem található..."},
        {"nem-rtf.rtf", HelpPageProblem::Damaged, "A help fájl sérült, nem jeleníthető meg..."},
        {"melyseg.rtf", HelpPageProblem::Damaged, "A help fájl sérült, nem jeleníthető meg..."},
        {"nagy.rtf", HelpPageProblem::TooLarge, "A help fájl túl nagy (1 MB fölött), nem jelenítem meg..."},
        {"mappa.rtf", HelpPageProblem::Unreadable, "A help fájl nem olvasható..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const HelpPage read = readHelpPage(dir.file(c.file));
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.document.has_value(), c.problem == HelpPageProblem::None);
        EXPECT_EQ(helpPageMessage(read.problem), c.message);
    }
    EXPECT_EQ(readHelpPage(dir.file("jo.rtf")).document->plainText(), "Lap");
}

TEST(HelpPage, APageOfBoldTogglesReadsInAMoment) {
    test::TempDir dir;
    const std::string page = boldToggles(256 * 1024);
    write(dir.file("b.rtf"), page);
    const auto start = std::chrono::steady_clock::now();
    const HelpPage read = readHelpPage(dir.file("b.rtf"));
    const auto took = std::chrono::steady_clock::now() - start;
    // Must stop the test on failure, since the next line uses the document without checking that
    // there is one.
    ASSERT_EQ(read.problem, HelpPageProblem::None);
    const RtfParagraph& paragraph = read.document->paragraphs.at(0);
    // The styles change far more often than a paragraph may have runs, so the run count stops at
    // its maximum. The text must still be whole: 29125 rounds give 58250 letters.
    EXPECT_EQ(paragraph.runs.size(), MaxRunsPerParagraph) << "the rest keeps the last style";
    EXPECT_EQ(paragraph.text().size(), 2 * ((page.size() - 13) / 9)) << "no letter lost";
    // Generous for a loaded machine or a sanitizer build: quadratic styling took
    // minutes on this page.
    EXPECT_LT(took, std::chrono::seconds(5));
}

} // namespace
} // namespace vk
