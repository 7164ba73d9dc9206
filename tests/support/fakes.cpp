/*
 * Stands in for the game's windows, prompts, sounds, dice, timers and files so that tests can
 * script input and inspect what the game did. The interactive fakes record each request before
 * acting on it, and prompts and random numbers are served from queues in the order a test filled
 * them. The file fake does real disk work, but first passes each operation through one shared step
 * counter that decides whether it fails. The game fixture connects the fakes to a game that works
 * in a temporary folder.
 */
#include "support/fakes.h"

#include "game/token_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace vk::test {

int FakeWindows::count(const std::string& window) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), window));
}

void FakeWindows::open(const char* name, const Hook& hook) {
    // Recorded before the hook runs, so the hook already sees this window counted, and windows it
    // opens come later in the list.
    calls.emplace_back(name);
    if (hook)
        hook();
}

Answer FakePrompter::message(const std::string& title, const std::string& text, Icon icon,
                             Buttons buttons) {
    messages.push_back({title, text, icon, buttons});
    // Runs before the queue is read, so a handler can inspect the message and still queue the
    // answer to it.
    if (onMessage)
        onMessage(messages.back());
    // An Ok-only message leaves the queue untouched, so tests queue answers just for the questions
    // that offer a choice.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.empty())
        return yesNoDefault;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string FakePrompter::input(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
    inputs.push_back({prompt, title, defaultText});
    // With nothing typed the result is an empty string, not the default text, which is only
    // recorded.
    if (typed.empty())
        return {};
    std::string text = typed.front();
    typed.pop_front();
    return text;
}

int FakeSounds::count(Cue cue) const {
    return static_cast<int>(std::count(played.begin(), played.end(), cue));
}

void ScriptedRandom::queueRoll(int die1, int die2) {
    values.push_back(face(die1));
    values.push_back(face(die2));
}

double ScriptedRandom::next() {
    if (values.empty()) {
        // Marks the test as failed but lets it continue, so the caller still needs a number back.
        ADD_FAILURE() << "ScriptedRandom ran out of numbers";
        return 0.0;
    }
    const double value = values.front();
    values.pop_front();
    return value;
}

void FakeTimers::setEnabled(TimerId id, bool on) { m_enabled[index(id)] = on; }

void FakeTimers::setInterval(TimerId id, int ms) {
    m_interval[index(id)] = ms;
    // The history keeps repeated values too, while the current interval holds only the last one.
    m_history[index(id)].push_back(ms);
}

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable string, and the path is
    // stored only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "varkonda-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "cannot make a temporary folder";
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing a filesystem error out of
    // the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

TestGame::TestGame()
    : game{state, board, windows, prompter, sounds, random, timers,
           Paths{VARKONDA_GAME_DIR, work.path().string()}} {
    // Has to wait for the constructor body, since the event source belongs to the finished game.
    board.follow(game.events);
}

namespace {
std::string fileName(const std::string& path) {
    // Steps carry bare file names, so a test can match them without knowing its random temporary
    // folder.
    return std::filesystem::path(path).filename().string();
}

// The steps are about order, not about the disk: flushing every write to it
// would only make the long fault sequences slow.
bool writeUnsynced(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the stream state tested next.
    out.close();
    return static_cast<bool>(out);
}
} // namespace

// Counts and logs the step before judging it, so failed steps use up numbers as well. Numbering
// starts at 1: failStep 3 fails the third step alone, while cutFrom 3 fails the third and all
// later ones. Steps can also be picked by number in failAt or by exact text in failing.
bool StepFiles::fails(const std::string& step) {
    ++m_steps;
    log.push_back(step);
    return m_steps == failStep || (cutFrom > 0 && m_steps >= cutFrom)
           || std::find(failAt.begin(), failAt.end(), m_steps) != failAt.end()
           || std::find(failing.begin(), failing.end(), step) != failing.end();
}

bool StepFiles::logged(const std::string& step) const {
    return std::find(log.begin(), log.end(), step) != log.end();
}

FileRead StepFiles::readUpTo(const std::string& path, std::size_t limit) {
    // The step check comes first, so reading an unreadable file is still counted and logged.
    if (fails("read " + fileName(path)) || isUnreadable(path))
        return {FileStatus::Unreadable, {}};
    return diskFiles().readUpTo(path, limit);
}

namespace {
// Wraps an open file so that its operations join the same numbered sequence as those of the
// StepFiles that opened it. It keeps a reference, so that StepFiles must outlive it.
class StepRecordFile : public RecordFile {
public:
    StepRecordFile(StepFiles& steps, std::string name, std::unique_ptr<RecordFile> file)
        : m_steps(steps), m_name(std::move(name)), m_file(std::move(file)) {}

    std::size_t readAt(std::uint64_t at, void* into, std::size_t size) override {
        return m_steps.fails("read " + m_name) ? 0 : m_file->readAt(at, into, size);
    }
    bool writeAt(std::uint64_t at, const void* bytes, std::size_t size) override {
        if (m_steps.fails("write " + m_name)) {
            m_file->writeAt(at, bytes, size / 2);
            return false;
        }
        return m_file->writeAt(at, bytes, size);
    }
    std::optional<std::uint64_t> size() override {
        return m_steps.fails("size " + m_name) ? std::nullopt : m_file->size();
    }
    std::optional<FileStamp> stamp() override {
        return m_steps.fails("stamp " + m_name) ? std::nullopt : m_file->stamp();
    }

private:
    StepFiles& m_steps;
    std::string m_name;
    std::unique_ptr<RecordFile> m_file;
};
} // namespace

std::unique_ptr<RecordFile> StepFiles::open(const std::string& path, OpenMode mode) {
    if (fails("open " + fileName(path)) || isUnreadable(path))
        return nullptr;
    std::unique_ptr<RecordFile> file = diskFiles().open(path, mode);
    if (!file)
        return nullptr;
    return std::make_unique<StepRecordFile>(*this, fileName(path), std::move(file));
}

FileStatus StepFiles::status(const std::string& path) {
    if (fails("status " + fileName(path)) || isUnreadable(path))
        return FileStatus::Unreadable;
    return diskFiles().status(path);
}

std::optional<FileStamp> StepFiles::stamp(const std::string& path) {
    if (fails("stamp " + fileName(path)) || isUnreadable(path))
        return std::nullopt;
    return diskFiles().stamp(path);
}

bool StepFiles::isUnreadable(const std::string& path) const {
    // A listed file that does not exist yet is treated as missing, so it can still be created and
    // becomes unreadable from then on. The status is asked of the disk directly, which adds no
    // step.
    return std::find(unreadable.begin(), unreadable.end(), fileName(path)) != unreadable.end()
           && diskFiles().status(path) != FileStatus::Missing;
}

bool StepFiles::write(const std::string& path, std::string_view bytes) {
    if (fails("write " + fileName(path))) {
        // Nothing runs after a power cut, but the write it hit is torn.
        if (!(cutFrom > 0 && m_steps > cutFrom))
            writeUnsynced(path, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    return writeUnsynced(path, bytes);
}

bool StepFiles::rename(const std::string& from, const std::string& to) {
    if (fails("rename " + fileName(from) + " " + fileName(to)))
        return false;
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return !ec;
}

bool StepFiles::remove(const std::string& path) {
    if (fails("remove " + fileName(path)))
        return false;
    return diskFiles().remove(path);
}

void TestGame::seat(int players) { seatPlayers(state, board, players); }

void seatPlayers(GameState& state, BoardModel& board, int players) {
    // Seats count from 1, so entry 0 is only a filler.
    static const char* const Names[] = {"", "Anna", "Béla", "Cili", "Dani"};
    state.playerCount = static_cast<std::int16_t>(players);
    state.currentPlayer = 1;
    state.tablePath = rules::MasterTableFile;
    // Goes through every seat, not just the occupied ones, so seating fewer players later clears
    // the rest. With two players, seats 3 and 4 get an empty name and a hidden token, yet still
    // receive the starting cash and a start spot.
    for (int n = 1; n <= MaxPlayers; ++n) {
        const bool playing = n <= players;
        state.playerName[n] = playing ? Names[n] : "";
        state.playerInGame[n] = playing;
        state.playerPosition[n] = 0;
        state.playerCash[n] = rules::StartingCash;
        board.setTokenPlace(n, startSpot(n));
        board.setTokenShown(n, playing);
    }
    board.holdTurnCaptions({std::string(), std::nullopt, std::string()});
    board.setDoublesCaption(0);
    board.setRollEnabled(true);
    board.setMortgageEnabled(true);
    board.setTradeEnabled(true);
    board.setPlayerMenuEnabled(false);
}

} // namespace vk::test
