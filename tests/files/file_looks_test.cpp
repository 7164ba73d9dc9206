// Within one stretch of the program's work the disk answers a second look at
// a file from the first one; a write of the program's own, and the end of
// the stretch, make it ask the system again. A hold keeps a written file
// open for the next write, as long as its path still names it.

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


// One byte written in place within a stretch of its own, the way a purchase
// writes the table: a look at the file, the write, the stamp after it.
void writeByte(const std::string& path, std::uint64_t at, char byte) {
    FileSteps& disk = diskFiles();
    const FileLookSpan press;
    disk.stamp(path);
    const auto file = disk.open(path, FileSteps::OpenMode::ReadWrite);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->writeAt(at, &byte, 1));
    EXPECT_TRUE(file->stamp());
}

TEST(FileHold, KeepsOneOpeningFromWriteToWriteAndNoneWhileTheProgramWaits) {
    if (!fs::exists(test::OpenFilesList))
        GTEST_SKIP() << "no /proc/self/fd to count open files";
    const test::TempDir dir;
    const std::string path = dir.file("SaveTab.dat");
    test::writeFile(path, "abcdef");
    const long before = test::openFileCount();
    writeByte(path, 0, 'x');
    EXPECT_EQ(test::openFileCount(), before) << "a write without a hold left its file open";
    {
        const FileHold hold;
        writeByte(path, 1, 'y');
        EXPECT_EQ(test::openFileCount(), before + 1);
        writeByte(path, 2, 'z');
        EXPECT_EQ(test::openFileCount(), before + 1) << "the second write opened the file again";
        {
            const FileLookSpan run;
            forgetFileLooks(); // an event loop about to wait
        }
        EXPECT_EQ(test::openFileCount(), before);
        writeByte(path, 3, 'w');
        EXPECT_EQ(test::openFileCount(), before + 1);
    }
    EXPECT_EQ(test::openFileCount(), before) << "the end of the hold left a file open";
    EXPECT_EQ(test::bytesOf(path), "xyzwef");
}

// Between two writes the path comes to name another file, or the same one
// changed: the second write goes into what the path names now, and never
// into a file that is no longer the table.
TEST(FileHold, AWriteGoesIntoTheFileThePathNamesNow) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> change;
        bool sameFile; // the file written first is still the one the path names
    } cases[] = {
        {"another file renamed into its place from outside",
         [](const std::string& path) {
             test::writeFile(path + ".other", "ABCDEF");
             fs::rename(path + ".other", path);
         },
         false},
        {"replaced whole by the program itself",
         [](const std::string& path) { ASSERT_TRUE(replaceFile(diskFiles(), path, "ABCDEF")); }, false},
        {"removed and made anew from outside",
         [](const std::string& path) {
             fs::remove(path);
             test::writeFile(path, "ABCDEF");
         },
         false},
        {"written over in place from outside", [](const std::string& path) { test::writeFile(path, "ABCDEF"); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir dir;
        const std::string path = dir.file("SaveTab.dat");
        const std::string first = dir.file("first.dat"); // the file first written, whatever its path names later
        test::writeFile(path, "abcdef");
        const FileHold hold;
        writeByte(path, 1, 'y');
        fs::create_hard_link(path, first);
        c.change(path);
        writeByte(path, 0, 'x');
        EXPECT_EQ(test::bytesOf(path), "xBCDEF");
        EXPECT_EQ(test::bytesOf(first), c.sameFile ? "xBCDEF" : "aycdef");
    }
}

} // namespace
} // namespace vk
