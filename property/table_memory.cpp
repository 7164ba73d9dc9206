#include "property/table_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vk {

namespace {

std::uint64_t tableWrites = 0;

struct Remembered {
    FileSteps* files;
    std::string path;
    FileStamp stamp;
    std::uint64_t writes; // tableWrites when the memory was the file
    std::shared_ptr<const PropertyTable::Memory> memory;
};

// The game plays on one table at a time (the master table, or a loaded
// game's copy); a few more cover the tests' and tools' folders.
constexpr std::size_t MostRemembered = 4;
std::vector<Remembered> remembered;

Remembered* find(const FileSteps& files, const std::string& path) {
    for (Remembered& r : remembered)
        if (r.files == &files && r.path == path)
            return &r;
    return nullptr;
}

void forget(const FileSteps& files, const std::string& path) {
    std::erase_if(remembered, [&](const Remembered& r) { return r.files == &files && r.path == path; });
}

void remember(Remembered entry) {
    forget(*entry.files, entry.path);
    if (remembered.size() >= MostRemembered)
        remembered.erase(remembered.begin());
    remembered.push_back(std::move(entry));
}

} // namespace

void countTableWrite() { ++tableWrites; }

void PropertyTable::Memory::decode(int first, int last) {
    for (int n = first; n <= last; ++n) {
        const std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
        const std::size_t available = at < bytes.size() ? std::min(RecordSize, bytes.size() - at) : 0;
        records[static_cast<std::size_t>(n - 1)] =
            decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + at, available);
    }
}

PropertyTable::PropertyTable(InMemory, const std::string& path, Mode mode, FileSteps& files)
    : m_mode(mode), m_path(path), m_files(&files) {
    // Looked at before it is read: a change made while it is being read
    // leaves the memory with an older stamp, so it is read again next time.
    const std::optional<FileStamp> stamp = files.stamp(path);
    std::shared_ptr<const Memory> memory;
    if (const Remembered* r = find(files, path); r && stamp && r->stamp == *stamp && r->writes == tableWrites) {
        memory = r->memory;
    } else {
        forget(files, path);
        m_file = files.open(path, mode == Mode::Read ? FileSteps::OpenMode::Read
                                                     : FileSteps::OpenMode::ReadWriteCreate);
        if (!m_file)
            return;
        readHead();
        // Only a file read whole, as long as it was looked at, is kept: a
        // failed or short read, or a file that grew, is read again.
        if (!stamp || m_length < 0 || static_cast<std::uint64_t>(m_length) != stamp->size)
            return;
        auto fresh = std::make_shared<Memory>();
        fresh->bytes.assign(reinterpret_cast<const char*>(m_head.data()), m_headLength);
        fresh->decode(1, TableRecords);
        remember({&files, path, *stamp, tableWrites, fresh});
        memory = std::move(fresh);
        // Everything is in memory: no file stays open while the table is
        // looked at, and a write opens it again.
        m_file.reset();
    }
    m_memory = std::move(memory);
    m_headInMemory = true;
    m_headLength = m_memory->bytes.size();
    m_length = static_cast<long>(m_headLength);
}

void PropertyTable::afterWrite(const std::optional<FileStamp>& before, long from, long to, bool written) {
    ++tableWrites;
    m_wrote = true;
    if (!m_memory)
        return;
    Remembered* r = find(*m_files, m_path);
    if (!r)
        return;
    // The memory takes the write only when it was the file up to it, and
    // when the file still fits it.
    const bool wasTheFile = before && r->stamp == *before && r->writes + 1 == tableWrites;
    // The stamp of the file written, not of whatever its path names by now;
    // another inode is a file renamed into the path after the look before.
    const std::optional<FileStamp> after = written && wasTheFile ? m_file->stamp() : std::nullopt;
    if (!after || after->inode != before->inode || from < 0 || to < from || static_cast<std::size_t>(to) > HeadSize
        || after->size != std::max<std::uint64_t>(r->memory->bytes.size(), static_cast<std::uint64_t>(to))) {
        forget(*m_files, m_path);
        return;
    }
    auto memory = std::make_shared<Memory>(*r->memory);
    const auto first = static_cast<std::size_t>(from);
    const auto end = static_cast<std::size_t>(to);
    if (memory->bytes.size() < end)
        memory->bytes.resize(end);
    std::memcpy(memory->bytes.data() + first, m_head.data() + first, end - first);
    if (end > first)
        memory->decode(static_cast<int>(first / RecordSize) + 1, static_cast<int>((end - 1) / RecordSize) + 1);
    r->memory = std::move(memory);
    r->stamp = *after;
    r->writes = tableWrites;
}

} // namespace vk
