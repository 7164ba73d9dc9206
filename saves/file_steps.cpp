#include "saves/file_steps.h"

#include <algorithm>
#include <filesystem>

namespace vk {

namespace {

namespace fs = std::filesystem;

std::string in(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// One line per file: the scratch name, a tab, the name.
std::string journalText(const std::vector<NewFile>& group) {
    std::string text;
    for (const NewFile& f : group)
        text += f.scratch + '\t' + f.name + '\n';
    return text;
}

// The group a journal names, or nothing when a line names a file that no
// group of this folder uses (a damaged journal renames nothing).
std::optional<std::vector<NewFile>> parseJournal(std::string_view text,
                                                 const std::vector<std::string>& names,
                                                 const std::vector<std::string>& scratchNames) {
    std::vector<NewFile> group;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        const auto tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        NewFile f{std::string(line.substr(tab + 1)), std::string(line.substr(0, tab)), {}};
        if (!contains(names, f.name) || !contains(scratchNames, f.scratch))
            return std::nullopt;
        group.push_back(std::move(f));
    }
    return group;
}

// Puts a group back as it was before the journal, from the last file that
// was touched to the first. A new file goes back to its scratch name, so a
// crash on the way back still finds every new file under one of its names
// and the journal finishes the group instead.
bool putBack(FileSteps& files, const std::string& folder, const std::vector<NewFile>& group,
             std::size_t touched, const std::vector<bool>& movedAside,
             const std::vector<bool>& renamedIn) {
    for (std::size_t i = touched + 1; i-- > 0;) {
        const NewFile& f = group[i];
        if (renamedIn[i] && !files.rename(in(folder, f.name), in(folder, f.scratch)))
            return false;
        if (movedAside[i] && !files.rename(in(folder, f.name + AsideSuffix), in(folder, f.name)))
            return false;
    }
    return true;
}

void removeScratches(FileSteps& files, const std::string& folder, const std::vector<NewFile>& group) {
    for (const NewFile& f : group)
        files.remove(in(folder, f.scratch));
}

} // namespace

bool replaceTogether(FileSteps& files, const std::string& folder, const std::vector<NewFile>& group,
                     const std::string& journalName) {
    const std::string journal = in(folder, journalName);
    const std::string journalBeside = journal + BesideSuffix;
    for (const NewFile& f : group) {
        if (!files.write(in(folder, f.scratch), f.bytes)) {
            removeScratches(files, folder, group);
            return false;
        }
    }
    if (!files.write(journalBeside, journalText(group)) || !files.rename(journalBeside, journal)) {
        files.remove(journalBeside);
        removeScratches(files, folder, group);
        return false;
    }

    std::vector<bool> movedAside(group.size(), false);
    std::vector<bool> renamedIn(group.size(), false);
    for (std::size_t i = 0; i < group.size(); ++i) {
        const NewFile& f = group[i];
        const std::string path = in(folder, f.name);
        const FileStatus old = files.status(path);
        bool ok = old != FileStatus::Unreadable;
        if (old == FileStatus::Present) {
            ok = files.rename(path, path + AsideSuffix);
            movedAside[i] = ok;
        }
        if (ok) {
            ok = files.rename(in(folder, f.scratch), path);
            renamedIn[i] = ok;
        }
        if (!ok) {
            // Only with every old file back may the journal go: without it
            // the next start would finish the group after all.
            if (putBack(files, folder, group, i, movedAside, renamedIn) && files.remove(journal))
                removeScratches(files, folder, group);
            return false;
        }
    }

    // The group is in place. A journal left behind here only makes the next
    // start remove the old files.
    files.remove(journal);
    for (std::size_t i = 0; i < group.size(); ++i)
        if (movedAside[i])
            files.remove(in(folder, group[i].name + AsideSuffix));
    return true;
}

bool finishInterruptedGroup(FileSteps& files, const std::string& folder,
                            const std::vector<std::string>& names,
                            const std::vector<std::string>& scratchNames,
                            const std::string& journalName) {
    const std::string journal = in(folder, journalName);
    const FileRead text = files.read(journal);
    // Without its journal nobody can tell whether the group counted as
    // written: clearing the scratch files away now could leave a slot half
    // new for good. Everything stays for a call that can read it.
    if (text.status == FileStatus::Unreadable)
        return false;
    if (text.present()) {
        if (const auto group = parseJournal(text.bytes, names, scratchNames)) {
            // Every new file was complete before the journal was written:
            // whichever is still under its scratch name goes in now.
            for (const NewFile& f : *group) {
                const std::string scratch = in(folder, f.scratch);
                const FileStatus st = files.status(scratch);
                if (st == FileStatus::Unreadable)
                    return false;
                if (st == FileStatus::Present && !files.rename(scratch, in(folder, f.name)))
                    return false;
            }
        }
        if (!files.remove(journal))
            return false;
    }
    files.remove(journal + BesideSuffix);
    for (const std::string& scratch : scratchNames)
        files.remove(in(folder, scratch));
    bool settled = true;
    for (const std::string& name : names) {
        const std::string path = in(folder, name);
        const std::string aside = path + AsideSuffix;
        const FileStatus oldOne = files.status(aside);
        if (oldOne == FileStatus::Missing)
            continue;
        const FileStatus current = oldOne == FileStatus::Present ? files.status(path)
                                                                 : FileStatus::Unreadable;
        if (current == FileStatus::Present)
            files.remove(aside);
        else if (current == FileStatus::Missing && files.rename(aside, path))
            continue;
        else if (current != FileStatus::Present)
            settled = false;
    }
    return settled;
}

} // namespace vk
