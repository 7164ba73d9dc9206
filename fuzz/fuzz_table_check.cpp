// The check of SaveTab.dat at start, on a table file of any length and
// content: what it lets through can be played without any amount leaving a
// purse, what it stops is reported once, and the built-in table replaces the
// file only when the players say so, the old one kept beside it.

#include "fuzz/fuzz_support.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/property_table.h"
#include "property/rent.h"
#include "property/table_check.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// Answers every question with the input's choice and keeps what was asked.
struct AnsweringPrompter : vk::Prompter {
    vk::Answer answer = vk::Answer::No;
    std::vector<std::string> titles, texts;
    vk::Answer message(const std::string& title, const std::string& text, vk::Icon,
                       vk::Buttons) override {
        titles.push_back(title);
        texts.push_back(text);
        return answer;
    }
    std::string input(const std::string&, const std::string&, const std::string&) override { return {}; }
};

using vk::fuzz::FixedRandom;
using vk::fuzz::Silence;
using vk::fuzz::StoppedTimers;

// libFuzzer ends with _Exit; scripts/fuzz.sh removes TMPDIR afterwards.
const std::string& workDir() {
    static const std::string dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string d = std::string(tmp && *tmp ? tmp : "/tmp") + "/varkonda-fuzz-check-"
                        + std::to_string(::getpid());
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file);
    FUZZ_CHECK(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    FUZZ_CHECK(std::fclose(file) == 0);
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

const Bytes& builtInBytes() {
    static const Bytes bytes = [] {
        Bytes out;
        for (const vk::PropertyRecord& r : vk::defaultTable()) {
            const auto record = vk::encodeRecord(r);
            out.append(record.begin(), record.end());
        }
        return out;
    }();
    return bytes;
}

// Written apart from the check it judges: what a record must hold for every
// rule to stay inside a purse.
bool usable(const vk::PropertyRecord& r, std::int16_t mortgageWord) {
    bool ok = r.price >= 0 && r.price <= vk::MaxTableAmount && r.housePrice >= 0
              && r.housePrice <= vk::MaxHousePrice && r.owner >= 0 && r.owner <= vk::MaxPlayers
              && r.houses >= 0 && r.houses <= 5 && (mortgageWord == 0 || mortgageWord == -1);
    for (const auto rent : r.rent)
        ok = ok && rent >= 0 && rent <= vk::MaxTableAmount;
    return ok;
}

// The largest amounts one rule takes from such a record, far inside a purse.
void amountsFit(const vk::PropertyRecord& r) {
    const std::int64_t step = 100 * std::int64_t{vk::MaxTableAmount};
    FUZZ_CHECK(vk::streetRent(r, true) <= 2 * std::int64_t{vk::MaxTableAmount});
    for (int owned = 1; owned <= 4; ++owned)
        FUZZ_CHECK(vk::railwayRent(r, owned) <= vk::MaxTableAmount);
    FUZZ_CHECK(r.value() >= 0 && r.value() <= step);
    FUZZ_CHECK(step < vk::PurseLimit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the players' answer, the rest is the table.
    const bool yes = size > 0 && (data[0] & 1) != 0;
    const Bytes bytes = size > 0 ? Bytes(reinterpret_cast<const char*>(data) + 1, size - 1) : Bytes();

    const std::string path = workDir() + "/" + vk::rules::MasterTableFile;
    const std::string kept = path + ".bak";
    std::error_code ec;
    fs::remove(kept, ec);
    writeFile(path, bytes);

    const std::vector<vk::TableFault> faults = vk::tableFaults(path);
    const int whole = static_cast<int>(bytes.size() / vk::RecordSize);
    bool allUsable = whole >= vk::TableRecords;
    for (int n = 1; n <= vk::TableRecords && n <= whole; ++n) {
        const Bytes record = bytes.substr(static_cast<std::size_t>(n - 1) * vk::RecordSize, vk::RecordSize);
        const auto* raw = reinterpret_cast<const std::uint8_t*>(record.data());
        const vk::PropertyRecord r = vk::decodeRecord(raw, record.size());
        const std::int16_t mortgageWord = static_cast<std::int16_t>(raw[29] | (raw[30] << 8));
        const bool fine = vk::recordFaults(raw).empty();
        // The check may refuse more (a name that is not text), never less.
        FUZZ_CHECK(!fine || usable(r, mortgageWord));
        if (fine)
            amountsFit(r);
        allUsable = allUsable && fine;
    }
    FUZZ_CHECK(faults.empty() == allUsable);
    for (const vk::TableFault& f : faults) {
        FUZZ_CHECK(f.record >= 1 && f.record <= vk::TableRecords);
        FUZZ_CHECK(!f.text.empty() && vk::fuzz::utf8Length(f.text) > 0);
    }
    FUZZ_CHECK(readFile(path) == bytes);

    vk::GameState state;
    vk::BoardModel board(state);
    vk::fuzz::NoWindows windows;
    AnsweringPrompter prompter;
    prompter.answer = yes ? vk::Answer::Yes : vk::Answer::No;
    Silence sounds;
    FixedRandom random;
    StoppedTimers timers;
    vk::Game game{state, board, windows, prompter, sounds, random, timers, vk::Paths{"", workDir()}};

    const bool replaced = vk::offerBuiltInTable(game);
    if (faults.empty()) {
        FUZZ_CHECK(!replaced && prompter.titles.empty());
        FUZZ_CHECK(readFile(path) == bytes);
        FUZZ_CHECK(!fs::exists(kept));
        return 0;
    }
    // One question naming the first fault, and nothing else said.
    FUZZ_CHECK(prompter.titles.size() == 1);
    FUZZ_CHECK(vk::fuzz::utf8Length(prompter.texts[0]) > 0);
    FUZZ_CHECK(prompter.texts[0].find(std::to_string(faults[0].record) + ". mező: " + faults[0].text)
               != std::string::npos);
    FUZZ_CHECK(replaced == yes);
    if (!yes) {
        FUZZ_CHECK(readFile(path) == bytes);
        FUZZ_CHECK(!fs::exists(kept));
        return 0;
    }
    FUZZ_CHECK(readFile(path) == builtInBytes());
    FUZZ_CHECK(readFile(kept) == bytes);
    FUZZ_CHECK(vk::tableFaults(path).empty());
    return 0;
}
