#pragma once

// One copy of the game per working folder: two would write the same property
// table and the same saved games over each other without a word.

#include <QLockFile>

#include <memory>
#include <string>

namespace vk {

class WorkFolderLock {
public:
    // Held until the lock is destroyed; a copy that crashed leaves a lock
    // that the next start takes over.
    explicit WorkFolderLock(const std::string& workDir);
    ~WorkFolderLock();
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // A folder where no lock can be made at all (one the game cannot write
    // to) is not refused: no copy can write its files there either.
    bool heldByAnotherCopy() const { return m_heldElsewhere; }

    static constexpr const char* FileName = "Varkonda.lock";

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldElsewhere = false;
};

// The message of a second copy, before it ends.
std::string alreadyRunningText(const std::string& workDir);

} // namespace vk
