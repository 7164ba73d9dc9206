// Every file of the game goes through the file steps; a step that fails in
// the middle of play gives what the game promises for a file it cannot read
// or write, never a crash and never a half-written table.

#include "files/file_system.h"
#include "finance/cards.h"
#include "info/help_page.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "property/table_check.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace vk {
namespace {

using test::StepFiles;
using test::TestGame;

class FailedFileSteps : public ::testing::Test {
protected:
    TestGame g;
    test::TempDir program;
    StepFiles steps;

    void SetUp() override {
        g.seat(2);
        g.game.paths.programDir = program.path().string();
        ASSERT_TRUE(ensureTable(tablePath()));
        std::ofstream(program.file("Lucky.txt"), std::ios::binary) << "0\n1\n2\n3\n";
        std::ofstream(program.file("help-3.rtf"), std::ios::binary) << "{\\rtf1 Lap}";
        g.game.files = &steps;
    }
    std::string tablePath() const { return g.game.paths.work(rules::MasterTableFile); }
};

TEST_F(FailedFileSteps, AFailedReadGivesWhatTheGameSaysOfAFileItCannotRead) {
    const std::vector<TableFault> everyRecordMissing = [] {
        std::vector<TableFault> faults;
        for (int n = 1; n <= TableRecords; ++n)
            faults.push_back({n, "hiányzik"});
        return faults;
    }();
    const auto faultsSeen = [](const std::vector<TableFault>& faults) {
        std::vector<std::pair<int, std::string>> seen;
        for (const TableFault& f : faults)
            seen.emplace_back(f.record, f.text);
        return seen;
    };
    struct Case {
        const char* step;
        std::function<void(Game&)> check;
    };
    const Case cases[] = {
        {"open SaveTab.dat",
         [&](Game& game) {
             EXPECT_EQ(faultsSeen(tableFaults(masterTablePath(game), *game.files)),
                       faultsSeen(everyRecordMissing));
             EXPECT_FALSE(readRunningRecord(game, 1));
         }},
        {"read SaveTab.dat",
         [&](Game& game) {
             EXPECT_EQ(faultsSeen(tableFaults(masterTablePath(game), *game.files)),
                       faultsSeen(everyRecordMissing));
             EXPECT_FALSE(readRunningRecord(game, 1));
         }},
        {"read Lucky.txt",
         [](Game& game) {
             const CardFace face = drawCard(game, Deck::Luck).face; // no draw: the random is never asked
             EXPECT_EQ(face.card, 0);
             EXPECT_EQ(face.text, "A Lucky.txt fájlt Nem találom... ");
         }},
        {"read help-3.rtf",
         [](Game& game) {
             const HelpPage page = readHelpPage(game.paths.program("help-3.rtf"), *game.files);
             EXPECT_EQ(page.problem, HelpPageProblem::Unreadable);
             EXPECT_EQ(helpPageMessage(page.problem), "A help fájl nem olvasható...");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        steps.failing = {c.step};
        steps.log.clear();
        c.check(g.game);
        EXPECT_TRUE(steps.logged(c.step)) << "the reader went round the file steps";
    }

    // The same readers with no step failing read the files.
    steps.failing.clear();
    EXPECT_TRUE(tableFaults(tablePath(), steps).empty());
    EXPECT_EQ(readRunningRecord(g.game, 1)->name, defaultTable()[0].name);
    EXPECT_EQ(readHelpPage(g.game.paths.program("help-3.rtf"), steps).problem, HelpPageProblem::None);
}

TEST_F(FailedFileSteps, AFailedWriteOfTheTableLeavesTheOldFileWhole) {
    // An edited table, so that the built-in one written over it would show.
    PropertyRecord edited = defaultTable()[0];
    edited.name = "Saját utca";
    ASSERT_TRUE(writeRunningRecord(g.game, 1, edited));
    const std::vector<unsigned char> before = test::fileBytes(tablePath());
    const std::string beside = tablePath() + BesideSuffix;

    for (const char* step : {"write SaveTab.dat.new", "rename SaveTab.dat.new SaveTab.dat"}) {
        SCOPED_TRACE(step);
        steps.failing = {step};
        EXPECT_FALSE(writeTable(tablePath(), defaultTable(), steps));
        EXPECT_EQ(test::fileBytes(tablePath()), before);
        EXPECT_FALSE(std::filesystem::exists(beside));
        EXPECT_TRUE(steps.logged(step));
    }

    // The table check's offer of the built-in table: the old file stays, the
    // players are told so, and a backup that could not be made stops it
    // before the table is touched.
    PropertyRecord faulty = edited;
    faulty.price = -5;
    steps.failing.clear();
    ASSERT_TRUE(writeRunningRecord(g.game, 1, faulty));
    const std::vector<unsigned char> faultyBytes = test::fileBytes(tablePath());
    for (const char* step : {"write SaveTab.dat.bak", "read SaveTab.dat", "write SaveTab.dat.new",
                             "rename SaveTab.dat.new SaveTab.dat"}) {
        SCOPED_TRACE(step);
        steps.failing = {step};
        steps.log.clear();
        g.prompter.messages.clear();
        g.prompter.answers = {Answer::Yes};
        EXPECT_FALSE(offerBuiltInTable(g.game));
        EXPECT_EQ(test::fileBytes(tablePath()), faultyBytes);
        ASSERT_EQ(g.prompter.messages.size(), 2u);
        EXPECT_NE(g.prompter.messages[1].text.find("nem sikerült kiírni"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(beside));
    }
}

} // namespace
} // namespace vk
