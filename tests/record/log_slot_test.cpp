/*
 * Checks that the log travels with a save slot: saveIntoSlot writes it as one more file of the
 * slot, and loadSlot brings it back, both reaching it through the game's slotCompanions. A load
 * puts the saved book in place of the running one and adds a line about itself. A missing or
 * damaged log does not stop the load but starts a fresh book. The last test breaks the save at one
 * step after another and expects state and log to come from the same save.
 */
#include "record/game_log.h"

#include "property/property_table.h"
#include "record/log_file.h"
#include "saves/saved_games.h"
#include "support/fakes.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace vk {
namespace {

using test::StepFiles;
using test::TestGame;

using test::bytesOf;
using test::Missing;

// A three-player game on the shipped table with the log riding along with
// every slot, as the game has it.
struct LoggedGame {
    TestGame t;
    // Declared after t, so it is destroyed before the events and the state it was built on. The
    // game gets a plain pointer to it in slotCompanions.
    std::unique_ptr<GameLog> log;

    LoggedGame() {
        EXPECT_TRUE(writeTable(t.work.file(rules::MasterTableFile), defaultTable()));
        log = std::make_unique<GameLog>(t.game.events, t.state);
        t.game.slotCompanions.push_back(log.get());
        t.game.events.emit(GameStarted{3, {"", "Anna", "Béla", "Cili", ""}, {0, 15000, 15000, 15000, 0}});
        t.seat(3);
    }
    SaveProblem save(int slot, FileSteps& files = diskFiles()) {
        return saveIntoSlot(t.game, slot, "Napló", readSaveIndex(t.game).record, "2000.05.05 - 10:05:20",
                            files);
    }
    void roll(int player, int d1, int d2) { t.game.events.emit(DiceRolled{player, d1, d2, false, 0}); }
};

TEST(LogWithSlot, ALoadGivesBackTheLogAndDiceOfTheSave) {
    LoggedGame g;
    g.roll(1, 3, 4);
    g.t.game.events.emit(TurnPassed{1, 2});
    g.roll(2, 6, 6);
    // A copy, because the running book goes on changing after the save.
    const LogBook saved = g.log->book();
    ASSERT_EQ(g.save(2), SaveProblem::None);
    EXPECT_EQ(decodeLogBook(bytesOf(g.t.work.file("SaveLog2.dat"))), saved);

    // What happens after the save must be gone after the load, the move to round 2 included.
    g.roll(2, 1, 2);
    g.t.game.events.emit(TurnPassed{3, 1});
    ASSERT_EQ(loadSlot(g.t.game, 2), SaveProblem::None);

    LogBook expected = saved;
    // The load's own line carries the saved round and no player; slot 2 is the third game in the
    // text.
    expected.lines.push_back({saved.round, 0, "A játék betöltve: 3. játszma"});
    EXPECT_EQ(g.log->book(), expected);
}

TEST(LogWithSlot, ASlotWithoutItsLogOrWithADamagedOneLoadsWithAFreshLog) {
    const struct {
        const char* what;
        std::string bytes; // Missing: no file
        std::string firstLine;
    } cases[] = {
        {"saved before the log", Missing, "1. kör – Ehhez a mentéshez nem tartozik napló, a napló innen indul"},
        {"damaged", "VARKONDA NAPLÓ\t1\nKÖR", "1. kör – A mentett napló sérült, a napló innen indul"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoggedGame g;
        g.roll(1, 3, 4);
        ASSERT_EQ(g.save(0), SaveProblem::None);
        const std::string log = g.t.work.file("SaveLog0.dat");
        // Takes the log away in both cases; the damaged one then gets a file that breaks off
        // inside its round record.
        std::filesystem::remove(log);
        if (c.bytes != Missing)
            std::ofstream(log, std::ios::binary) << c.bytes;

        ASSERT_EQ(loadSlot(g.t.game, 0), SaveProblem::None);
        const LogBook& book = g.log->book();
        ASSERT_EQ(book.lines.size(), 2u);
        EXPECT_EQ(fullLine(book.lines[0]), c.firstLine);
        // The roll made before the save does not come back, since the fresh book starts with an
        // empty dice record.
        EXPECT_EQ(book.dice, DiceRecord{});
        // The statistics start from the load, with everybody as loaded.
        EXPECT_EQ(book.statistics.players, 3);
        ASSERT_EQ(book.statistics.standings.size(), 1u);
        EXPECT_EQ(book.statistics.standings[0].cash[2], g.t.state.playerCash[2]);
        EXPECT_TRUE(g.t.prompter.messages.empty());
    }
}

// The log is one file of the slot's group: a save that fails at any step
// leaves the old slot with its old log, one that succeeds the new with the
// new, and never one beside the other.
TEST(LogWithSlot, LandsWithTheSlotOrNotAtAll) {
    int ended[2] = {0, 0};
    // Each pass fails one step in the save of a fresh game. When the save takes fewer steps than
    // the number to fail, nothing has failed and the loop has been through them all.
    for (int step = 1;; ++step) {
        LoggedGame g;
        g.roll(1, 3, 4);
        ASSERT_EQ(g.save(1), SaveProblem::None);
        const std::string oldState = bytesOf(g.t.work.file("SavePlay1.dat"));
        const std::string oldLog = bytesOf(g.t.work.file("SaveLog1.dat"));
        g.t.state.playerCash[1] += 500;
        g.roll(2, 5, 6);
        const std::string newLog = encodeLogBook(g.log->book());
        ASSERT_NE(newLog, oldLog);

        StepFiles files;
        files.failStep = step;
        const SaveProblem problem = g.save(1, files);
        if (files.steps() < step)
            break;
        SCOPED_TRACE("step " + std::to_string(step) + ": " + files.log[static_cast<std::size_t>(step - 1)]);
        // Settles a save that stopped half way, so the folder is judged after recovery and not in
        // the middle of it.
        ASSERT_TRUE(finishInterruptedSave(diskFiles(), g.t.work.path().string()));

        const std::string state = bytesOf(g.t.work.file("SavePlay1.dat"));
        const std::string log = bytesOf(g.t.work.file("SaveLog1.dat"));
        const bool isNew = state != oldState;
        EXPECT_EQ(log, isNew ? newLog : oldLog);
        // Holds one way round: success means the new slot, but a save that reports a problem may
        // also end as the new one when the recovery above finishes it.
        if (problem == SaveProblem::None) {
            EXPECT_TRUE(isNew);
        }
        ++ended[isNew ? 1 : 0];
        for (const auto& entry : std::filesystem::directory_iterator(g.t.work.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".new") == std::string::npos && name.find(".old") == std::string::npos
                        && name != "SaveJournal.dat" && name != "temp.dat")
                << name;
        }
    }
    // Both outcomes have to occur, or the comparison above would have tested just one side.
    EXPECT_GT(ended[0], 0);
    EXPECT_GT(ended[1], 0);
}

} // namespace
} // namespace vk
