#pragma once

// Saving a group of files that must never be found from two different
// moments, through the file steps (files/file_system.h), so a test can fail
// any single step and see what is left on the disk.

#include "files/file_system.h"

#include <optional>
#include <string>
#include <vector>

namespace vk {

// The name of the slots' journal and the suffix of a file moved aside while a
// group is put in place.
inline constexpr const char* GroupJournal = "SaveJournal.dat";
inline constexpr const char* AsideSuffix = ".old";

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
// `journal` names the group's journal: groups that are settled apart (the
// slots, the autosave) each keep their own, so one never finishes the other.
bool replaceTogether(FileSteps& files, const std::string& folder, const std::vector<NewFile>& group,
                     const std::string& journal = GroupJournal);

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
                            const std::vector<std::string>& scratchNames,
                            const std::string& journal = GroupJournal);

} // namespace vk
