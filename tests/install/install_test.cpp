// Installs the built game into a temporary prefix, moves the installed tree
// elsewhere and starts the program from an unrelated folder, as a player
// would; the kernel's file notifications show what it opened and wrote.

#include "engine/program_paths.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::TempDir;

const std::string AppId = VARKONDA_APP_ID;

struct Finished {
    int exitCode = -1;  // -1: killed or did not end in time
    std::string output;
};

// Runs `args` (the program by full path) in `folder` with exactly `env`,
// waiting at most `limit`; stdout and stderr come back together.
Finished run(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const fs::path& folder, std::chrono::seconds limit) {
    const TempDir scratch;
    const std::string outputFile = scratch.file("output");
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Finished result;
    if (pid < 0)
        return result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.output = "(did not end in time)\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    const std::vector<unsigned char> bytes = fileBytes(outputFile);
    result.output += std::string(bytes.begin(), bytes.end());
    return result;
}

std::vector<std::string> inheritedEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    return env;
}

// What happened to the files of some folders while the watch was on.
class FolderWatch {
public:
    static constexpr std::uint32_t Writes =
        IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;

    FolderWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FolderWatch() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool ok() const { return m_fd >= 0 && m_failed.empty(); }
    std::string failed() const { return m_failed; }

    // The folder and every folder below it.
    void addTree(const fs::path& root) {
        add(root);
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
            if (e.is_directory())
                add(e.path());
    }

    // Every file that was opened, and every file or folder written, created,
    // removed, renamed or changed in its attributes.
    void collect(std::set<fs::path>& opened, std::set<fs::path>& written) {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                fs::path path = m_folders[event->wd];
                if (event->len > 0)
                    path /= event->name;
                if (event->mask & IN_Q_OVERFLOW)
                    m_failed = "notifications lost";
                if ((event->mask & IN_OPEN) && !(event->mask & IN_ISDIR))
                    opened.insert(path);
                if (event->mask & Writes)
                    written.insert(path);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    void add(const fs::path& folder) {
        const int wd = ::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | Writes);
        if (wd < 0)
            m_failed = "cannot watch " + folder.string();
        else
            m_folders[wd] = folder;
    }

    int m_fd;
    std::map<int, fs::path> m_folders;
    std::string m_failed;
};

std::set<std::string> fileNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Width and height from a PNG's header; zeros when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::vector<unsigned char> b = fileBytes(file.string());
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 24 || !std::equal(std::begin(signature), std::end(signature), b.begin()))
        return {0, 0};
    const auto big = [&](std::size_t at) { return int(b[at]) << 24 | int(b[at + 1]) << 16 | int(b[at + 2]) << 8 | int(b[at + 3]); };
    return {big(16), big(20)};
}

// One install for the whole suite: the build's tree copied into a prefix.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_root = new TempDir;
        s_install = new Finished(run({VARKONDA_CMAKE_COMMAND, "--install", VARKONDA_BUILD_DIR, "--prefix",
                                      prefix().string()},
                                     inheritedEnvironment(), s_root->path(), std::chrono::seconds(120)));
    }
    static void TearDownTestSuite() {
        delete s_install;
        delete s_root;
    }
    void SetUp() override {
        ASSERT_EQ(s_install->exitCode, 0) << s_install->output;
    }

    static fs::path prefix() { return s_root->path() / "stage"; }
    static fs::path share() { return prefix() / "share"; }

    static TempDir* s_root;
    static Finished* s_install;
};

TempDir* Installed::s_root = nullptr;
Finished* Installed::s_install = nullptr;

TEST_F(Installed, TreeHoldsTheProgramWhatItReadsAndTheMenuEntry) {
    EXPECT_TRUE(fs::is_regular_file(prefix() / "bin" / "varkonda"));
    EXPECT_NE(fs::status(prefix() / "bin" / "varkonda").permissions() & fs::perms::owner_exec, fs::perms::none);

    // Everything the build put into the game folder for the game to read,
    // whatever helper added it; not the program, not the build tree's mark
    // and nothing the game wrote there (*.dat, and the lock a copy of the
    // game holds, or left behind when it was killed).
    const fs::path data = share() / "varkonda";
    std::set<std::string> expected;
    for (const std::string& name : fileNames(VARKONDA_GAME_DIR))
        if (name != "varkonda" && name != BuildTreeMarker && name != "Varkonda.lock" &&
            fs::path(name).extension() != ".dat")
            expected.insert(name);
    expected.insert("SaveTab.dat");
    EXPECT_EQ(fileNames(data), expected);

    // The table ships as it is before any game, whatever the build tree's
    // own table has been through.
    std::vector<PropertyRecord> shipped;
    {
        PropertyTable table((data / "SaveTab.dat").string(), PropertyTable::Mode::Read);
        ASSERT_TRUE(table.isOpen());
        ASSERT_EQ(table.recordCount(), TableRecords);
        for (int n = 1; n <= TableRecords; ++n)
            shipped.push_back(table.read(n));
    }
    EXPECT_EQ(shipped, defaultTable());

    EXPECT_TRUE(fs::is_regular_file(share() / "applications" / (AppId + ".desktop")));
    EXPECT_TRUE(fs::is_regular_file(share() / "metainfo" / (AppId + ".metainfo.xml")));
    const fs::path icons = share() / "icons" / "hicolor";
    EXPECT_TRUE(fs::is_regular_file(icons / "scalable" / "apps" / (AppId + ".svg")));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const fs::path png = icons / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (AppId + ".png");
        EXPECT_EQ(pngSize(png), std::make_pair(size, size));
    }
}

TEST_F(Installed, MovedTreeStartsFromAnyFolderAndWritesOnlyIntoThePlayersFolder) {
    // Moved away from where it was installed: the program must find its
    // pictures from its own place.
    const TempDir elsewhere;
    const fs::path moved = elsewhere.path() / "games";
    fs::copy(prefix(), moved, fs::copy_options::recursive);
    const fs::path gameData = moved / "share" / "varkonda";

    const TempDir playerHome;
    const TempDir startedFrom;
    const fs::path dataHome = playerHome.path() / "data";
    fs::create_directories(dataHome);
    const fs::path runtime = playerHome.path() / "runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);

    FolderWatch watch;
    watch.addTree(moved);
    watch.addTree(startedFrom.path());
    ASSERT_TRUE(watch.ok()) << watch.failed();

    const Finished game = run({(moved / "bin" / "varkonda").string()},
                              {"QT_QPA_PLATFORM=offscreen", "VARKONDA_QUIT_AFTER_MS=300",
                               "HOME=" + playerHome.path().string(), "XDG_DATA_HOME=" + dataHome.string(),
                               "XDG_CONFIG_HOME=" + (playerHome.path() / "config").string(),
                               "XDG_CACHE_HOME=" + (playerHome.path() / "cache").string(),
                               "XDG_RUNTIME_DIR=" + runtime.string()},
                              startedFrom.path(), std::chrono::seconds(60));
    ASSERT_EQ(game.exitCode, 0) << game.output;

    std::set<fs::path> opened;
    std::set<fs::path> written;
    watch.collect(opened, written);
    ASSERT_TRUE(watch.ok()) << watch.failed();

    // The pictures the board loads as it opens.
    for (const char* picture : {"dobokocka1.bmp", "dobokocka2.bmp", "dobokocka3.bmp", "dobokocka4.bmp",
                                "dobokocka5.bmp", "dobokocka6.bmp", "hbe.bmp"})
        EXPECT_TRUE(opened.count(gameData / picture)) << picture << " was not read from " << gameData;
    for (const fs::path& path : written)
        ADD_FAILURE() << "written outside the player's folder: " << path;
    EXPECT_TRUE(fs::is_empty(startedFrom.path()));

    // The player's own folder, made on this first start, holds the shipped
    // table.
    const fs::path own = dataHome / "Varkonda";
    EXPECT_EQ(fileBytes((own / "SaveTab.dat").string()), fileBytes((gameData / "SaveTab.dat").string()));
}

} // namespace
} // namespace vk
