// A slot's player-state file of any length and content: decoded and encoded
// again, and loaded into a running game the way the board loads a slot.

#include "fuzz/fuzz_support.h"
#include "fuzz/memory_files.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "saves/saved_games.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using vk::SavedGameSize;

bool inText(std::size_t at) { return at >= 120 && at < 321; }
bool reserved(std::size_t at) { return (at >= 2 && at < 10) || at == 46 || at == 47; }
// The words that hold a flag: who is in the game, the doubles flag, who is
// in jail. Only -1 is true; any other word reads as false and is written 0.
bool inFlag(std::size_t at) { return (at >= 10 && at < 18) || (at >= 34 && at < 44); }

void decodeAndEncode(const std::uint8_t* data, std::size_t size) {
    const auto record = vk::decodeSavedGame(data, size);
    FUZZ_CHECK(record.has_value() == (size >= SavedGameSize));
    if (!record)
        return;
    for (const std::string* text : {&record->squareNameCaption, &record->moneyCaption,
                                    &record->playerNameCaption, &record->currentPlayerCaption})
        FUZZ_CHECK(vk::fuzz::utf8Length(*text) >= 0);
    for (int n = 1; n <= vk::MaxPlayers; ++n)
        FUZZ_CHECK(vk::fuzz::utf8Length(record->playerName[n]) == static_cast<long>(vk::PlayerNameWidth));

    // Every number comes back byte for byte, the reserved fields as zeros,
    // a flag as -1 or 0, the texts with blanks for NULs and "?" for
    // undefined bytes.
    const vk::SavedGameBytes written = vk::encodeSavedGame(*record);
    for (std::size_t i = 0; i < SavedGameSize; ++i) {
        std::uint8_t expected = reserved(i) ? 0 : data[i];
        if (inFlag(i)) {
            const std::size_t word = i - i % 2;
            expected = data[word] == 0xFF && data[word + 1] == 0xFF ? 0xFF : 0;
        }
        if (inText(i) && expected == 0)
            expected = ' ';
        if (inText(i) && vk::fuzz::isUndefinedCp1250(expected))
            expected = '?';
        FUZZ_CHECK(written[i] == expected);
    }
    const auto again = vk::decodeSavedGame(written.data(), written.size());
    FUZZ_CHECK(again && vk::encodeSavedGame(*again) == written);
}

// The files of the working folder in memory, so that every input is loaded
// without touching the disk (the owner marks still read the table on disk).
using vk::fuzz::MemoryFiles;

struct CountingPrompter : vk::Prompter {
    int messages = 0;
    vk::Answer message(const std::string&, const std::string&, vk::Icon, vk::Buttons) override {
        ++messages;
        return vk::Answer::Ok;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return {}; }
};

using vk::fuzz::FixedRandom;
using vk::fuzz::Silence;
using vk::fuzz::StoppedTimers;

// The working folder: the shipped table as the table a loaded game plays on.
// libFuzzer ends with _Exit; scripts/fuzz.sh removes TMPDIR afterwards.
const std::string& workDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string d = std::string(tmp && *tmp ? tmp : "/tmp") + "/varkonda-fuzz-saves-"
                        + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        FUZZ_CHECK(vk::writeTable(d + "/" + vk::LoadedGameTable, vk::defaultTable()));
        return d;
    }();
    return dir;
}

void loadIntoAGame(const std::uint8_t* data, std::size_t size) {
    vk::GameState state;
    vk::BoardModel board(state);
    vk::fuzz::NoWindows windows;
    CountingPrompter prompter;
    Silence sounds;
    FixedRandom random;
    StoppedTimers timers;
    vk::Game game{state, board, windows, prompter, sounds, random, timers, vk::Paths{"", workDir()}};
    state.playerCount = 2;
    state.currentPlayer = 2;
    state.tablePath = vk::rules::MasterTableFile;

    static const std::string table = [] {
        std::string bytes;
        for (const vk::PropertyRecord& r : vk::defaultTable()) {
            const auto record = vk::encodeRecord(r);
            bytes.append(record.begin(), record.end());
        }
        return bytes;
    }();
    MemoryFiles files;
    files.files[game.paths.work(vk::stateFileName(0))] =
        std::string(reinterpret_cast<const char*>(data), size);
    files.files[game.paths.work(vk::tableCopyName(0))] = table;

    const vk::SaveProblem problem = vk::loadSlot(game, 0, files);
    if (problem != vk::SaveProblem::None) {
        // Refused with a word, and the running game untouched.
        FUZZ_CHECK(prompter.messages == 1);
        FUZZ_CHECK(state.currentPlayer == 2 && state.playerCount == 2);
        FUZZ_CHECK(state.tablePath == vk::rules::MasterTableFile);
        return;
    }
    // Whatever was loaded can be played on: every index the turn cycle uses
    // is in range.
    FUZZ_CHECK(size >= SavedGameSize);
    FUZZ_CHECK(prompter.messages == 0);
    FUZZ_CHECK(state.currentPlayer >= 1 && state.currentPlayer <= vk::MaxPlayers);
    FUZZ_CHECK(state.playerCount >= 1 && state.playerCount <= vk::MaxPlayers);
    for (int n = 1; n <= vk::MaxPlayers; ++n)
        FUZZ_CHECK(state.playerPosition[n] >= 0 && state.playerPosition[n] < vk::SquareCount);
    FUZZ_CHECK(state.tablePath == vk::LoadedGameTable);
    FUZZ_CHECK(files.files[game.paths.work(vk::LoadedGameTable)] == table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeAndEncode(data, size);
    loadIntoAGame(data, size);
    return 0;
}
