#pragma once

// The baseline of the headless figures: the same games with every file in
// memory. A file is read from the disk the first time it is asked for (the
// decks and the table of the game's folder) and lives in memory from then
// on; nothing reaches the disk, and a file's stamp is the count of its
// changes, so a look at a file costs no system call.

#include "files/file_system.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vk::autoplay {

class FilesInMemory : public FileSteps {
public:
    FileRead readUpTo(const std::string& path, std::size_t limit) override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    FileStatus status(const std::string& path) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) override;

    struct File {
        bool present = false;
        std::string bytes;
        std::uint64_t version = 0; // changes with every write
        FileStamp stamp() const { return {bytes.size(), static_cast<std::int64_t>(version), 0}; }
    };

private:
    // The file at `path`, read from the disk at the first ask; a removed
    // file stays as an entry not present, so an open one keeps its place.
    File& at(const std::string& path);
    void changed(File& file) { file.version = ++m_changes; }

    std::map<std::string, File> m_files;
    std::uint64_t m_changes = 0;
};

} // namespace vk::autoplay
