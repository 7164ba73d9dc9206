/*
 * Plays games with an autosave on files in a work folder and checks when it is written, what it
 * holds, when it goes away and how it comes back. Events tell the autosave that something changed,
 * and the turn cycle calls settled() when the game stands still; the files are then compared with
 * the game encoded on the spot. Three files make up one autosave: state, property table and log.
 * Failing and cut writes are played through StepFiles, and finishInterruptedAutosave does the
 * recovery of a next start.
 */
#include "saves/autosave.h"

#include "engine/new_game.h"
#include "engine/turn_cycle.h"
#include "finance/mortgage.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/landing.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "record/game_log.h"
#include "support/fakes.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::StepFiles;
using test::TestGame;

using test::bytesOf;
using test::Missing;
using test::writeFile;

// Encodes the game as it is now, in the form the state file has, so it can be compared byte for
// byte with a file read back.
std::string stateBytesOf(const Game& game) {
    const SavedGameBytes bytes = encodeSavedGame(savedGameOf(game));
    return {bytes.begin(), bytes.end()};
}

// A game as the program has it: the log rides along with every save, the
// autosave listens, the turn cycle tells it when the game stands still. The
// cards drawn do nothing, so the dice alone decide the game.
struct AutosavedGame {
    // The order of the members matters: log and turn are built on t, and the autosave comes last,
    // so it is destroyed first.
    TestGame t;
    GameLog log{t.game.events, t.state};
    TurnCycle turn{t.game};
    // Optional so that its construction can wait until the table file is written and the log is
    // among the companions.
    std::optional<Autosave> autosave;

    AutosavedGame() {
        writeTable(t.work.file(rules::MasterTableFile), defaultTable());
        t.game.slotCompanions.push_back(&log);
        autosave.emplace(t.game);
        turn.setOnSettled([this] { autosave->settled(); });
        turn.setCardDraw([](Game&, Deck deck) {
            DrawnCard card;
            card.face.deck = deck;
            return card;
        });
    }
    std::string file(const std::string& name) const { return t.work.file(name); }
    // Takes the steps to a game in order: program start, menu, player count, names. Four names are
    // passed whatever the count. A failing ASSERT in here leaves this helper, not the test that
    // called it.
    void start(int players) {
        startProgram(t.game);
        resetGame(t.game); // the player menu opened
        choosePlayerCount(t.game, players);
        ASSERT_TRUE(startGame(t.game, {"Anna", "Béla", "Cili", "Dani"}));
    }
    void roll(int die1, int die2) {
        // Every queued draw is the same pair, so the roll ends on die1 and die2 whichever of the
        // fifteen counts. playOut then runs the turn to its end before the test goes on.
        for (int tick = 0; tick < 15; ++tick)
            t.random.queueRoll(die1, die2);
        turn.rollRequest();
        ASSERT_TRUE(turn.playOut());
    }
    // What the autosave holds equals the game as it stands now.
    void expectAutosaveIsTheGame(const std::string& when) {
        // State, table and log are checked together, as one of them lagging behind would add up to
        // a game that never was.
        EXPECT_EQ(bytesOf(file(AutosaveStateFile)), stateBytesOf(t.game)) << when;
        EXPECT_EQ(bytesOf(file(AutosaveTableFile)), bytesOf(runningTablePath(t.game))) << when;
        EXPECT_EQ(bytesOf(file("AutoLog.dat")), log.slotBytes()) << when;
    }
};

TEST(Autosave, IsWrittenWhenTheGameStandsStillAndNeverWithACardOpen) {
    AutosavedGame g;
    g.start(3);
    g.expectAutosaveIsTheGame("after the names");

    // A purchase with the card open waits for the end of the landing: the
    // autosave still holds the game before the roll.
    std::string beforeRoll;
    int cardsOpened = 0;
    // Runs while the card is open. The purchase has already changed the game, but the landing is
    // not over, so the state file must still hold the bytes from before the roll.
    g.t.windows.onStreetCard = [&] {
        ++cardsOpened;
        const int square = g.t.state.playerPosition[g.t.state.currentPlayer];
        buySquare(g.t.game, square);
        EXPECT_EQ(bytesOf(g.file(AutosaveStateFile)), beforeRoll) << "card open on " << square;
    };
    g.t.windows.onRailwayCard = g.t.windows.onStreetCard;
    const std::vector<std::pair<int, int>> dice{{1, 2}, {2, 3}, {4, 4}, {1, 5}, {2, 4}, {3, 5}, {1, 3}, {5, 6}};
    for (const auto& [d1, d2] : dice) {
        beforeRoll = bytesOf(g.file(AutosaveStateFile));
        g.roll(d1, d2);
        g.expectAutosaveIsTheGame("after the roll " + std::to_string(d1) + "+" + std::to_string(d2));
    }
    // Had no card opened, the check in the callback would not have run at all.
    EXPECT_GT(cardsOpened, 0);

    // Between rolls a mortgage is written at once, with no roll to wait for.
    int owned = 0, owner = 0;
    {
        const PropertyTable table = openRunningTable(g.t.game);
        // Looks for the first square that has an owner and no house. The search leaves out square
        // 0, so an owned of 0 can mean that nothing was found, which the ASSERT below catches.
        for (int n = 1; n < SquareCount && !owned; ++n)
            if (table.read(n).owner >= 1 && table.read(n).houses == 0)
                std::tie(owned, owner) = std::pair(n, table.read(n).owner);
    }
    ASSERT_NE(owned, 0);
    ASSERT_EQ(mortgageProperty(g.t.game, owner, owned), MortgageOutcome::Done);
    g.expectAutosaveIsTheGame("after a mortgage");
    EXPECT_TRUE(g.t.prompter.messages.empty());
}

TEST(Autosave, AStartAfterAKillOffersTheGameAndGivesItBackExactly) {
    AutosavedGame g;
    g.start(4);
    g.t.windows.onStreetCard = [&] {
        buySquare(g.t.game, g.t.state.playerPosition[g.t.state.currentPlayer]);
    };
    for (const auto& [d1, d2] : std::vector<std::pair<int, int>>{{1, 2}, {3, 3}, {2, 4}, {6, 5}, {1, 1}, {2, 3}})
        g.roll(d1, d2);
    // The program dies here: the next one finds the files as they are.
    AutosavedGame next;
    // The kill is played by handing the three files to a second game with a folder of its own. The
    // first game lives on for the comparisons.
    for (const char* name : {AutosaveStateFile, AutosaveTableFile, "AutoLog.dat"})
        fs::copy_file(g.file(name), next.file(name));
    next.t.prompter.answers = {Answer::Yes};
    startProgram(next.t.game);

    ASSERT_TRUE(offerAutosave(next.t.game));

    ASSERT_EQ(next.t.prompter.messages.size(), 1u);
    EXPECT_EQ(next.t.prompter.messages[0].text, "Folytatod a félbemaradt játékot?");
    EXPECT_EQ(next.t.prompter.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(stateBytesOf(next.t.game), stateBytesOf(g.t.game));
    EXPECT_EQ(bytesOf(runningTablePath(next.t.game)), bytesOf(runningTablePath(g.t.game)));
    for (int n = 1; n < SquareCount; ++n)
        EXPECT_EQ(next.t.board.ownerMark(n), g.t.board.ownerMark(n)) << n;
    EXPECT_TRUE(next.t.board.rollEnabled());
    // The log goes on where it stopped, saying how it came back.
    ASSERT_EQ(next.log.book().lines.size(), g.log.book().lines.size() + 1);
    EXPECT_EQ(next.log.book().dice, g.log.book().dice);
    EXPECT_EQ(next.log.book().lines.back().text, "A félbemaradt játék folytatódik");
    // Still counts as unsaved: the game came back from the autosave, not from a slot.
    EXPECT_TRUE(next.autosave->changedSinceSave());

    // And it plays on.
    next.t.windows.onStreetCard = {};
    next.roll(2, 3);
    next.expectAutosaveIsTheGame("a roll after the restore");
}

// Every way a game stops being one to go on with takes the autosave away;
// nobody answering (the program closing) keeps it.
TEST(Autosave, GoesWithTheGameAndStaysWhenNobodyAnswered) {
    struct Case {
        const char* what;
        std::function<void(AutosavedGame&)> act;
        bool kept;
    };
    const std::vector<Case> cases{
        {"the game ends", [](AutosavedGame& g) { g.t.game.events.emit(GameEnded{1}); }, false},
        {"a new game, Yes",
         [](AutosavedGame& g) {
             g.t.prompter.answers = {Answer::Yes};
             newGame(g.t.game);
         },
         false},
        {"a new game, No",
         [](AutosavedGame& g) {
             // No here means going on with the present game, so its autosave stays. No to the
             // offer at the start gives the game up, and the autosave with it.
             g.t.prompter.answers = {Answer::No};
             newGame(g.t.game);
         },
         true},
        {"No at the start",
         [](AutosavedGame& g) {
             g.t.prompter.answers = {Answer::No};
             EXPECT_FALSE(offerAutosave(g.t.game));
         },
         false},
        {"nobody answers at the start",
         [](AutosavedGame& g) {
             // No answer must not be taken for a No, or closing the program at the question would
             // cost the player the game.
             g.t.prompter.answers = {Answer::None};
             EXPECT_FALSE(offerAutosave(g.t.game));
         },
         true},
        {"Yes on a damaged autosave",
         [](AutosavedGame& g) {
             writeFile(g.file(AutosaveStateFile), "not a game");
             g.t.prompter.answers = {Answer::Yes};
             EXPECT_FALSE(offerAutosave(g.t.game));
             // The first message is the offer, the second the reason for the failure. The ASSERT
             // stops before index 1 is read if the second did not come.
             ASSERT_EQ(g.t.prompter.messages.size(), 2u);
             EXPECT_NE(g.t.prompter.messages[1].text.find("A félbemaradt játék nem tölthető be, mert "
                                                          "a AutoPlay.dat fájl sérült."),
                       std::string::npos)
                 << g.t.prompter.messages[1].text;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutosavedGame g;
        g.start(2);
        ASSERT_TRUE(autosavePresent(diskFiles(), g.t.work.path().string()));
        // Clears what the start may have said, so that the indexes in the cases count from the
        // act.
        g.t.prompter.messages.clear();
        c.act(g);
        for (const char* name : {AutosaveStateFile, AutosaveTableFile, "AutoLog.dat"})
            EXPECT_EQ(fs::exists(g.file(name)), c.kept) << name;
    }
}

// A write cut short at any step leaves, once the next start has settled it,
// either the whole autosave before it or the whole new one.
TEST(Autosave, AWriteCutAtAnyStepLeavesOneWholeAutosave) {
    // The cut comes one step later on each pass. The pass in which the write ends before the cut
    // is the last, and it still goes through the checks.
    for (int cut = 1;; ++cut) {
        SCOPED_TRACE("cut from step " + std::to_string(cut));
        AutosavedGame g;
        g.start(2);
        const std::string oldState = bytesOf(g.file(AutosaveStateFile));
        const std::string oldTable = bytesOf(g.file(AutosaveTableFile));
        g.t.state.playerCash[1] += 100; // a change only the new autosave holds
        StepFiles steps;
        steps.cutFrom = cut;
        g.t.game.files = &steps;
        // The cash was changed by hand, which tells nobody. The event gives the autosave its
        // reason to write, and settled() says that the game stands still.
        g.t.game.events.emit(CardPayment{1, 100});
        g.autosave->settled();
        g.t.game.files = &diskFiles();
        const bool cutBeforeTheEnd = steps.steps() >= cut;

        ASSERT_TRUE(finishInterruptedAutosave(diskFiles(), g.t.work.path().string()));
        const std::string state = bytesOf(g.file(AutosaveStateFile));
        // The state file decides which autosave this is, and the table has to match it: the old
        // one with the old, or both as the game stands now.
        if (state == oldState) {
            EXPECT_EQ(bytesOf(g.file(AutosaveTableFile)), oldTable);
        } else {
            EXPECT_EQ(state, stateBytesOf(g.t.game));
            EXPECT_EQ(bytesOf(g.file(AutosaveTableFile)), bytesOf(runningTablePath(g.t.game)));
        }
        for (const auto& entry : fs::directory_iterator(g.t.work.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".new") == std::string::npos && name.find(".old") == std::string::npos)
                << name;
        }
        if (!cutBeforeTheEnd)
            break;
    }
}

// The slots' journal and the autosave's settle only their own files.
TEST(Autosave, KeepsAJournalApartFromTheSlots) {
    AutosavedGame g;
    g.start(2);
    const std::string folder = g.t.work.path().string();
    writeFile(g.file("AutoPlay.dat.new"), "new autosave");
    writeFile(g.file("SavePlay0.dat.new"), "new slot");
    // A journal line gives the file to move and, after a tab, its final name.
    writeFile(g.file(AutosaveJournal), "AutoPlay.dat.new\tAutoPlay.dat\n");
    writeFile(g.file(GroupJournal), "SavePlay0.dat.new\tSavePlay0.dat\n");

    ASSERT_TRUE(finishInterruptedSave(diskFiles(), folder));
    EXPECT_EQ(bytesOf(g.file("SavePlay0.dat")), "new slot");
    EXPECT_EQ(bytesOf(g.file("AutoPlay.dat.new")), "new autosave");
    EXPECT_TRUE(fs::exists(g.file(AutosaveJournal)));

    ASSERT_TRUE(finishInterruptedAutosave(diskFiles(), folder));
    EXPECT_EQ(bytesOf(g.file(AutosaveStateFile)), "new autosave");

    // A journal of the autosave that names a slot's file moves nothing.
    writeFile(g.file("SavePlay1.dat.new"), "stray");
    writeFile(g.file(AutosaveJournal), "SavePlay1.dat.new\tSavePlay1.dat\n");
    ASSERT_TRUE(finishInterruptedAutosave(diskFiles(), folder));
    EXPECT_FALSE(fs::exists(g.file("SavePlay1.dat")));
    // The journal is used up even though its move was refused, so the same line is not met again
    // at the next start.
    EXPECT_FALSE(fs::exists(g.file(AutosaveJournal)));
}

TEST(Autosave, TellsOnceWhenItCannotWriteAndAgainOnlyAfterItCould) {
    AutosavedGame g;
    g.start(2);
    StepFiles steps;
    steps.failing = {"write AutoPlay.dat.new"};
    g.t.game.files = &steps;
    g.t.prompter.messages.clear();
    // Three failed writes, one message. The event gives a reason to write on each pass, even with
    // a payment of 0.
    for (int i = 0; i < 3; ++i) {
        g.t.game.events.emit(CardPayment{1, 0});
        g.autosave->settled();
    }
    ASSERT_EQ(g.t.prompter.messages.size(), 1u);
    EXPECT_NE(g.t.prompter.messages[0].text.find("Az automatikus mentés nem sikerült"), std::string::npos);

    steps.failing.clear();
    // One write that works ends the silence, so the failure after it is told again and makes the
    // second message.
    g.t.game.events.emit(CardPayment{1, 0});
    g.autosave->settled();
    g.expectAutosaveIsTheGame("written again");
    steps.failing = {"write AutoPlay.dat.new"};
    g.t.game.events.emit(CardPayment{1, 0});
    g.autosave->settled();
    EXPECT_EQ(g.t.prompter.messages.size(), 2u);
}

TEST(Autosave, KnowsWhetherTheGameChangedSinceItsLastSave) {
    AutosavedGame g;
    EXPECT_FALSE(g.autosave->changedSinceSave()) << "no game";
    g.start(2);
    EXPECT_TRUE(g.autosave->changedSinceSave()) << "a game never saved";
    // A save into a slot is the point that later changes are measured from; the load further down
    // sets it anew.
    ASSERT_EQ(saveIntoSlot(g.t.game, 0, "egy", {}, "2000.01.01 - 00:00:00"), SaveProblem::None);
    EXPECT_FALSE(g.autosave->changedSinceSave()) << "just saved";
    g.roll(1, 2);
    EXPECT_TRUE(g.autosave->changedSinceSave()) << "a roll since the save";
    ASSERT_EQ(loadSlot(g.t.game, 0), SaveProblem::None)
        << (g.t.prompter.messages.empty() ? "" : g.t.prompter.messages.back().text);
    EXPECT_FALSE(g.autosave->changedSinceSave()) << "just loaded";
    // With the game over there is nothing left to save, so the answer is no although this event
    // came after the load.
    g.t.game.events.emit(GameEnded{1});
    EXPECT_FALSE(g.autosave->changedSinceSave()) << "the game is over";
}

} // namespace
} // namespace vk
