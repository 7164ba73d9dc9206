#include "info/board_readout.h"

#include "game/game_state.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TestGame;

class BoardReadoutTest : public ::testing::Test {
protected:
    TestGame t;
    std::vector<PropertyRecord> table = defaultTable();

    void SetUp() override { t.seat(2); }
    void save() { ASSERT_TRUE(writeTable(t.work.file("SaveTab.dat"), table)); }
    PropertyRecord& record(int n) { return table[static_cast<std::size_t>(n - 1)]; }
};

TEST_F(BoardReadoutTest, SquareTooltipNamesBuildingsAndMortgage) {
    record(14).Houses = 2;
    record(16).Houses = 5;
    record(6).Mortgaged = True;
    record(39).Houses = 5;
    record(39).Mortgaged = True;
    record(5).Owner = 2; // ownership itself is not part of the tooltip
    save();
    struct {
        int square;
        const char* text;
    } const cases[] = {
        {14, "14 - Janus Pannonius út  Ház(ak): 2 db."},
        {16, "16 - Petőfi tér  Szálloda"},
        {6, "6 - Nagykőrösi út ZÁLOGBAN"},
        {39, "39 - Dunakorzó  Szálloda ZÁLOGBAN"},
        {5, "5 - Déli Pu."},
        {30, "30 - <--- IRÁNY A BÖRTÖN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        EXPECT_EQ(squareTooltip(t.game, c.square), c.text);
    }
}

TEST_F(BoardReadoutTest, SquareTooltipReadsTheRunningTableAtEveryCall) {
    save();
    t.state.TablePath = "SaveTab2.dat";
    std::vector<PropertyRecord> slot = table;
    slot[13].Houses = 1;
    ASSERT_TRUE(writeTable(t.work.file("SaveTab2.dat"), slot));
    EXPECT_EQ(squareTooltip(t.game, 14), "14 - Janus Pannonius út  Ház(ak): 1 db.");

    slot[13].Houses = 4;
    slot[13].Name = "Új név";
    ASSERT_TRUE(writeTable(t.work.file("SaveTab2.dat"), slot));
    EXPECT_EQ(squareTooltip(t.game, 14), "14 - Új név  Ház(ak): 4 db.");
}

TEST_F(BoardReadoutTest, NoSquareTooltipBeforeAnyGameOrForStart) {
    save();
    EXPECT_EQ(squareTooltip(t.game, 0), "");
    EXPECT_EQ(squareTooltip(t.game, 40), "");
    t.state.TablePath.clear();
    for (int square = 1; square < SquareCount; ++square)
        EXPECT_EQ(squareTooltip(t.game, square), "") << square;
}

TEST_F(BoardReadoutTest, SquareTooltipOfALostRecordUsesTheBoardName) {
    table.resize(10);
    save();
    EXPECT_EQ(squareTooltip(t.game, 10), "10 - BÖRTÖN");
    EXPECT_EQ(squareTooltip(t.game, 37), "37 - Vörösmarty tér");
    t.state.TablePath = "nincs-ilyen.dat";
    EXPECT_EQ(squareTooltip(t.game, 1), "1 - Piac tér");
    EXPECT_FALSE(std::filesystem::exists(t.work.file("nincs-ilyen.dat"))) << "a tooltip creates no file";
}

TEST_F(BoardReadoutTest, TokenTooltipNumbersAndNamesThePlayer) {
    t.state.PlayerName[2] = "  Béla  ";
    EXPECT_EQ(tokenTooltip(t.state, 1), "1. számú játékos - Anna ");
    EXPECT_EQ(tokenTooltip(t.state, 2), "2. számú játékos - Béla ");
}

TEST_F(BoardReadoutTest, StreetClickOpensTheCardForInformation) {
    int seen = 0;
    t.windows.onStreetCard = [&] { seen = t.state.InfoSquare; };
    EXPECT_TRUE(squareClicked(t.game, 24));
    EXPECT_EQ(seen, 24);
    EXPECT_EQ(t.state.InfoSquare, -1);
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"streetCard"});
}

TEST_F(BoardReadoutTest, OnlyStreetsOpenACard) {
    for (int square = 0; square <= SquareCount; ++square) {
        t.windows.calls.clear();
        const bool street = isStreet(square);
        EXPECT_EQ(squareClicked(t.game, square), street) << square;
        EXPECT_EQ(t.windows.count("streetCard"), street ? 1 : 0) << square;
    }
}

TEST_F(BoardReadoutTest, NoCardBeforeAnyGame) {
    t.state.CurrentPlayer = 0;
    EXPECT_FALSE(squareClicked(t.game, 1));
    EXPECT_TRUE(t.windows.calls.empty());
}

TEST_F(BoardReadoutTest, TokenClickShowsThatPlayerWhoeverIsToRoll) {
    int seen = 0;
    t.windows.onPlayerInfo = [&] { seen = t.state.InfoPlayer; };
    tokenClicked(t.game, 2);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(t.state.CurrentPlayer, 1);
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"playerInfo"});
}

} // namespace
} // namespace vk
