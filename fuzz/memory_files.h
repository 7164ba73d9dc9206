/*
 * Keeps a folder as a map from path to bytes and serves both whole-file steps and opened record
 * files from it. Folder steps and record operations advance one shared counter, and the one whose
 * number equals failStep reports failure and changes nothing. An opened file holds a reference to
 * its string in the map, so what it writes is seen at once by the folder steps, and it must not
 * outlive the MemoryFiles that opened it.
 */
#pragma once

// The files of a working folder in memory, for the targets that run the save
// sequences: no disk, and any single step can be made to fail.

#include "files/file_system.h"

#include <algorithm>
#include <cstring>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace vk::fuzz {

class MemoryFiles : public FileSteps {
public:
    std::map<std::string, std::string> files;
    // Paths that are there but cannot be read or even looked at.
    std::set<std::string> unreadable;
    // With 3, the third operation fails and the fourth works again. The count is not reset here,
    // so a failStep set later still counts from the first operation.
    int failStep = 0; // 1-based; 0: none
    int steps = 0;

    FileRead readUpTo(const std::string& path, std::size_t limit) override {
        // The counter comes first in the condition so that a step on an unreadable path is counted
        // too.
        if (fails() || unreadable.count(path))
            return {FileStatus::Unreadable, {}};
        const auto it = files.find(path);
        if (it == files.end())
            return {FileStatus::Missing, {}};
        // A longer file is cut to the limit and still reported as Present.
        return {FileStatus::Present, it->second.substr(0, limit)};
    }
    bool write(const std::string& path, std::string_view bytes) override {
        if (fails() || unreadable.count(path))
            return false;
        files[path] = std::string(bytes);
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        const auto it = files.find(from);
        if (fails() || it == files.end() || unreadable.count(from) || unreadable.count(to))
            return false;
        // The bytes are taken out before the erase makes the iterator invalid. Erasing before
        // storing also lets a file be renamed onto itself without losing it.
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return true;
    }
    bool remove(const std::string& path) override {
        if (fails() || unreadable.count(path))
            return false;
        // Removing a path that is not there also succeeds.
        files.erase(path);
        return true;
    }
    FileStatus status(const std::string& path) override {
        if (fails() || unreadable.count(path))
            return FileStatus::Unreadable;
        return files.count(path) ? FileStatus::Present : FileStatus::Missing;
    }
    // The bytes themselves stand for the modification time: a stamp changes
    // whenever they do, whichever MemoryFiles held them.
    static FileStamp stampOf(const std::string& bytes) {
        return {bytes.size(), static_cast<std::int64_t>(std::hash<std::string>{}(bytes)), 0};
    }
    std::optional<FileStamp> stamp(const std::string& path) override {
        const auto it = files.find(path);
        if (fails() || unreadable.count(path) || it == files.end())
            return std::nullopt;
        return stampOf(it->second);
    }
    std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) override {
        if (fails() || unreadable.count(path))
            return nullptr;
        if (!files.count(path) && mode != OpenMode::ReadWriteCreate)
            return nullptr;
        // For a new file the lookup itself creates the empty entry. References into a std::map
        // survive changes to other entries, but renaming an open file erases its entry just as
        // removing it does.
        return std::make_unique<Records>(*this, files[path]);
    }

private:
    bool fails() { return ++steps == failStep; }

    // The bytes stay in `files`; a file must not be removed while open.
    class Records : public RecordFile {
    public:
        Records(MemoryFiles& owner, std::string& bytes) : m_owner(owner), m_bytes(bytes) {}
        std::size_t readAt(std::uint64_t at, void* into, std::size_t size) override {
            if (m_owner.fails() || at >= m_bytes.size())
                return 0;
            // The check above keeps the subtraction from wrapping. Reading 10 bytes at 96 from a
            // file of 100 gives 4.
            const std::size_t got = std::min<std::size_t>(size, m_bytes.size() - at);
            std::memcpy(into, m_bytes.data() + at, got);
            return got;
        }
        bool writeAt(std::uint64_t at, const void* bytes, std::size_t size) override {
            if (m_owner.fails())
                return false;
            // A write past the end fills the gap with NULs: 4 bytes at 10 turn a file of 6 into
            // one of 14. A write inside the file never shortens it.
            if (m_bytes.size() < at + size)
                m_bytes.resize(at + size, '\0');
            std::memcpy(m_bytes.data() + at, bytes, size);
            return true;
        }
        std::optional<std::uint64_t> size() override {
            if (m_owner.fails())
                return std::nullopt;
            return m_bytes.size();
        }
        std::optional<FileStamp> stamp() override {
            if (m_owner.fails())
                return std::nullopt;
            return stampOf(m_bytes);
        }

    private:
        MemoryFiles& m_owner;
        std::string& m_bytes;
    };
};

} // namespace vk::fuzz
