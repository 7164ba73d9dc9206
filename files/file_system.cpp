#include "files/file_system.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vk {

namespace {

namespace fs = std::filesystem;

// A rename is only on the disk once its folder is.
void syncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    // close() reports what the last writes could not.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, bytes, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

// What the disk was seen to hold within the open stretch of work
// (FileLookSpan): the running table and the decks, a handful of paths.
struct Looks {
    int open = 0; // stretches open, nested
    std::vector<std::pair<std::string, std::optional<FileStamp>>> stamps;

    const std::optional<FileStamp>* find(const std::string& path) const {
        for (const auto& [seen, stamp] : stamps)
            if (seen == path)
                return &stamp;
        return nullptr;
    }
    void keep(const std::string& path, const std::optional<FileStamp>& stamp) {
        if (open > 0)
            stamps.emplace_back(path, stamp);
    }
    void forget() { stamps.clear(); }

    // The files opened for writing that stay open while a FileHold lives,
    // each with its stamp after the last write through it (nothing while
    // a write is under way or failed).
    struct Held {
        std::string path;
        std::shared_ptr<Descriptor> fd;
        std::optional<FileStamp> stamp;
    };
    int holds = 0;
    std::vector<Held> held;

    Held* heldAt(const std::string& path) {
        for (Held& h : held)
            if (h.path == path)
                return &h;
        return nullptr;
    }
    void stamped(const Descriptor* fd, const std::optional<FileStamp>& stamp) {
        for (Held& h : held)
            if (h.fd.get() == fd)
                h.stamp = stamp;
    }
    void release() { held.clear(); }
};

Looks& looks() {
    static Looks kept;
    return kept;
}

std::optional<FileStamp> stampOf(const struct stat& info) {
    if (!S_ISREG(info.st_mode) || info.st_size < 0)
        return std::nullopt;
    return FileStamp{static_cast<std::uint64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<std::uint64_t>(info.st_ino)};
}

class DiskRecordFile : public RecordFile {
public:
    DiskRecordFile(std::shared_ptr<Descriptor> fd, const std::string& path) : m_fd(std::move(fd)), m_path(path) {}

    std::size_t readAt(std::uint64_t at, void* into, std::size_t size) override {
        auto* out = static_cast<char*>(into);
        std::size_t got = 0;
        // A regular file comes in one read; a short read is its end.
        while (got < size) {
            const std::size_t wanted = size - got;
            const ssize_t n = ::pread(m_fd->get(), out + got, wanted, static_cast<off_t>(at + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
            if (static_cast<std::size_t>(n) < wanted)
                break;
        }
        return got;
    }

    bool writeAt(std::uint64_t at, const void* bytes, std::size_t size) override {
        looks().forget();
        looks().stamped(m_fd.get(), std::nullopt);
        const auto* in = static_cast<const char*>(bytes);
        while (size > 0) {
            const ssize_t put = ::pwrite(m_fd->get(), in, size, static_cast<off_t>(at));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            in += put;
            size -= static_cast<std::size_t>(put);
            at += static_cast<std::uint64_t>(put);
        }
        return true;
    }

    std::optional<std::uint64_t> size() override {
        struct stat info {};
        if (::fstat(m_fd->get(), &info) != 0 || info.st_size < 0)
            return std::nullopt;
        return static_cast<std::uint64_t>(info.st_size);
    }

    std::optional<FileStamp> stamp() override {
        struct stat info {};
        if (::fstat(m_fd->get(), &info) != 0)
            return std::nullopt;
        std::optional<FileStamp> stamp = stampOf(info);
        // Opened within the stretch, the file is what its path names until
        // the stretch ends, as a look at the path would have it.
        looks().keep(m_path, stamp);
        looks().stamped(m_fd.get(), stamp);
        return stamp;
    }

private:
    std::shared_ptr<Descriptor> m_fd; // shared with the hold, if one keeps it
    std::string m_path;
};

class DiskFiles : public FileSteps {
public:
    FileRead readUpTo(const std::string& path, std::size_t limit) override {
        // Non-blocking, so that a pipe in a file's place cannot stall the
        // game before it is refused as no regular file.
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0)
            return {errno == ENOENT ? FileStatus::Missing : FileStatus::Unreadable, {}};
        struct stat info {};
        if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
            return {FileStatus::Unreadable, {}};

        // One byte more than the size asks for, so that the read that finds
        // the end is the first and only one.
        const auto onDisk = static_cast<std::size_t>(std::max<off_t>(info.st_size, 0));
        FileRead result{FileStatus::Present, {}};
        std::string& bytes = result.bytes;
        bytes.resize(std::min(onDisk, limit - std::min<std::size_t>(limit, 1)) + 1);
        std::size_t got = 0;
        while (got < limit) {
            if (got == bytes.size()) // the file grew since it was looked at
                bytes.resize(std::min(limit, std::max<std::size_t>(bytes.size() * 2, 4096)));
            const std::size_t wanted = bytes.size() - got;
            const ssize_t n = ::read(fd.get(), bytes.data() + got, wanted);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return {FileStatus::Unreadable, {}};
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
            if (static_cast<std::size_t>(n) < wanted) // the end of a regular file
                break;
        }
        bytes.resize(got);
        return result;
    }

    bool write(const std::string& path, std::string_view bytes) override {
        looks().forget();
        looks().release();
        Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (fd.get() < 0)
            return false;
        bool ok = writeAll(fd.get(), bytes.data(), bytes.size());
        ok = ::fsync(fd.get()) == 0 && ok;
        return fd.close() && ok;
    }

    bool rename(const std::string& from, const std::string& to) override {
        looks().forget();
        looks().release();
        if (::rename(from.c_str(), to.c_str()) != 0)
            return false;
        syncFolderOf(to);
        return true;
    }

    bool remove(const std::string& path) override {
        looks().forget();
        looks().release();
        std::error_code ec;
        fs::remove(path, ec);
        return !ec;
    }

    FileStatus status(const std::string& path) override {
        // A stamp is only ever had of a regular file.
        if (const std::optional<FileStamp>* seen = looks().find(path); seen && *seen)
            return FileStatus::Present;
        std::error_code ec;
        const fs::file_status st = fs::status(path, ec);
        if (ec)
            return ec == std::errc::no_such_file_or_directory ? FileStatus::Missing
                                                              : FileStatus::Unreadable;
        // A folder or a device under a file's name is nothing the game wrote.
        return st.type() == fs::file_type::regular ? FileStatus::Present : FileStatus::Unreadable;
    }

    std::optional<FileStamp> stamp(const std::string& path) override {
        if (const std::optional<FileStamp>* seen = looks().find(path))
            return *seen;
        std::optional<FileStamp> stamp;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0)
            stamp = stampOf(info);
        looks().keep(path, stamp);
        return stamp;
    }

    std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) override {
        if (mode != OpenMode::Read) {
            std::shared_ptr<Descriptor> kept = heldFile(path);
            // A file opened for writing may change before the stretch ends.
            looks().forget();
            if (kept)
                return std::make_unique<DiskRecordFile>(std::move(kept), path);
        }
        const int flags = O_CLOEXEC | (mode == OpenMode::Read ? O_RDONLY : O_RDWR);
        int fd = ::open(path.c_str(), flags);
        if (fd < 0 && mode == OpenMode::ReadWriteCreate && errno == ENOENT)
            fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
        if (fd < 0)
            return nullptr;
        auto descriptor = std::make_shared<Descriptor>(fd);
        if (mode != OpenMode::Read && looks().holds > 0)
            looks().held.push_back({path, descriptor, std::nullopt});
        return std::make_unique<DiskRecordFile>(std::move(descriptor), path);
    }

private:
    // The file a hold kept open for this path, when the path still names it
    // as the last write through it left it: the look of this stretch (or one
    // now) has the same inode, size and time. Anything else, a file renamed
    // into its place or changed from outside, is opened afresh.
    std::shared_ptr<Descriptor> heldFile(const std::string& path) {
        const Looks::Held* held = looks().heldAt(path);
        if (!held)
            return nullptr;
        if (held->stamp && stamp(path) == held->stamp)
            return held->fd;
        std::erase_if(looks().held, [&](const Looks::Held& h) { return h.path == path; });
        return nullptr;
    }
};

} // namespace

FileSteps& diskFiles() {
    static DiskFiles files;
    return files;
}

FileLookSpan::FileLookSpan() { ++looks().open; }

FileLookSpan::~FileLookSpan() {
    if (--looks().open == 0)
        looks().forget();
}

void forgetFileLooks() {
    looks().forget();
    looks().release();
}

FileHold::FileHold() { ++looks().holds; }

FileHold::~FileHold() {
    if (--looks().holds == 0)
        looks().release();
}

bool replaceFile(FileSteps& files, const std::string& path, std::string_view bytes) {
    const std::string beside = path + BesideSuffix;
    if (files.write(beside, bytes) && files.rename(beside, path))
        return true;
    files.remove(beside);
    return false;
}

} // namespace vk
