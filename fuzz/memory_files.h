#pragma once

// The files of a working folder in memory, for the targets that run the save
// sequences: no disk, and any single step can be made to fail.

#include "saves/file_steps.h"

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
    int failStep = 0; // 1-based; 0: none
    int steps = 0;

    FileRead read(const std::string& path) override {
        if (fails() || unreadable.count(path))
            return {FileStatus::Unreadable, {}};
        const auto it = files.find(path);
        if (it == files.end())
            return {FileStatus::Missing, {}};
        return {FileStatus::Present, it->second};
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
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return true;
    }
    bool remove(const std::string& path) override {
        if (fails() || unreadable.count(path))
            return false;
        files.erase(path);
        return true;
    }
    FileStatus status(const std::string& path) override {
        if (fails() || unreadable.count(path))
            return FileStatus::Unreadable;
        return files.count(path) ? FileStatus::Present : FileStatus::Missing;
    }

private:
    bool fails() { return ++steps == failStep; }
};

} // namespace vk::fuzz
