#pragma once

// The file steps of saving, loading and deleting a game, one call each, so a
// test can fail any single step (or every step from one on, as a power cut
// would) and see what is left on the disk.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// Only "no such file" makes a file missing. Any other failure to look at a
// file or to read it (no permission, an I/O error, a folder in its place)
// leaves it unreadable, and an unreadable file is never taken for a missing
// one: a save that took it for missing would write over what it holds.
enum class FileStatus { Missing, Present, Unreadable };

struct FileRead {
    FileStatus status = FileStatus::Missing;
    std::string bytes; // the whole file when Present
    bool present() const { return status == FileStatus::Present; }
};

class FileSteps {
public:
    virtual ~FileSteps() = default;
    virtual FileRead read(const std::string& path) = 0;
    // Creates or replaces the file and has it on the disk before returning.
    virtual bool write(const std::string& path, std::string_view bytes) = 0;
    // Replaces `to` when it exists.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // A file that is not there is no failure.
    virtual bool remove(const std::string& path) = 0;
    // Unreadable when the check itself fails.
    virtual FileStatus status(const std::string& path) = 0;
};

// The real files.
FileSteps& diskFiles();

// One file replaced whole: written beside as `path`.new, then renamed over
// it, so a failure or a crash leaves either the old file or the new one.
bool replaceFile(FileSteps& files, const std::string& path, std::string_view bytes);

// Files that belong together and must never be found from two different
// moments, all in one folder and named without a folder.
struct NewFile {
    std::string name;    // the file to replace
    std::string scratch; // written first, under this name
    std::string bytes;
};

// Every file is written beside its old one and flushed; then a journal naming
// the group is put in place, and from that moment the group counts as
// written. The old files are moved aside, the new ones renamed in, and the
// journal and the old files removed. A step that fails before the end puts
// the old files back; a crash is finished by finishInterruptedGroup at the
// next start. An old file that cannot be told to be there or not stops the
// group before anything is renamed. False when the old files are (back) in
// place, or the journal stays for finishInterruptedGroup to settle.
bool replaceTogether(FileSteps& files, const std::string& folder, const std::vector<NewFile>& group);

// Run before the group's files are read or written, at least once per start:
// a group whose journal is in place is completed; scratch and old files of a
// group that never got that far are removed (an old file whose new one never
// arrived is put back). `scratchNames` and `names` are every name a group in
// this folder may use. False when the folder could not be settled: the
// journal is there but cannot be read (it is kept, with every scratch and old
// file, for a later call that can read it), its renames failed again, or an
// old file could not be put back. The group's files must not be trusted then.
bool finishInterruptedGroup(FileSteps& files, const std::string& folder,
                            const std::vector<std::string>& names,
                            const std::vector<std::string>& scratchNames);

// The name of the journal and the suffix of a file moved aside while a group
// is put in place.
inline constexpr const char* GroupJournal = "SaveJournal.dat";
inline constexpr const char* AsideSuffix = ".old";
inline constexpr const char* BesideSuffix = ".new";

} // namespace vk
