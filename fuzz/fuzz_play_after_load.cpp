// Play after a load: a slot's player-state file and table copy of any
// content are loaded at the start of the program, and when the load accepts
// them the machine players play on with the referee watching every step.
// Whatever a load lets through must be a game the rules can carry on.
//
// Input: two bytes giving the length of the player-state file, that many
// bytes of it, and the table copy (the built-in table when nothing is left).

#include "fuzz/fuzz_support.h"

#include "autoplay/autoplay.h"
#include "property/property_table.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    static const std::string builtIn = [] {
        std::string bytes;
        for (const vk::PropertyRecord& r : vk::defaultTable()) {
            const auto record = vk::encodeRecord(r);
            bytes.append(record.begin(), record.end());
        }
        return bytes;
    }();
    const std::size_t stateSize = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
    vk::autoplay::Settings::SlotFiles slot;
    slot.state.assign(reinterpret_cast<const char*>(data + 2), stateSize);
    slot.table.assign(reinterpret_cast<const char*>(data + 2 + stateSize), size - 2 - stateSize);
    if (slot.table.empty())
        slot.table = builtIn;

    vk::autoplay::Settings settings;
    settings.seed = 1 + (size % 7);
    settings.turnCap = 150;
    settings.programDir = VARKONDA_DATA_DIR;
    settings.startFromSlot = &slot;
    const vk::autoplay::Result result = vk::autoplay::playGame(settings);
    if (result.loadRefused)
        return 0;
    for (const std::string& v : result.violations)
        std::fprintf(stderr, "violation: %s\n", v.c_str());
    FUZZ_CHECK(result.violationCount == 0);
    return 0;
}
