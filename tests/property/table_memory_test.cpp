// The running table is kept in memory between landings. The file stays the
// one store: every change reaches it before the call returns, and a change
// made to it from outside takes effect at the next landing.

#include "game/game_state.h"
#include "property/landing.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "property/table_editor.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::TestGame;

constexpr int Square = 1; // a street

class TableMemory : public ::testing::Test {
public: // the cases below change the file through it
    TestGame g;

    void SetUp() override {
        g.seat(2);
        ASSERT_TRUE(ensureTable(path()));
    }
    std::string path() const { return masterTablePath(g.game); }
    int ownerSeen() { return streetCardView(g.game, Square, true).record.owner; }
    // Record `n` with another owner, written straight into the file as another
    // program would.
    void ownerFromOutside(const std::string& file, int n, int owner) {
        PropertyRecord record = defaultTable()[static_cast<std::size_t>(n - 1)];
        record.owner = static_cast<std::int16_t>(owner);
        auto bytes = test::fileBytes(file);
        const RecordBytes encoded = encodeRecord(record);
        std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<long>((n - 1) * RecordSize));
        test::writeBytes(file, bytes);
    }
};

TEST_F(TableMemory, AChangeToTheFileBetweenTwoLandingsTakesEffect) {
    // Each way a file can change under the game, down to a change that keeps
    // its size and its time: the stamp tells them all.
    const auto sameTime = [](const std::string& file, const std::function<void()>& change) {
        const fs::file_time_type before = fs::last_write_time(file);
        change();
        fs::last_write_time(file, before);
    };
    const struct {
        const char* what;
        std::function<void(TableMemory&, int owner)> change;
    } cases[] = {
        {"written in place, a clock tick later",
         [](TableMemory& t, int owner) {
             t.ownerFromOutside(t.path(), Square, owner);
             fs::last_write_time(t.path(), fs::last_write_time(t.path()) + std::chrono::seconds(1));
         }},
        {"replaced by a rename, at the same time",
         [&](TableMemory& t, int owner) {
             const std::string beside = t.path() + ".uj";
             fs::copy_file(t.path(), beside);
             t.ownerFromOutside(beside, Square, owner);
             fs::last_write_time(beside, fs::last_write_time(t.path()));
             fs::rename(beside, t.path());
         }},
        {"the table editor, within the same tick",
         [&](TableMemory& t, int owner) {
             sameTime(t.path(), [&] {
                 PropertyTable table(t.path(), PropertyTable::Mode::ReadWrite);
                 PropertyRecord record = table.read(Square);
                 record.owner = static_cast<std::int16_t>(owner);
                 ASSERT_TRUE(table.write(Square, record));
             });
         }},
        {"a new game's reset, within the same tick",
         [&](TableMemory& t, int owner) {
             if (owner == 0)
                 sameTime(t.path(), [&] { ASSERT_TRUE(resetTable(t.path())); });
             else
                 t.ownerFromOutside(t.path(), Square, owner);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int owner : {2, 0, 1}) {
            c.change(*this, owner);
            EXPECT_EQ(ownerSeen(), owner);
            EXPECT_EQ(readRunningRecord(g.game, Square)->owner, owner);
        }
    }
}

// The program looks at the file once a press (files/file_system.h): what
// the press writes itself is seen within it, what another program writes
// while the game waits is seen at the next press.
TEST_F(TableMemory, EachPressSeesItsOwnWritesAndWhatChangedWhileTheGameWaited) {
    {
        const FileLookSpan press;
        EXPECT_EQ(ownerSeen(), 0);
        ASSERT_EQ(buySquare(g.game, Square), Purchase::Bought);
        EXPECT_EQ(ownerSeen(), 1);
        EXPECT_EQ(readRunningRecord(g.game, Square)->owner, 1);
    }
    for (const int owner : {2, 0}) {
        // A clock tick later: a write in place within the same tick is the
        // one change the stamp cannot see, whatever the program does.
        ownerFromOutside(path(), Square, owner);
        fs::last_write_time(path(), fs::last_write_time(path()) + std::chrono::seconds(1));
        const FileLookSpan press;
        EXPECT_EQ(ownerSeen(), owner);
        EXPECT_EQ(readRunningRecord(g.game, Square)->owner, owner);
    }
}

TEST_F(TableMemory, ALandingBuysOnTheFileAndAnUnchangedFileIsNotReadAgain) {
    test::StepFiles steps;
    g.game.files = &steps;
    EXPECT_EQ(ownerSeen(), 0);
    steps.log.clear();
    EXPECT_EQ(ownerSeen(), 0);
    EXPECT_TRUE(steps.logged("stamp SaveTab.dat"));
    EXPECT_FALSE(steps.logged("open SaveTab.dat")) << "an unchanged table read again";

    // The purchase is in the file before it returns, and the memory has it.
    ASSERT_EQ(buySquare(g.game, Square), Purchase::Bought);
    const auto bytes = test::fileBytes(path());
    EXPECT_EQ(decodeRecord(bytes.data() + (Square - 1) * RecordSize, RecordSize).owner, 1);
    EXPECT_EQ(PropertyTable(path(), PropertyTable::Mode::Read).read(Square).owner, 1);
    steps.log.clear();
    EXPECT_EQ(ownerSeen(), 1);
    EXPECT_FALSE(steps.logged("open SaveTab.dat"));

    // The file byte for byte as the game always wrote it: the table as it
    // ships, with the one owner.
    std::vector<PropertyRecord> expected = defaultTable();
    expected[Square - 1].owner = 1;
    const std::string written = encodeTable(expected);
    EXPECT_EQ(bytes, std::vector<unsigned char>(written.begin(), written.end()));

    // A purchase the file refuses leaves the memory as the file is.
    steps.failing = {"write SaveTab.dat"};
    g.state.currentPlayer = 2;
    EXPECT_EQ(buySquare(g.game, 3), Purchase::TableError);
    steps.failing.clear();
    EXPECT_EQ(readRunningRecord(g.game, 3)->owner,
              PropertyTable(path(), PropertyTable::Mode::Read).read(3).owner);
    EXPECT_EQ(g.state.playerCash[2], rules::StartingCash);
}

// Another program renames its own table into the path between the game's
// look at the file and its opening it to write.
struct RenamedIntoPlaceBeforeAWrite : test::StepFiles {
    std::function<void()> rename;
    std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) override {
        if (mode != OpenMode::Read && rename)
            std::exchange(rename, {})();
        return StepFiles::open(path, mode);
    }
};

TEST_F(TableMemory, ATableRenamedIntoPlaceJustBeforeAPurchaseIsReadAgainAfterIt) {
    RenamedIntoPlaceBeforeAWrite files;
    g.game.files = &files;
    EXPECT_EQ(ownerSeen(), 0);
    const std::string other = path() + ".other";
    fs::copy_file(path(), other);
    ownerFromOutside(other, 3, 2);
    files.rename = [&] { fs::rename(other, path()); };
    {
        const FileLookSpan press;
        ASSERT_EQ(buySquare(g.game, Square), Purchase::Bought);
    }
    // The purchase went into the file that came, and the game plays on that
    // file, not on what it remembered of the one before.
    const FileLookSpan press;
    EXPECT_EQ(readRunningRecord(g.game, 3)->owner, 2);
    EXPECT_EQ(readRunningRecord(g.game, Square)->owner, 1);
}

TEST_F(TableMemory, AnotherPathOrAMissingFileIsNoLongerTheTableInMemory) {
    EXPECT_EQ(ownerSeen(), 0);
    // A loaded game plays on its own copy.
    const std::string copy = g.game.paths.work("PlayTab.dat");
    fs::copy_file(path(), copy);
    ownerFromOutside(copy, Square, 2);
    g.state.tablePath = "PlayTab.dat";
    EXPECT_EQ(ownerSeen(), 2);
    g.state.tablePath = rules::MasterTableFile;
    EXPECT_EQ(ownerSeen(), 0);

    fs::remove(path());
    EXPECT_FALSE(readRunningRecord(g.game, Square));
    EXPECT_FALSE(fs::exists(path())) << "looking created the table";
}

} // namespace
} // namespace vk
