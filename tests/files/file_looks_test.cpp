// Within one stretch of the program's work the disk answers a second look at
// a file from the first one; a write of the program's own, and the end of
// the stretch, make it ask the system again.

#include "files/file_system.h"

#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace vk {
namespace {

namespace fs = std::filesystem;

TEST(FileLooks, AChangeFromOutsideIsSeenFromTheNextStretchOn) {
    const test::TempDir dir;
    const std::string path = dir.file("SaveTab.dat");
    test::writeFile(path, "abc");
    FileSteps& disk = diskFiles();
    {
        const FileLookSpan press;
        const std::optional<FileStamp> first = disk.stamp(path);
        ASSERT_TRUE(first);
        {
            const FileLookSpan nested; // its end is not the outer one's
        }
        test::writeFile(path, "abcdef"); // another program, during the stretch
        EXPECT_EQ(disk.stamp(path), first);
        EXPECT_EQ(disk.status(path), FileStatus::Present);
    }
    EXPECT_EQ(disk.stamp(path)->size, 6u);
    // Outside a stretch every look asks.
    test::writeFile(path, "ab");
    EXPECT_EQ(disk.stamp(path)->size, 2u);
    {
        const FileLookSpan run;
        EXPECT_EQ(disk.stamp(path)->size, 2u);
        forgetFileLooks(); // the event loop waits
        fs::remove(path);
        EXPECT_FALSE(disk.stamp(path));
        EXPECT_EQ(disk.status(path), FileStatus::Missing);
    }
}

TEST(FileLooks, TheProgramsOwnWritesAreSeenAtOnce) {
    const struct {
        const char* what;
        std::function<void(FileSteps&, const std::string& path)> write;
    } cases[] = {
        {"written whole", [](FileSteps& disk, const std::string& path) { disk.write(path, "abcdef"); }},
        {"replaced by a rename",
         [](FileSteps& disk, const std::string& path) { replaceFile(disk, path, "abcdefgh"); }},
        {"records written in place, twice through one opening",
         [](FileSteps& disk, const std::string& path) {
             const auto file = disk.open(path, FileSteps::OpenMode::ReadWrite);
             ASSERT_TRUE(file);
             ASSERT_TRUE(file->writeAt(3, "xy", 2));
             EXPECT_EQ(disk.stamp(path)->size, 5u);
             ASSERT_TRUE(file->writeAt(5, "z", 1));
         }},
        {"removed", [](FileSteps& disk, const std::string& path) { disk.remove(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir dir;
        const std::string path = dir.file("SaveTab.dat");
        test::writeFile(path, "abc");
        FileSteps& disk = diskFiles();
        std::optional<FileStamp> seen;
        {
            const FileLookSpan press;
            ASSERT_EQ(disk.stamp(path)->size, 3u);
            c.write(disk, path);
            seen = disk.stamp(path);
            EXPECT_EQ(disk.status(path), seen ? FileStatus::Present : FileStatus::Missing);
        }
        EXPECT_EQ(seen, disk.stamp(path)) << "the stretch kept a look from before its own write";
    }
}

} // namespace
} // namespace vk
