/*
 * Serves reads, writes, renames and record access from strings held in a map, one entry to a path.
 * Each call goes through at(), which brings the file in from the disk the first time its path is
 * named. Record files opened here work straight on the map's entry, so whole-file steps and open
 * records see the same bytes at once.
 */
#include "autoplay/files_in_memory.h"

#include <algorithm>
#include <cstring>

namespace vk::autoplay {

namespace {

class RecordsInMemory : public RecordFile {
public:
    // Both references must outlive this object: they point into the map entry and the counter of
    // the FilesInMemory that opened it.
    RecordsInMemory(FilesInMemory::File& file, std::uint64_t& changes) : m_file(file), m_changes(changes) {}
    std::size_t readAt(std::uint64_t at, void* into, std::size_t size) override {
        if (at >= m_file.bytes.size())
            return 0;
        // The check above keeps the subtraction from wrapping below zero; a read across the end is
        // cut short.
        const std::size_t got = std::min<std::size_t>(size, m_file.bytes.size() - at);
        std::memcpy(into, m_file.bytes.data() + at, got);
        return got;
    }
    bool writeAt(std::uint64_t at, const void* bytes, std::size_t size) override {
        // A write beyond the end fills the gap with zero bytes: 10 bytes at 100 make a 40-byte
        // file 110 long.
        if (m_file.bytes.size() < at + size)
            m_file.bytes.resize(at + size, '\0');
        std::memcpy(m_file.bytes.data() + at, bytes, size);
        // The counter is shared by the files, so no two changes get the same version.
        m_file.version = ++m_changes;
        return true;
    }
    std::optional<std::uint64_t> size() override { return m_file.bytes.size(); }
    std::optional<FileStamp> stamp() override { return m_file.stamp(); }

private:
    FilesInMemory::File& m_file;
    std::uint64_t& m_changes;
};

} // namespace

FilesInMemory::File& FilesInMemory::at(const std::string& path) {
    const auto known = m_files.find(path);
    if (known != m_files.end())
        return known->second;
    // A file missing on the disk gets an entry too, so the disk is not asked again.
    File& file = m_files[path];
    FileRead disk = diskFiles().read(path);
    file.present = disk.present();
    file.bytes = std::move(disk.bytes);
    changed(file);
    return file;
}

FileRead FilesInMemory::readUpTo(const std::string& path, std::size_t limit) {
    const File& file = at(path);
    if (!file.present)
        return {FileStatus::Missing, {}};
    return {FileStatus::Present, file.bytes.substr(0, limit)};
}

bool FilesInMemory::write(const std::string& path, std::string_view bytes) {
    File& file = at(path);
    file.present = true;
    file.bytes.assign(bytes);
    changed(file);
    return true;
}

bool FilesInMemory::rename(const std::string& from, const std::string& to) {
    File& source = at(from);
    if (!source.present)
        return false;
    // This may insert an entry, but a std::map leaves its other elements in place, so source stays
    // valid.
    File& target = at(to);
    target.present = true;
    target.bytes = std::move(source.bytes);
    changed(target);
    source.present = false;
    source.bytes.clear();
    changed(source);
    return true;
}

bool FilesInMemory::remove(const std::string& path) {
    File& file = at(path);
    file.present = false;
    file.bytes.clear();
    changed(file);
    // Removing a file that is not there also succeeds.
    return true;
}

FileStatus FilesInMemory::status(const std::string& path) {
    return at(path).present ? FileStatus::Present : FileStatus::Missing;
}

std::optional<FileStamp> FilesInMemory::stamp(const std::string& path) {
    const File& file = at(path);
    if (!file.present)
        return std::nullopt;
    return file.stamp();
}

std::unique_ptr<RecordFile> FilesInMemory::open(const std::string& path, OpenMode mode) {
    File& file = at(path);
    if (!file.present && mode != OpenMode::ReadWriteCreate)
        return nullptr;
    if (!file.present) {
        file.present = true;
        changed(file);
    }
    return std::make_unique<RecordsInMemory>(file, m_changes);
}

} // namespace vk::autoplay
