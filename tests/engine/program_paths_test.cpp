/*
 * Checks where the program looks for its data and where it writes, using folders made under a
 * temporary root. choosePaths turns the program's folder, a data path and the player's folder into
 * a Paths value, which prepareWorkFolder then uses to make the work folder and put a starting
 * table in it. Two layouts are covered: a build tree, recognised by its marker file, which reads
 * and writes in one folder, and an installed tree, which keeps the two apart.
 */
#include "engine/program_paths.h"

#include "property/property_table.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::TempDir;
using test::writeBytes;

// Not the built-in table, so that a copy of it cannot pass for the table the
// game writes by itself.
std::vector<unsigned char> shippedBytes() {
    std::vector<unsigned char> bytes(2 * RecordSize);
    // The values wrap at a byte: index 36 gives 255, and index 37 gives 262, which is stored as 6.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// An installed tree: prefix/bin holds the program, prefix/share/varkonda
// what it reads, with the shipped table.
struct InstalledTree {
    TempDir root;
    fs::path bin = root.path() / "prefix" / "bin";
    fs::path data = root.path() / "prefix" / "share" / "varkonda";
    // Named but not created by the constructor, so a test can watch the first start make it, or
    // put something else in its place beforehand.
    fs::path user = root.path() / "home" / ".local" / "share" / "Varkonda";

    InstalledTree() {
        fs::create_directories(bin);
        fs::create_directories(data);
        writeBytes((data / "SaveTab.dat").string(), shippedBytes());
    }
    Paths paths() const { return choosePaths(bin.string(), "../share/varkonda", user.string()); }
};

TEST(ChoosePaths, BuildTreeKeepsEverythingInTheProgramsFolder) {
    TempDir root;
    const fs::path game = root.path() / "build" / "game";
    fs::create_directories(game);
    writeBytes((game / BuildTreeMarker).string(), {});
    // An install prefix inside the build folder must not count.
    fs::create_directories(root.path() / "build" / "share" / "varkonda");

    const Paths paths = choosePaths(game.string(), "../share/varkonda", "/home/x/.local/share/Varkonda");
    EXPECT_EQ(paths.programDir, game.string());
    EXPECT_EQ(paths.workDir, game.string());
}

TEST(ChoosePaths, InstalledReadsBesideTheProgramAndWritesForThePlayer) {
    struct Case {
        const char* what;
        std::string dataFromExecutable;
        std::string expectedProgramDir;
    };
    // The relative cases are resolved against /opt/vk/bin: one step up leaves /opt/vk, two steps
    // leave /opt. An absolute data path replaces the program's folder altogether.
    const std::vector<Case> cases = {
        {"relative, so a moved tree still works", "../share/varkonda", "/opt/vk/share/varkonda"},
        {"deeper layout", "../../usr/share/games/varkonda", "/opt/usr/share/games/varkonda"},
        {"fixed place", "/usr/share/varkonda", "/usr/share/varkonda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Paths paths = choosePaths("/opt/vk/bin", c.dataFromExecutable, "/home/x/.local/share/Varkonda");
        EXPECT_EQ(paths.programDir, c.expectedProgramDir);
        EXPECT_EQ(paths.workDir, "/home/x/.local/share/Varkonda");
    }
}

TEST(PrepareWorkFolder, FirstStartMakesTheFolderAndCopiesTheShippedTable) {
    InstalledTree tree;
    const Paths paths = tree.paths();
    ASSERT_FALSE(fs::exists(tree.user));

    ASSERT_TRUE(prepareWorkFolder(paths));
    EXPECT_TRUE(fs::is_directory(tree.user));
    EXPECT_EQ(fileBytes((tree.user / "SaveTab.dat").string()), shippedBytes());
    // A default-constructed directory_iterator marks the end of a listing, so the distance is the
    // number of entries in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(tree.user), fs::directory_iterator()), 1)
        << "only the table, no scratch copy";
    EXPECT_EQ(fileBytes((tree.data / "SaveTab.dat").string()), shippedBytes());
}

TEST(PrepareWorkFolder, TableInTheFolder) {
    struct Case {
        const char* what;
        std::vector<unsigned char> before;
        bool replaced;
    };
    const std::vector<unsigned char> played(3 * RecordSize, 0x41);
    // The line between a table and no table is one whole record: RecordSize bytes are kept,
    // RecordSize - 1 are replaced. The call succeeds either way.
    const std::vector<Case> cases = {
        {"a played table stays", played, false},
        {"one whole record is a table", std::vector<unsigned char>(RecordSize, 0x42), false},
        {"an empty file is no table", {}, true},
        {"a record cut short is no table", std::vector<unsigned char>(RecordSize - 1, 0x43), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstalledTree tree;
        fs::create_directories(tree.user);
        writeBytes((tree.user / "SaveTab.dat").string(), c.before);

        ASSERT_TRUE(prepareWorkFolder(tree.paths()));
        EXPECT_EQ(fileBytes((tree.user / "SaveTab.dat").string()), c.replaced ? shippedBytes() : c.before);
    }
}

TEST(PrepareWorkFolder, WithoutAShippedTableTheFolderStillServes) {
    InstalledTree tree;
    fs::remove(tree.data / "SaveTab.dat");

    ASSERT_TRUE(prepareWorkFolder(tree.paths()));
    EXPECT_TRUE(fs::is_directory(tree.user));
    EXPECT_FALSE(fs::exists(tree.user / "SaveTab.dat"));
}

TEST(PrepareWorkFolder, NoFolderToWorkIn) {
    InstalledTree tree;
    // A file where the player's folder should be.
    fs::create_directories(tree.user.parent_path());
    writeBytes(tree.user.string(), {0x01});
    EXPECT_FALSE(prepareWorkFolder(tree.paths()));

    // An empty work folder is refused too, although the data folder exists.
    EXPECT_FALSE(prepareWorkFolder(Paths{tree.data.string(), ""}));
}

TEST(PrepareWorkFolder, BuildTreeTableIsLeftAlone) {
    TempDir game;
    writeBytes(game.file(BuildTreeMarker), {});
    const std::vector<unsigned char> played(RecordSize, 0x44);
    writeBytes(game.file("SaveTab.dat"), played);

    // With the marker present both paths name the game folder, so the shipped table and the
    // player's table are one and the same file, and it must come through unchanged.
    const Paths paths = choosePaths(game.path().string(), "../share/varkonda", "/nonexistent/Varkonda");
    ASSERT_TRUE(prepareWorkFolder(paths));
    EXPECT_EQ(fileBytes(game.file("SaveTab.dat")), played);
}

} // namespace
} // namespace vk
