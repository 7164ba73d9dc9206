#include "ui/common/folder_lock.h"

#include "ui/common/qt_platform.h"

#include <QDir>

namespace vk {

WorkFolderLock::WorkFolderLock(const std::string& workDir)
    : m_lock(std::make_unique<QLockFile>(QDir(qs(workDir)).filePath(FileName))) {
    // A game runs for hours: age alone must never make its lock look
    // abandoned. A lock whose process is gone is still taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        m_heldElsewhere = m_lock->error() == QLockFile::LockFailedError;
}

WorkFolderLock::~WorkFolderLock() = default;

std::string alreadyRunningText(const std::string& workDir) {
    return "A játék már fut ebben a mappában:\r\n" + workDir
           + "\r\nKét példány ugyanazokat a fájlokat írná, ezért ez a példány most kilép.";
}

} // namespace vk
