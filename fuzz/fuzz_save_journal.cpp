// The save journal "SaveJournal.dat" of any content, found at a start among
// any set of slot, scratch and moved-aside files, with any one step of the
// settling failed, or the journal unreadable. Settling moves files only
// along the journal's lines, invents nothing, keeps everything when the
// journal cannot be read, and once it succeeds leaves no scratch behind.

#include "fuzz/fuzz_support.h"
#include "fuzz/memory_files.h"

#include "saves/file_steps.h"
#include "saves/saved_games.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string Folder = "w";

std::string at(const std::string& name) { return Folder + "/" + name; }

// Every file a settling may meet, written out apart from the code it judges.
struct Names {
    std::vector<std::string> slot, scratch, aside;
    Names() {
        slot.push_back("SFile.dat");
        for (int k = 0; k < 5; ++k) {
            slot.push_back("SavePlay" + std::to_string(k) + ".dat");
            slot.push_back("SaveTab" + std::to_string(k) + ".dat");
        }
        scratch = {"temp.dat", "regi.dat", "SFile.dat.new"};
        for (int k = 0; k < 5; ++k)
            scratch.push_back("SavePlay" + std::to_string(k) + ".dat.new");
        for (const std::string& n : slot)
            aside.push_back(n + ".old");
    }
    std::vector<std::string> all() const {
        std::vector<std::string> out = slot;
        out.insert(out.end(), scratch.begin(), scratch.end());
        out.insert(out.end(), aside.begin(), aside.end());
        return out;
    }
};

bool journalNames(const std::string& journal, const std::string& scratch, const std::string& name) {
    return journal.find(scratch + "\t" + name + "\n") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Names names;
    if (size < 5)
        return 0;
    const std::uint32_t present = data[0] | (data[1] << 8) | (data[2] << 16)
                                  | (static_cast<std::uint32_t>(data[3]) << 24);
    const int failStep = data[4] & 0x7F;
    const bool unreadableJournal = (data[4] & 0x80) != 0;
    const std::string journal(reinterpret_cast<const char*>(data + 5), size - 5);

    vk::fuzz::MemoryFiles files;
    const std::vector<std::string> all = names.all();
    for (std::size_t i = 0; i < all.size() && i < 32; ++i)
        if (present & (1u << i))
            files.files[at(all[i])] = "<" + all[i] + ">";
    files.files[at(vk::GroupJournal)] = journal;
    if (unreadableJournal)
        files.unreadable.insert(at(vk::GroupJournal));
    files.failStep = failStep;
    const std::map<std::string, std::string> before = files.files;

    const bool settled = vk::finishInterruptedSave(files, Folder);

    if (unreadableJournal) {
        // Nothing can be decided without the journal: nothing moves.
        FUZZ_CHECK(!settled);
        FUZZ_CHECK(files.files == before);
        return 0;
    }
    // Files only move: a slot file holds what it held, what was set aside
    // for it, or the scratch file the journal pairs it with.
    for (const auto& [path, bytes] : files.files) {
        if (path == at(vk::GroupJournal)) {
            FUZZ_CHECK(bytes == journal);
            continue;
        }
        FUZZ_CHECK(bytes.size() >= 2 && bytes.front() == '<' && bytes.back() == '>');
        const std::string from = bytes.substr(1, bytes.size() - 2);
        const std::string name = path.substr(Folder.size() + 1);
        FUZZ_CHECK(from == name || from == name + ".old" || journalNames(journal, from, name));
    }
    if (settled && failStep == 0) {
        for (const std::string& n : names.scratch)
            FUZZ_CHECK(!files.files.count(at(n)));
        for (const std::string& n : names.aside)
            FUZZ_CHECK(!files.files.count(at(n)));
        FUZZ_CHECK(!files.files.count(at(vk::GroupJournal)));
    }

    // A later start without faults finishes the work and changes nothing more.
    files.failStep = 0;
    FUZZ_CHECK(vk::finishInterruptedSave(files, Folder));
    const std::map<std::string, std::string> once = files.files;
    for (const std::string& n : names.scratch)
        FUZZ_CHECK(!once.count(at(n)));
    for (const std::string& n : names.aside)
        FUZZ_CHECK(!once.count(at(n)));
    FUZZ_CHECK(!once.count(at(vk::GroupJournal)));
    FUZZ_CHECK(vk::finishInterruptedSave(files, Folder));
    FUZZ_CHECK(files.files == once);
    return 0;
}
