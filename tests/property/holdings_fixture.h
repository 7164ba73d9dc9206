#pragma once

// The built-in table in a test game's working folder, with some squares held
// by players, for the tests of the landing cards and building.

#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vk::test {

struct Holding {
    int record;
    int owner;
    int houses = 0;
    bool mortgaged = false;
};

// Any game of the tests (TestGame, UiGame).
template <typename G>
std::string tableFile(const G& t) {
    return t.work.file(rules::MasterTableFile);
}

// Player 1 to move, seated with `players` players, on the built-in table.
template <typename G>
void setUpTable(G& t, const std::vector<Holding>& holdings, int players = 3) {
    t.seat(players);
    std::vector<PropertyRecord> records = defaultTable();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(TableRecords));
    for (const Holding& h : holdings) {
        PropertyRecord& r = records[static_cast<std::size_t>(h.record - 1)];
        r.owner = static_cast<std::int16_t>(h.owner);
        r.houses = static_cast<std::int16_t>(h.houses);
        r.mortgaged = h.mortgaged ? true : false;
    }
    ASSERT_TRUE(writeTable(tableFile(t), records));
}

template <typename G>
PropertyRecord recordOf(const G& t, int n) {
    return PropertyTable(tableFile(t), PropertyTable::Mode::Read).read(n);
}

template <typename G>
std::vector<unsigned char> tableBytes(const G& t) {
    return fileBytes(tableFile(t));
}

} // namespace vk::test
