/*
 * Checks the player information from the game's state to the labels. SetUp fills the state and
 * writes the property table to disk; playerInfoRows turns both into rows, and the window only
 * shows the rows it is given. The last test goes in by the click on a token and expects no window.
 */
#include "ui/info/player_info_window.h"

#include "game/game_state.h"
#include "info/board_readout.h"
#include "info/player_info.h"
#include "property/property_table.h"
#include "support/fakes.h"
#include "text/money.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/ui_game.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vk {
namespace {

class PlayerInfoWindow : public ::testing::Test {
protected:
    test::UiGame ui;
    // Bound to a member of ui, so ui has to stay declared first.
    GameState& state = ui.state;

    void SetUp() override {
        state.currentPlayer = 1;
        state.playerCount = 3;
        state.tablePath = "SaveTab.dat";
        state.playerName = {"", "Anna", "<b>Béla</b>", "Cili", ""};
        std::vector<PropertyRecord> table = defaultTable();
        table[36].owner = 2; // Vörösmarty tér, a hotel
        table[36].houses = 5;
        table[38].owner = 2; // Dunakorzó, two houses
        table[38].houses = 2;
        // The file has the name set in tablePath above. A fatal failure in SetUp keeps the test
        // body from running.
        ASSERT_TRUE(writeTable(ui.work.file("SaveTab.dat"), table));
    }
    static QString label(frm_play_info& w, const char* name) {
        const QLabel* l = w.findChild<QLabel*>(name);
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    }
};

TEST_F(PlayerInfoWindow, ShowsEveryRowOfTheClickedPlayer) {
    state.playerCash[2] = 4200;
    state.playerPosition[2] = 39;
    state.jailFreeCards[2] = 2;
    state.timesJailed[2] = 1;
    const std::optional<PlayerInfoRows> rows = playerInfoRows(ui.game, 2);
    ASSERT_TRUE(rows);
    frm_play_info w(*rows, nullptr);
    EXPECT_EQ(w.windowTitle(), "Játékos információ");
    EXPECT_EQ(w.size(), twSize(5565, 2820));
    EXPECT_EQ(label(w, "Label1"), "<b>Béla</b>");
    // The name holds tags on purpose: as plain text they are shown as typed and not taken for
    // bold.
    EXPECT_EQ(w.findChild<QLabel*>("Label1")->textFormat(), Qt::PlainText);
    EXPECT_EQ(label(w, "Label6"), "2");
    EXPECT_EQ(label(w, "Label3"), qs(formatMoney(4200)));
    // Cash plus squares and houses: 4200 + 13500 + 8000 = 25700.
    EXPECT_EQ(label(w, "Label7"), qs(formatMoney(4200 + 3500 + 5 * 2000 + 4000 + 2 * 2000)));
    // The hotel counts as five houses, so 5 + 2 = 7.
    EXPECT_EQ(label(w, "Label9"), "7 db. ház, 2 telek.");
    EXPECT_EQ(label(w, "Label4"), "2 db. áll rendelkezésére.");
    EXPECT_EQ(label(w, "Label5"), "39. mező  - Dunakorzó");
    EXPECT_EQ(label(w, "Label8"), "1 alkalommal");
    EXPECT_EQ(label(w, "Label2_1"), "Szabaduló kártya (db):");
    // Asks isHidden because the window is never shown, and isVisible would be false for every
    // picture.
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(w.findChild<QWidget*>(QString("Image1_%1").arg(n))->isHidden(), n != 1) << n;
}

TEST_F(PlayerInfoWindow, NothingToShowBeforeAnyGame) {
    // Undoes the running game that SetUp prepared.
    state.currentPlayer = 0;
    tokenClicked(ui.game, 1);
    EXPECT_EQ(ui.windows.count("playerInfo"), 0);
}

} // namespace
} // namespace vk
