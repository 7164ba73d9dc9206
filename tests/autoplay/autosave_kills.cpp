// varkonda_autosave_kills: machine-played games with the autosave on, killed
// (SIGKILL) at random moments again and again in one folder. After each
// kill the folder must offer the game as it stood after its last completed
// autosave (or the one being written when the kill came, if the journal had
// made it count), that game must pass the load's checks and come back
// exactly, and the next start must play it on under the referee. The last
// start is left to play its game to the end.
//
// Each write is noted around it in a log beside the folder: "P <digest>"
// before it starts, "D <digest>" once it is complete, "R" before the end of a
// game takes the autosave away, "V <text>" for a violation of the referee.

#include "autoplay/autoplay.h"
#include "engine/clock_random.h"
#include "files/file_system.h"
#include "saves/autosave.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string digest(const std::string& state, const std::string& table) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto mix = [&h](const std::string& bytes) {
        for (const char c : bytes) {
            h ^= static_cast<unsigned char>(c);
            h *= 0x100000001b3ULL;
        }
        h ^= 0xff;
        h *= 0x100000001b3ULL;
    };
    mix(state);
    mix(table);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// One line, whole, with one write: a kill never leaves half of it.
void note(const std::string& log, const std::string& line) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0)
        return;
    const std::string text = line + "\n";
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

std::vector<std::string> lines(const std::string& path) {
    std::vector<std::string> out;
    const vk::FileRead file = vk::diskFiles().read(path);
    std::string line;
    for (const char c : file.bytes) {
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return out;
}

// Plays one start of the program in a child process; its exit code is 2 on a
// violation.
pid_t startGame(const std::string& folder, const std::string& log, const std::string& programDir,
                std::uint64_t seed) {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    vk::autoplay::Settings settings;
    settings.seed = seed;
    settings.programDir = programDir;
    settings.autosaveFolder = folder;
    settings.onAutosave = [&log](const std::string& state, const std::string& table, bool completed) {
        note(log, std::string(completed ? "D " : "P ") + digest(state, table));
    };
    settings.onAutosaveGone = [&log] { note(log, "R"); };
    const vk::autoplay::Result result = vk::autoplay::playGame(settings);
    for (const std::string& v : result.violations)
        note(log, "V seed " + std::to_string(seed) + ": " + v);
    note(log, result.capped ? "E capped" : "E ended");
    std::fflush(nullptr);
    ::_exit(result.violationCount > 0 ? 2 : 0);
}

// Empty when the folder holds what the log says it must.
std::string check(const std::string& folder, const std::string& log, const std::string& programDir) {
    std::optional<std::string> done, pending, beforeGone;
    bool gone = false;
    for (const std::string& line : lines(log)) {
        if (line.rfind("V ", 0) == 0)
            return line;
        if (line.rfind("P ", 0) == 0) {
            // A write starts only once the removal the R announced is over.
            pending = line.substr(2);
            gone = false;
        } else if (line.rfind("D ", 0) == 0) {
            done = line.substr(2);
            pending.reset();
            gone = false;
        } else if (line == "R") {
            beforeGone = done;
            done.reset();
            pending.reset();
            gone = true;
        }
    }
    if (!vk::finishInterruptedAutosave(vk::diskFiles(), folder))
        return "the autosave's journal could not be settled";
    const vk::FileRead state = vk::diskFiles().read((fs::path(folder) / vk::AutosaveStateFile).string());
    const vk::FileRead table = vk::diskFiles().read((fs::path(folder) / vk::AutosaveTableFile).string());
    if (!state.present()) {
        if (done && !gone)
            return "the autosave is gone, though one was completed (" + *done + ")";
    } else {
        const std::string found = digest(state.bytes, table.bytes);
        const bool expected = gone ? beforeGone && found == *beforeGone
                                   : (done && found == *done) || (pending && found == *pending);
        if (!expected)
            return "the autosave holds " + found + ", not the last one completed ("
                   + done.value_or(beforeGone.value_or("none")) + ") nor the one being written ("
                   + pending.value_or("none") + ")";
    }
    return vk::autoplay::autosaveRefusal(folder, programDir);
}

} // namespace

int main(int argc, char** argv) {
    int kills = 200;
    std::uint64_t seed = 1;
    std::string programDir;
#ifdef VARKONDA_GAME_DIR
    programDir = VARKONDA_GAME_DIR;
#endif
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (arg == "--program-dir")
            programDir = argv[i + 1];
    }

    // A kill loses nothing the kernel was handed, so the files' way to the
    // disk is no part of what is tested: in memory, where the system keeps
    // such a folder, the thousands of writes cost no flushes.
    std::error_code noShm;
    const fs::path scratch = fs::is_directory("/dev/shm", noShm) && ::access("/dev/shm", W_OK) == 0
                                 ? fs::path("/dev/shm")
                                 : fs::temp_directory_path();
    std::string pattern = (scratch / "varkonda-kills-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path top(pattern);
    const std::string folder = (top / "game").string();
    const std::string log = (top / "autosaves.log").string();
    fs::create_directory(folder);
    const auto fail = [&](const std::string& why) {
        std::printf("FAILED after %s\n  folder and log kept in %s\n", why.c_str(), top.c_str());
        return 1;
    };

    const auto begun = std::chrono::steady_clock::now();
    vk::SeededRandom moments(seed);
    int killed = 0, endedAlone = 0, starts = 0;
    while (killed < kills) {
        const pid_t pid = startGame(folder, log, programDir, seed * 100000 + static_cast<std::uint64_t>(starts++));
        // Anywhere in the first 40 ms: the start, the restore, a write, play.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(moments.next() * 40000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            if (WEXITSTATUS(status) != 0)
                return fail("start " + std::to_string(starts) + " ended with code "
                            + std::to_string(WEXITSTATUS(status)) + ": " + check(folder, log, programDir));
            ++endedAlone;
        } else {
            ++killed;
        }
        if (const std::string why = check(folder, log, programDir); !why.empty())
            return fail("kill " + std::to_string(killed) + " (start " + std::to_string(starts) + "): " + why);
    }

    const auto killsDone = std::chrono::steady_clock::now();
    // The last start plays its game to the end, or to the turn cap.
    const pid_t last = startGame(folder, log, programDir, seed * 100000 + static_cast<std::uint64_t>(starts++));
    int status = 0;
    ::waitpid(last, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("the last start, left to play to the end: " + check(folder, log, programDir));
    if (vk::autosavePresent(vk::diskFiles(), folder) && lines(log).back() != "E capped")
        return fail("the game ended but its autosave is still there");

    const auto seconds = [](auto from, auto to) { return std::chrono::duration<double>(to - from).count(); };
    std::printf("%d kills in %d starts (%d ended their game before the kill) in %.1f s; every restart found the "
                "last settled step; the last start played on to the end in %.1f s\n",
                killed, starts, endedAlone, seconds(begun, killsDone),
                seconds(killsDone, std::chrono::steady_clock::now()));
    std::error_code ignored;
    fs::remove_all(top, ignored);
    return 0;
}
