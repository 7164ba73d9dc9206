#pragma once

// A seated game on the shipped property table in its temporary working
// folder, for the rules that read and write the table.

#include "game/game_state.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vk::test {

struct TableGame : TestGame {
    explicit TableGame(int players = 2) {
        seat(players);
        EXPECT_TRUE(writeTable(runningTablePath(game), defaultTable()));
    }

    PropertyRecord record(int n) const { return openRunningTable(game).read(n); }

    void set(int n, int owner, int houses = 0, bool mortgaged = false,
             std::optional<std::int32_t> price = {}) {
        PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
        PropertyRecord r = table.read(n);
        r.owner = static_cast<std::int16_t>(owner);
        r.houses = static_cast<std::int16_t>(houses);
        r.mortgaged = mortgaged;
        if (price)
            r.price = *price;
        ASSERT_TRUE(table.write(n, r));
    }
};

} // namespace vk::test
