#pragma once

// Every file the core reads or writes goes through one FileSteps: the
// property table, the decks, the help pages and the saved games. One call per
// step, so a test can fail any single step (or every step from one on, as a
// power cut would) and see what the game says and what is left on the disk.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

// Only "no such file" makes a file missing. Any other failure to look at a
// file or to read it (no permission, an I/O error, a folder in its place)
// leaves it unreadable, and an unreadable file is never taken for a missing
// one: a save that took it for missing would write over what it holds.
enum class FileStatus { Missing, Present, Unreadable };

struct FileRead {
    FileStatus status = FileStatus::Missing;
    std::string bytes; // the whole file (or its first `limit` bytes) when Present
    bool present() const { return status == FileStatus::Present; }
};

// What tells one version of a file from another without reading it: any
// write changes the size or the modification time, and a file renamed into
// the place of another has another inode. What the game keeps in memory of
// a file it read is good for as long as the file's stamp stays the same.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // nanoseconds since the epoch
    std::uint64_t inode = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file kept open for reading and writing at offsets, as the property table
// reads and changes single records in place.
class RecordFile {
public:
    virtual ~RecordFile() = default;
    // Up to `size` bytes from `at`; fewer at the end of the file, 0 on a
    // failure.
    virtual std::size_t readAt(std::uint64_t at, void* into, std::size_t size) = 0;
    // All `size` bytes at `at`, with no buffer between them and the file, so
    // the next one to open it reads them.
    virtual bool writeAt(std::uint64_t at, const void* bytes, std::size_t size) = 0;
    // Nothing when the length cannot be told.
    virtual std::optional<std::uint64_t> size() = 0;
    // The stamp of the file opened, which the path may no longer name: what
    // was written here is only what the path holds if the two stamps agree.
    virtual std::optional<FileStamp> stamp() = 0;
};

class FileSteps {
public:
    static constexpr std::size_t NoLimit = std::numeric_limits<std::size_t>::max();
    enum class OpenMode { Read, ReadWrite, ReadWriteCreate };

    virtual ~FileSteps() = default;

    FileRead read(const std::string& path) { return readUpTo(path, NoLimit); }
    // The first `limit` bytes at most: a reader that refuses large files
    // asks for one byte past its limit, so it sees that the file goes on.
    // Only a regular file is Present.
    virtual FileRead readUpTo(const std::string& path, std::size_t limit) = 0;
    // Creates or replaces the file and has it on the disk before returning.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // Replaces `to` when it exists, and has the rename on the disk.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // A file that is not there is no failure.
    virtual bool remove(const std::string& path) = 0;
    // Unreadable when the check itself fails, or for anything but a regular file.
    virtual FileStatus status(const std::string& path) = 0;
    // The stamp of a regular file; nothing when the file is missing, cannot
    // be looked at or is no regular file.
    virtual std::optional<FileStamp> stamp(const std::string& path) = 0;
    // Nothing when the file cannot be opened; ReadWriteCreate makes a
    // missing file (empty), the other modes never do.
    virtual std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) = 0;
};

// The real files.
FileSteps& diskFiles();

// A stretch of the program's own work: one press of a button, one tick of a
// timer, one roll of a game played by the machine. While one is open, the
// real disk answers a second look at a file (its stamp, or whether it is
// there) from the first one instead of asking the system again, and forgets
// what it saw at any write of its own and when the stretch ends. A change
// made from outside during a stretch is seen at the first look of the next
// one, as one made while the program waits always was. Stretches may nest;
// the looks are kept until the outermost ends.
class FileLookSpan {
public:
    FileLookSpan();
    ~FileLookSpan();
    FileLookSpan(const FileLookSpan&) = delete;
    FileLookSpan& operator=(const FileLookSpan&) = delete;
};
// For an event loop, which cannot put a scope round each of its stretches:
// it keeps one open for the whole run and calls this before it waits. It
// also closes what a FileHold kept open.
void forgetFileLooks();

// For a program that never waits for a person (the machine-played games):
// while one lives, a file the real disk opened for writing stays open after
// its last user lets it go, and the next opening of the same path for
// writing takes it again, when the path still names it just as the last
// write through it left it (the look of the stretch: inode, size and time
// alike). The game's writes are records of a few dozen bytes, and opening
// and closing the table cost more than writing one does. A file renamed
// into the path or changed from outside is opened afresh; a write, rename or
// removal of the program's own closes every file kept, as does the end of
// the last hold. As with the looks, a file renamed into the path during a
// stretch, after its look, is seen from the next stretch on: a write within
// the stretch still goes into the file kept. The board keeps none, so that
// no file stays open while a player thinks.
class FileHold {
public:
    FileHold();
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
};

inline constexpr const char* BesideSuffix = ".new";

// One file replaced whole: written beside as `path`.new and flushed to the
// disk, then renamed over it, so a failure or a crash leaves either the old
// file or the new one.
bool replaceFile(FileSteps& files, const std::string& path, std::string_view bytes);

} // namespace vk
