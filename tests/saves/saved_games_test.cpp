/*
 * Runs saving, loading and deleting of games against a real folder and checks both the files and
 * the game in memory. A test sets up a TestGame, changes it with playOn, and compares what picture
 * (the game and board) and slotsOnDisk (the bytes of each slot) give before and after. File
 * operations can go through StepFiles, which logs the steps and makes chosen ones fail. The
 * SaveFaults tests use that to stop a save at one step after another and require the slot to end
 * up wholly old or wholly new, with leftovers finding no scratch file once things are settled.
 */
#include "saves/saved_games.h"

#include "engine/new_game.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "game/token_geometry.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "support/fakes.h"
#include "support/files.h"
#include "text/money.h"
#include "text/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::StepFiles;
using test::TestGame;

// A fixed time, because entryBytes has to reproduce byte for byte the entry that saveInto makes
// the save write.
const std::string SavedAt = "2000.05.05 - 10:05:20";
using test::bytesOf;
using test::Missing;
using test::writeFile;

// A game set up from the menus on the shipped table: three players, player 1
// to roll.
void setUpGame(TestGame& t) {
    // ASSERT_TRUE returns from this helper only and not from the test that called it, and it
    // compiles only in functions returning void.
    ASSERT_TRUE(writeTable(t.work.file(rules::MasterTableFile), defaultTable()));
    t.seat(3);
}

// The index is read afresh for each save, so the entries of the other slots are carried over. That
// read does not go through `files`, so it takes no step number in a StepFiles log.
SaveProblem saveInto(TestGame& t, int slot, const std::string& name, FileSteps& files = diskFiles()) {
    return saveIntoSlot(t.game, slot, name, readSaveIndex(t.game).record, SavedAt, files);
}

// Some play on the running table: the current player buys `square` (with
// the rest of its group, and builds on it, when it is a street), pays rent to
// the next, tokens move, the captions follow.
void playOn(TestGame& t, int square) {
    GameState& s = t.state;
    {
        PropertyTable table = openRunningTable(t.game, PropertyTable::Mode::ReadWrite);
        std::vector<int> bought{square};
        // A street is bought with its whole group because a load refuses houses on a group that is
        // not one player's. A single street with two houses would make a save that cannot be
        // loaded back.
        if (isStreet(square)) {
            const StreetGroup& group = StreetGroups[static_cast<std::size_t>(streetGroupOf(square))];
            bought.assign(group.streets.begin(), group.streets.begin() + group.size);
        }
        for (const int n : bought) {
            PropertyRecord record = table.read(n);
            record.owner = s.currentPlayer;
            // Only the square itself is built on, the rest of its group is just bought. Taking the
            // larger number below keeps the houses that an earlier visit may have put there.
            const int houses = n == square && isStreet(square) ? 2 : 0;
            record.houses = static_cast<std::int16_t>(std::max<int>(record.houses, houses));
            ASSERT_TRUE(table.write(n, record));
            s.playerCash[s.currentPlayer] -= record.price + houses * record.housePrice;
            t.board.setOwnerMark(n, std::to_string(s.currentPlayer));
        }
    }
    // The turn goes round: with three players 1 is followed by 2, and 3 by 1. It does not skip
    // players who are out of the game.
    const int next = s.currentPlayer % s.playerCount + 1;
    s.playerCash[s.currentPlayer] -= 150;
    s.playerCash[next] += 150;
    s.playerPosition[s.currentPlayer] = static_cast<std::int16_t>(square);
    // The place depends on the square, so a token that a load forgets to move back shows up in the
    // picture.
    t.board.setTokenPlace(s.currentPlayer, {100 * square, 50 * square});
    s.timesJailed[next] += 1;
    // The remainder is 0, 1 or 2. Three doubles in a row are a state that a load refuses, so the
    // count must stay below that.
    s.doublesCount = static_cast<std::int16_t>(square % 3);
    s.doublesRolled = square % 2 != 0;
    // The turn is handed on only after the lines above, which use currentPlayer to find the one
    // who buys, pays and moves.
    s.currentPlayer = static_cast<std::int16_t>(next);
    t.board.setDoublesCaption(s.doublesCount);
    t.board.setSquareCaption(std::string(Board[square].name));
}

// Everything of a game that a save keeps or a load rebuilds, a line each, so
// that a difference shows by name; the table in play at the end.
std::vector<std::string> picture(TestGame& t) {
    const GameState& s = t.state;
    const BoardModel& b = t.board;
    // tablePath and loadedSlot are left out on purpose. A load changes both, so with them in the
    // list the picture of a saved game could not equal the picture after loading it.
    std::vector<std::string> out{
        "currentPlayer " + std::to_string(s.currentPlayer),
        "playerCount " + std::to_string(s.playerCount),
        "doublesRolled " + std::to_string(s.doublesRolled),
        "doublesCount " + std::to_string(s.doublesCount),
        "turn captions " + b.turnCaption(0) + "|" + b.turnCaption(1),
        "name caption " + b.nameCaption(),
        "cash caption " + b.cashCaption(),
        "square caption " + b.squareCaption(),
        "buttons " + std::to_string(b.rollEnabled()) + std::to_string(b.mortgageEnabled())
            + std::to_string(b.tradeEnabled()) + " menu " + std::to_string(b.playerMenuEnabled()),
    };
    for (int n = 1; n <= MaxPlayers; ++n) {
        const WealthLine& w = b.wealthLine(n);
        out.push_back("player " + std::to_string(n) + ": " + s.playerName[n] + " "
                      + std::to_string(s.playerCash[n]) + " pos " + std::to_string(s.playerPosition[n])
                      + " active " + std::to_string(s.playerInGame[n]) + " jail "
                      + std::to_string(s.playerInJail[n]) + "/" + std::to_string(s.jailTurnsLeft[n]) + "/"
                      + std::to_string(s.jailFreeCards[n]) + "/" + std::to_string(s.timesJailed[n])
                      + " token " + std::to_string(b.tokenPlace(n).left) + ","
                      + std::to_string(b.tokenPlace(n).top) + (b.tokenShown(n) ? " shown" : " hidden")
                      + " wealth " + (w.shown ? w.name + " " + w.money : "hidden"));
    }
    // A square without an owner gets a dash, so the marks keep their places and two lists can be
    // compared square by square.
    std::string marks = "marks";
    for (int square = 1; square < SquareCount; ++square)
        marks += " " + (b.ownerMark(square).empty() ? "-" : b.ownerMark(square));
    out.push_back(marks);
    // The table is found through the running game, so the comparison is of contents: SaveTab.dat
    // before a save and the loaded game's table after a load match if their bytes do.
    out.push_back("table " + bytesOf(runningTablePath(t.game)));
    return out;
}

// Files of the folder that no finished sequence leaves behind.
std::vector<std::string> leftovers(const TestGame& t) {
    // The master table, the index, the loaded game's table and the two files of each slot may
    // stay. Whatever else lies in the folder is reported, such as temp.dat, regi.dat,
    // SaveJournal.dat or a name ending in .new.
    std::set<std::string> expected{rules::MasterTableFile, SaveIndexFile, LoadedGameTable};
    for (int k = 0; k < SlotCount; ++k) {
        expected.insert(stateFileName(k));
        expected.insert(tableCopyName(k));
    }
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(t.work.path()))
        if (!expected.count(entry.path().filename().string()))
            out.push_back(entry.path().filename().string());
    return out;
}

// What a slot is on the disk: its index entry, its table copy, its player state.
struct SlotOnDisk {
    // Absent files are held as the value Missing, so a file that appears or disappears counts as a
    // difference just as changed bytes do.
    std::string entry, table, state;
    friend bool operator==(const SlotOnDisk&, const SlotOnDisk&) = default;
};
std::vector<SlotOnDisk> slotsOnDisk(const TestGame& t) {
    // Without an index, each slot gets Missing for its entry. An index that exists must reach at
    // least to the start of the last entry, or substr throws.
    const std::string index = bytesOf(t.work.file(SaveIndexFile));
    std::vector<SlotOnDisk> out;
    for (int k = 0; k < SlotCount; ++k)
        out.push_back({index == Missing ? Missing : index.substr(SlotEntrySize * k, SlotEntrySize),
                       bytesOf(t.work.file(tableCopyName(k))), bytesOf(t.work.file(stateFileName(k)))});
    return out;
}

// The entry is encoded in place 0 whatever the slot, since its bytes do not depend on where it
// stands. The slot number only goes into the file name.
std::string entryBytes(const std::string& name, int slot) {
    SaveIndexRecord index;
    index.slots[0] = {name, stateFileName(slot), SavedAt};
    const auto bytes = encodeSaveIndex(index);
    return std::string(bytes.begin(), bytes.begin() + SlotEntrySize);
}

class SavedGames : public ::testing::Test {
protected:
    void SetUp() override { setUpGame(t); }
    std::string file(const std::string& name) const { return t.work.file(name); }

    // The two references below are bound to this object, so it has to be declared before them.
    // GoogleTest makes a new fixture, and with it a new game, for each test.
    TestGame t;
    GameState& s = t.state;
    BoardModel& board = t.board;
};

TEST_F(SavedGames, TheFirstSaveOfANewGameCopiesTheMasterTableThroughTempDat) {
    playOn(t, 1);
    // Read after the play, because a new game is played on SaveTab.dat itself: the purchase is
    // already in these bytes and must reach the slot's copy.
    const std::string master = bytesOf(file("SaveTab.dat"));
    StepFiles files;

    ASSERT_EQ(saveInto(t, 2, "Első mentés", files), SaveProblem::None);

    // The copy is first written under a scratch name and then renamed, so SaveTab2.dat does not
    // exist half written. A game that was loaded from a slot uses regi.dat instead, which must not
    // appear here.
    EXPECT_TRUE(files.logged("write temp.dat"));
    EXPECT_TRUE(files.logged("rename temp.dat SaveTab2.dat"));
    EXPECT_FALSE(files.logged("write regi.dat"));
    EXPECT_EQ(bytesOf(file("SaveTab2.dat")), master);
    EXPECT_EQ(bytesOf(file("SaveTab.dat")), master);
    // The game goes on on its own table, not on the slot's copy.
    EXPECT_EQ(s.tablePath, "SaveTab.dat");
    // loadedSlot counts from 1 and 0 means no slot. Saving a new game does not tie it to the slot
    // it was saved in.
    EXPECT_EQ(s.loadedSlot, 0);
    EXPECT_EQ(fs::file_size(file("SavePlay2.dat")), SavedGameSize);
    EXPECT_EQ(fs::file_size(file("SFile.dat")), SaveIndexSize);
    EXPECT_EQ(slotsOnDisk(t)[2].entry, entryBytes("Első mentés", 2));
    // Saving does not change the game, so encoding it now has to give the bytes that the save
    // wrote.
    EXPECT_EQ(slotsOnDisk(t)[2].state, [&] {
        const auto bytes = encodeSavedGame(savedGameOf(t.game));
        return std::string(bytes.begin(), bytes.end());
    }());
    EXPECT_TRUE(leftovers(t).empty()) << ::testing::PrintToString(leftovers(t));
    EXPECT_TRUE(t.prompter.messages.empty());
}

TEST_F(SavedGames, ASlotGivesBackTheGameAsSavedHoweverLongItWasPlayedOn) {
    playOn(t, 1);
    const auto saved = picture(t);
    ASSERT_EQ(saveInto(t, 0, "Egy"), SaveProblem::None);
    // These turns change the state, the board and SaveTab.dat, but not the copy in SaveTab0.dat
    // that the load reads.
    playOn(t, 3);
    playOn(t, 6);

    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);
    EXPECT_EQ(picture(t), saved);
    EXPECT_EQ(s.tablePath, LoadedGameTable);
    // Slot 0 is recorded as 1, so that it differs from the 0 of a game that came from no slot.
    EXPECT_EQ(s.loadedSlot, 1);

    // Play on the loaded game changes neither the slot nor the master table.
    const std::string master = bytesOf(file("SaveTab.dat"));
    playOn(t, 8);
    playOn(t, 9);
    EXPECT_EQ(bytesOf(file("SaveTab.dat")), master);
    // The second load can give the same picture only if the play above went into the loaded game's
    // own table and left SaveTab0.dat as it was.
    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);
    EXPECT_EQ(picture(t), saved);
}

TEST_F(SavedGames, ALoadedGameSavedBackIntoItsSlotGoesThroughRegiDat) {
    ASSERT_EQ(saveInto(t, 1, "Egy"), SaveProblem::None);
    playOn(t, 5);
    // The load makes LoadedGameTable the table in play, and that is what sends the save below
    // through regi.dat.
    ASSERT_EQ(loadSlot(t.game, 1), SaveProblem::None);
    playOn(t, 7);
    const auto savedAgain = picture(t);
    StepFiles files;

    ASSERT_EQ(saveInto(t, 1, "Egy, újra", files), SaveProblem::None);

    EXPECT_TRUE(files.logged("write regi.dat"));
    EXPECT_TRUE(files.logged("rename regi.dat SaveTab1.dat"));
    EXPECT_EQ(bytesOf(file("SaveTab1.dat")), bytesOf(file(LoadedGameTable)));
    EXPECT_EQ(s.tablePath, LoadedGameTable);
    EXPECT_EQ(slotsOnDisk(t)[1].entry, entryBytes("Egy, újra", 1));
    // Play goes on after the save, so the load has something to undo and cannot pass merely
    // because nothing had changed.
    playOn(t, 9);
    ASSERT_EQ(loadSlot(t.game, 1), SaveProblem::None);
    EXPECT_EQ(picture(t), savedAgain);
}

TEST_F(SavedGames, SavingIntoAnotherSlotLeavesTheEarlierOneAsItWas) {
    ASSERT_EQ(saveInto(t, 0, "Egy"), SaveProblem::None);
    const auto first = picture(t);
    const SlotOnDisk slot0 = slotsOnDisk(t)[0];
    playOn(t, 3);
    // This load throws away the turn just played. The second picture is therefore slot 0's game
    // with one turn on square 11 added.
    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);
    playOn(t, 11);
    const auto second = picture(t);

    ASSERT_EQ(saveInto(t, 3, "Kettő"), SaveProblem::None);

    // Compared as bytes, entry, table copy and player state alike, before any load could touch the
    // slot.
    EXPECT_EQ(slotsOnDisk(t)[0], slot0);
    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);
    EXPECT_EQ(picture(t), first);
    ASSERT_EQ(loadSlot(t.game, 3), SaveProblem::None);
    EXPECT_EQ(picture(t), second);
}

TEST_F(SavedGames, DeletingASlotBlanksItsEntryAndRemovesItsPlayerStateButKeepsItsTable) {
    ASSERT_EQ(saveInto(t, 2, "Törlendő"), SaveProblem::None);
    ASSERT_EQ(saveInto(t, 4, "Marad"), SaveProblem::None);
    const std::string tableCopy = bytesOf(file("SaveTab2.dat"));
    // deleteSlot works on the index it is handed and writes it out, so the copy held here and the
    // file must both show slot 2 as empty afterwards.
    SaveIndexRecord index = readSaveIndex(t.game).record;

    ASSERT_EQ(deleteSlot(t.game, 2, index), SaveProblem::None);

    EXPECT_FALSE(index.slots[2].used());
    EXPECT_FALSE(fs::exists(file("SavePlay2.dat")));
    EXPECT_EQ(bytesOf(file("SaveTab2.dat")), tableCopy);
    const SaveIndexRecord onDisk = readSaveIndex(t.game).record;
    EXPECT_FALSE(onDisk.slots[2].used());
    // The whole entry is blanked and not only the name, although the name alone would make the
    // slot count as empty.
    EXPECT_EQ(onDisk.slots[2].fileName, std::string(SlotTextWidth, ' '));
    EXPECT_TRUE(onDisk.slots[4].used());
    EXPECT_EQ(fs::file_size(file("SFile.dat")), SaveIndexSize);
    EXPECT_TRUE(leftovers(t).empty()) << ::testing::PrintToString(leftovers(t));
}

TEST_F(SavedGames, LoadingATwoPlayerSaveOverAFourPlayerGameHidesPlayersThreeAndFour) {
    t.seat(2);
    ASSERT_EQ(saveInto(t, 0, "Ketten"), SaveProblem::None);
    // Seating four players makes the later ones visible and gives them names, so the load has to
    // clear what the two-player save says nothing about.
    t.seat(4);

    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);

    EXPECT_EQ(s.playerCount, 2);
    for (int n : {1, 2}) {
        EXPECT_TRUE(board.tokenShown(n)) << n;
        EXPECT_TRUE(board.wealthLine(n).shown) << n;
    }
    for (int n : {3, 4}) {
        EXPECT_FALSE(board.tokenShown(n)) << n;
        EXPECT_FALSE(board.wealthLine(n).shown) << n;
        EXPECT_EQ(s.playerName[n], "") << n;
        EXPECT_EQ(s.playerInGame[n], false) << n;
    }
}

TEST_F(SavedGames, ABankruptPlayersTokenStaysHiddenAfterTheLoad) {
    // Two of the three players stay in, which is the fewest that a game needs to be saved and
    // loaded.
    s.playerInGame[2] = false;
    board.setTokenShown(2, false);
    ASSERT_EQ(saveInto(t, 0, "Csőd után"), SaveProblem::None);
    t.seat(3);

    ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);

    EXPECT_TRUE(board.tokenShown(1));
    // The record has no field for a hidden token, so the load must work it out from the players
    // still in the game. The wealth line follows another rule and stays shown for a bankrupt
    // player.
    EXPECT_FALSE(board.tokenShown(2));
    EXPECT_TRUE(board.tokenShown(3));
    EXPECT_TRUE(board.wealthLine(2).shown);
}

TEST_F(SavedGames, LoadingAfterANewGameBringsBackEverythingTheBoardShows) {
    s.playerInJail[2] = true;
    s.jailTurnsLeft[2] = 2;
    s.jailFreeCards[3] = 1;
    // The blanks in front belong to the name and come back with the state, while the wealth line
    // shows the name without them.
    s.playerName[1] = "  Anna";
    board.setTokenPlace(2, goToJailSpot(2));
    playOn(t, 39);
    // After this second turn player 3 is to roll. The captions held below show player 2's cash, so
    // they cannot be rebuilt from the state and must come out of the save.
    playOn(t, 12);
    // Captions the state would not give: the load must bring back the slot's.
    board.holdTurnCaptions({std::nullopt, std::string("Béla"), formatMoney(s.playerCash[2])});
    const auto saved = picture(t);
    ASSERT_EQ(saveInto(t, 4, "Teljes"), SaveProblem::None);

    // newGame asks before it drops the running game, and this is the answer prepared for it.
    t.prompter.answers = {Answer::Yes};
    ASSERT_TRUE(newGame(t.game));
    board.setOwnerMark(5, "4"); // a mark the saved table knows nothing of
    ASSERT_EQ(loadSlot(t.game, 4), SaveProblem::None);

    EXPECT_EQ(picture(t), saved);
    // The mark on square 5 was set on the board only. It disappears because the load sets the
    // marks by the saved table, including the squares without an owner.
    EXPECT_EQ(board.ownerMark(5), "");
    EXPECT_EQ(board.ownerMark(39), "1");
    EXPECT_EQ(board.ownerMark(12), "2");
    EXPECT_EQ(s.playerName[1], "  Anna");
    EXPECT_EQ(board.wealthLine(1).name, "Anna");
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_TRUE(board.mortgageEnabled());
    EXPECT_TRUE(board.tradeEnabled());
    EXPECT_FALSE(board.playerMenuEnabled());
}

// A slot whose files are missing or damaged is refused, with the file named,
// and the running game goes on as if nothing had been tried.
TEST(SavedGameLoad, RefusesMissingShortOrImpossibleFilesAndLeavesTheGameAlone) {
    struct Case {
        const char* what;
        std::function<void(TestGame&)> damage;
        SaveProblem problem;
        const char* file;
        // Cases that do not name a reason keep the empty text. Searching for an empty text
        // succeeds in any message, so the check of the reason passes for them.
        const char* reason = "";
    };
    // Overwrites as many bytes as it is given, so the file keeps its length and the load gets past
    // the size check to the value itself. Both arguments are captured by copy because the returned
    // lambda outlives this call.
    const auto patch = [](std::size_t at, std::string bytes) {
        return [at, bytes](TestGame& t) {
            std::string state = bytesOf(t.work.file("SavePlay1.dat"));
            state.replace(at, bytes.size(), bytes);
            writeFile(t.work.file("SavePlay1.dat"), state);
        };
    };
    // Keeps only the first `size` bytes. With 346 the player state is one byte short of a record.
    const auto cut = [](const char* name, std::size_t size) {
        return [name, size](TestGame& t) {
            writeFile(t.work.file(name), bytesOf(t.work.file(name)).substr(0, size));
        };
    };
    const auto remove = [](const char* name) {
        return [name](TestGame& t) { fs::remove(t.work.file(name)); };
    };
    // Changes one field and encodes the record again, leaving its other fields valid, so that only
    // the intended rule is broken. Squares count from 1: record 39 starts after 38 others, and
    // cutting the table at that point removes exactly that record.
    const auto record = [](int n, std::function<void(PropertyRecord&)> change) {
        return [n, change](TestGame& t) {
            std::string table = bytesOf(t.work.file("SaveTab1.dat"));
            const auto* at = reinterpret_cast<const std::uint8_t*>(table.data()) + (n - 1) * RecordSize;
            PropertyRecord r = decodeRecord(at, RecordSize);
            change(r);
            const RecordBytes bytes = encodeRecord(r);
            table.replace((n - 1) * RecordSize, RecordSize,
                          std::string(bytes.begin(), bytes.end()));
            writeFile(t.work.file("SaveTab1.dat"), table);
        };
    };
    // A false flag as the file holds it, two zero bytes. The length is given because a text
    // literal of NULs would end at its first one.
    const std::string no(2, '\0');
    // The offsets are those of the record's layout, two bytes per player for most fields. Player
    // 1's position is at 18, so 20 is player 2's, and 28 00 there is square 40 on a board that
    // ends at 39. At 327 lies player 2's cash: 01 CA 9A 3B is 1000000001. At 54 the bytes 00 A5
    // read as a signed number give the -23296 of the message. Texts with a zero byte inside carry
    // their length, or they would end early.
    const Case cases[] = {
        {"player state missing", remove("SavePlay1.dat"), SaveProblem::FileMissing, "SavePlay1.dat"},
        {"player state short", cut("SavePlay1.dat", 346), SaveProblem::FileDamaged, "SavePlay1.dat"},
        {"table copy missing", remove("SaveTab1.dat"), SaveProblem::FileMissing, "SaveTab1.dat"},
        {"table copy under a record", cut("SaveTab1.dat", 64), SaveProblem::FileDamaged, "SaveTab1.dat"},
        {"current player 9", patch(0, std::string("\x09\x00", 2)), SaveProblem::FileDamaged, "SavePlay1.dat"},
        {"player count 0", patch(321, std::string("\x00\x00", 2)), SaveProblem::FileDamaged, "SavePlay1.dat"},
        {"square 40", patch(20, std::string("\x28\x00", 2)), SaveProblem::FileDamaged, "SavePlay1.dat"},
        {"token far off", patch(56, std::string(8, '\x7F')), SaveProblem::FileDamaged, "SavePlay1.dat"},
        // Play never fills a purse past its limit; one near the top of the
        // field would wrap at the next START.
        {"cash past the purse", patch(327, std::string("\x01\xCA\x9A\x3B", 4)), SaveProblem::FileDamaged,
         "SavePlay1.dat"},
        {"cash at the top of the field", patch(327, std::string("\x17\xFC\xFF\x7F", 4)),
         SaveProblem::FileDamaged, "SavePlay1.dat"},
        {"debt past the purse", patch(323, std::string("\xFF\x35\x65\xC4", 4)), SaveProblem::FileDamaged,
         "SavePlay1.dat"},
        // Games that decode but cannot be played on.
        {"nobody in the game", patch(10, std::string(8, '\0')), SaveProblem::FileDamaged,
         "SavePlay1.dat", "kettőnél kevesebb játékos van játékban (0)"},
        {"one player left", patch(12, no + no), SaveProblem::FileDamaged, "SavePlay1.dat",
         "kettőnél kevesebb játékos van játékban (1)"},
        {"the current player is out", patch(10, no), SaveProblem::FileDamaged, "SavePlay1.dat",
         "a soron következő játékos nincs játékban (1)"},
        {"a fourth player in a game of three", patch(16, "\xFF\xFF"), SaveProblem::FileDamaged,
         "SavePlay1.dat", "a 4. játékos játékban van, pedig csak 3 játékos játszik"},
        {"a flag that is neither", patch(12, std::string("\x05\x00", 2)), SaveProblem::FileDamaged,
         "SavePlay1.dat", "a 2. játékos játékban-jelzése hibás (5)"},
        {"jail turns 9", patch(50, std::string("\x09\x00", 2)), SaveProblem::FileDamaged,
         "SavePlay1.dat", "a 2. játékos börtönben töltendő köreinek száma lehetetlen (9)"},
        {"jail turns of a player out of the game", patch(54, std::string("\x00\xA5", 2)),
         SaveProblem::FileDamaged, "SavePlay1.dat",
         "a 4. játékos börtönben töltendő köreinek száma lehetetlen (-23296)"},
        {"jail cards -1", patch(26, "\xFF\xFF"), SaveProblem::FileDamaged, "SavePlay1.dat",
         "az 1. játékos szabadulókártyáinak száma negatív (-1)"},
        {"a third double standing", patch(44, std::string("\x03\x00", 2)), SaveProblem::FileDamaged,
         "SavePlay1.dat", "az egymás utáni dupla dobások száma lehetetlen (3)"},
        {"a player without a name", patch(231, std::string(30, ' ')), SaveProblem::FileDamaged,
         "SavePlay1.dat", "a 2. játékos neve üres"},
        {"an owner who cannot exist", record(6, [](PropertyRecord& r) { r.owner = 8823; }),
         SaveProblem::FileDamaged, "SaveTab1.dat", "6. mező: nem létező tulajdonos (8823)"},
        {"a negative price", record(39, [](PropertyRecord& r) { r.price = -5; }),
         SaveProblem::FileDamaged, "SaveTab1.dat", "39. mező: negatív ár (-5)"},
        {"a table copy short of a record", cut("SaveTab1.dat", 38 * RecordSize),
         SaveProblem::FileDamaged, "SaveTab1.dat", "39. mező: hiányzik"},
        {"an owner who plays in another game", record(5, [](PropertyRecord& r) { r.owner = 4; }),
         SaveProblem::FileDamaged, "SaveTab1.dat",
         "5. mező: a tulajdonosa (4. játékos) nem játszik ebben a játékban"},
        {"houses on a group not one player's",
         record(8, [](PropertyRecord& r) { r.owner = 1, r.houses = 2; }), SaveProblem::FileDamaged,
         "SaveTab1.dat", "8. mező: ház áll rajta, pedig a színcsoportja nem egy játékosé"},
        {"houses on a utility", record(12, [](PropertyRecord& r) { r.owner = 2, r.houses = 1; }),
         SaveProblem::FileDamaged, "SaveTab1.dat", "12. mező: ház áll rajta, pedig nem utca"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        setUpGame(t);
        ASSERT_EQ(saveInto(t, 1, "Sérülhet"), SaveProblem::None);
        c.damage(t);
        // Play goes on after the save, so the running game differs from the slot. If a refused
        // load had already taken over part of it, the pictures would not match.
        playOn(t, 3);
        // A value that neither a new game (0) nor a successful load of this slot (2) would leave,
        // so any write to it is noticed.
        t.state.loadedSlot = 4;
        const auto before = picture(t);

        EXPECT_EQ(loadSlot(t.game, 1), c.problem);

        EXPECT_EQ(picture(t), before);
        EXPECT_EQ(t.state.tablePath, "SaveTab.dat");
        EXPECT_EQ(t.state.loadedSlot, 4);
        // The table for a loaded game must not be left in the folder by a refused load, not even
        // when the error was found in the table copy.
        EXPECT_FALSE(fs::exists(t.work.file(LoadedGameTable)));
        ASSERT_EQ(t.prompter.messages.size(), 1u);
        const auto& m = t.prompter.messages[0];
        EXPECT_EQ(m.title, "Betöltés");
        // Slots count from 0 in the code and from 1 for the players, so slot 1 is the second game
        // in the message.
        EXPECT_NE(m.text.find("A 2. játszma nem tölthető be"), std::string::npos) << m.text;
        EXPECT_NE(m.text.find(c.file), std::string::npos) << m.text;
        EXPECT_NE(m.text.find(c.reason), std::string::npos) << m.text;
        EXPECT_NE(m.text.find("A mostani játék változatlanul folytatódik."), std::string::npos);
    }
}

TEST_F(SavedGames, TheLoadDialogsAnswerLoadsTheChosenSlotOrKeepsTheRunningSlot) {
    ASSERT_EQ(saveInto(t, 1, "Egy"), SaveProblem::None);
    const auto saved = picture(t);
    playOn(t, 3);
    // Stands for a game that came from the fourth slot, so the three outcomes below can be told
    // apart: kept at 4, cleared to 0, or set to the slot loaded.
    s.loadedSlot = 4;

    // Closed without a choice: nothing happens.
    EXPECT_EQ(loadChosenGame(t.game, LoadChoice{}), SaveProblem::None);
    EXPECT_NE(picture(t), saved);
    EXPECT_EQ(s.loadedSlot, 4);

    // An empty slot: refused, the running game and its slot kept.
    EXPECT_EQ(loadChosenGame(t.game, LoadChoice{3, false}), SaveProblem::FileMissing);
    EXPECT_NE(picture(t), saved);
    EXPECT_EQ(s.loadedSlot, 4);

    // "Mégsem" forgets the slot the running game came from.
    EXPECT_EQ(loadChosenGame(t.game, LoadChoice{std::nullopt, true}), SaveProblem::None);
    EXPECT_EQ(s.loadedSlot, 0);

    EXPECT_EQ(loadChosenGame(t.game, LoadChoice{1, false}), SaveProblem::None);
    EXPECT_EQ(picture(t), saved);
    // The choice names slot 1 counted from 0, and loadedSlot holds it counted from 1.
    EXPECT_EQ(s.loadedSlot, 2);
}

// F3 and F4 as the core runs them: asked first whether the game may be saved
// or loaded now, the dialog given the slots, its answer carried out and told.
TEST_F(SavedGames, TheMenuSaveAndLoadShowTheSlotsAndCarryOutTheAnswer) {
    std::vector<GameEvent> told;
    t.game.events.subscribe([&told](const GameEvent& e) { told.push_back(e); });
    // The blanks around the name are there to be trimmed: the view for the dialog shows the bare
    // name, while the time still has its filling blanks.
    ASSERT_EQ(saveInto(t, 2, "  Régi  "), SaveProblem::None);
    s.loadedSlot = 3;
    // The save above has already told its GameSaved. Clearing the list lets the counts below start
    // at nothing.
    told.clear();

    t.windows.saveChoice = SaveChoice{0, "Esti"};
    saveFromDialog(t.game);
    ASSERT_EQ(t.windows.slotViews.size(), 1u);
    // This refers to an element of a vector that may grow with the next dialog, which could move
    // it, so it is read only before that.
    const SaveSlotsView& view = t.windows.slotViews[0];
    EXPECT_EQ(view.problem, "");
    // loadedSlot 3 becomes 2 here, as the view counts slots from 0.
    EXPECT_EQ(view.loaded, 2);
    EXPECT_EQ(view.slots[2].name, "Régi");
    EXPECT_EQ(trimmedRight(view.slots[2].savedAt), SavedAt);
    EXPECT_TRUE(view.slots[2].used);
    EXPECT_FALSE(view.slots[0].used);
    EXPECT_EQ(trimmedRight(readSaveIndex(t.game).record.slots[0].name), "Esti");
    EXPECT_TRUE(readSaveIndex(t.game).record.slots[2].used()) << "the other slots stay";
    ASSERT_EQ(told.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<GameSaved>(told[0]));
    // The event names the slot counted from 0, as the choice did, and not in the way loadedSlot
    // counts.
    EXPECT_EQ(std::get<GameSaved>(told[0]).slot, 0);

    const auto saved = picture(t);
    playOn(t, 4);
    t.windows.loadChoice = LoadChoice{0, false};
    loadFromDialog(t.game);
    EXPECT_EQ(t.windows.count("loadGame"), 1);
    EXPECT_EQ(picture(t), saved);
    EXPECT_EQ(s.loadedSlot, 1);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<GameLoaded>(told[1]));

    // No dialog while the dice roll: the refusal is all there is.
    t.prompter.messages.clear();
    // An enabled dice timer is how the game knows that a roll is under way. Both commands then
    // stop before opening a window, so the window counts and the events stay as they were and two
    // messages are added.
    t.timers.setEnabled(TimerId::Dice, true);
    saveFromDialog(t.game);
    loadFromDialog(t.game);
    EXPECT_EQ(t.windows.count("saveGame"), 1);
    EXPECT_EQ(t.windows.count("loadGame"), 1);
    ASSERT_EQ(t.prompter.messages.size(), 2u);
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(SavedGames, DeletingASlotFromTheDialogEmptiesItAndTellsIt) {
    ASSERT_EQ(saveInto(t, 1, "Egy"), SaveProblem::None);
    ASSERT_EQ(saveInto(t, 3, "Négy"), SaveProblem::None);
    // Subscribed only after the two saves, so their events do not reach the list and the single
    // entry expected is the delete.
    std::vector<GameEvent> told;
    t.game.events.subscribe([&told](const GameEvent& e) { told.push_back(e); });

    EXPECT_EQ(deleteSavedGame(t.game, 1), SaveProblem::None);

    EXPECT_FALSE(readSaveIndex(t.game).record.slots[1].used());
    EXPECT_TRUE(readSaveIndex(t.game).record.slots[3].used());
    EXPECT_FALSE(fs::exists(file("SavePlay1.dat")));
    ASSERT_EQ(told.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<SaveDeleted>(told[0]));
    EXPECT_EQ(std::get<SaveDeleted>(told[0]).slot, 1);
}

// A step that fails anywhere in a save leaves the slot either as it was or,
// when only the clearing up failed, wholly saved; the running game goes on
// untouched either way, and nothing is left behind for long.
TEST(SaveFaults, AFailedStepNeverLeavesASlotHalfSaved) {
    // `before` brings a fresh game to the point where the save under test starts. The two
    // scenarios take the save along different ways: over the old files of the same slot, and into
    // a slot that has none.
    struct Scenario {
        const char* what;
        int slot;
        std::function<void(TestGame&)> before;
    };
    const Scenario scenarios[] = {
        {"a loaded game back into its own slot", 2,
         [](TestGame& t) {
             ASSERT_EQ(saveInto(t, 2, "Régi"), SaveProblem::None);
             playOn(t, 4);
             ASSERT_EQ(loadSlot(t.game, 2), SaveProblem::None);
             playOn(t, 6);
         }},
        {"a new game into an empty slot beside a used one", 4,
         [](TestGame& t) {
             ASSERT_EQ(saveInto(t, 1, "Másik"), SaveProblem::None);
             playOn(t, 4);
         }},
    };
    for (const Scenario& sc : scenarios) {
        SCOPED_TRACE(sc.what);
        std::set<std::string> failedOldSteps;
        // Each round starts again in a new folder and fails one step later than the last. The loop
        // has no end of its own: it stops when a save finishes in fewer steps than the one that
        // was to fail.
        for (int step = 1;; ++step) {
            // Declared before the game, whose subscriber below keeps a reference to it, so that it
            // is destroyed later than the game.
            int saved = 0;
            TestGame t;
            setUpGame(t);
            sc.before(t);
            t.prompter.messages.clear();
            t.game.events.subscribe([&saved](const GameEvent& e) {
                saved += std::holds_alternative<GameSaved>(e) ? 1 : 0;
            });
            const auto before = slotsOnDisk(t);
            // The expected new slot is put together from its parts and not by a trial save: the
            // entry, the bytes of the table in play and the encoded state. The other four slots
            // have to stay as they are.
            auto after = before;
            const auto state = encodeSavedGame(savedGameOf(t.game));
            after[sc.slot] = {entryBytes("Új", sc.slot), bytesOf(runningTablePath(t.game)),
                              std::string(state.begin(), state.end())};
            const auto game = picture(t);
            StepFiles files;
            files.failStep = step;

            const SaveProblem problem = saveInto(t, sc.slot, "Új", files);

            if (files.steps() < step) {
                EXPECT_EQ(problem, SaveProblem::None);
                break;
            }
            // Steps count from 1 and the log from 0, so step 3 is log[2].
            const std::string failed = files.log[step - 1];
            SCOPED_TRACE("step " + std::to_string(step) + ": " + failed);
            // Success after a failed step is allowed only if the new slot is complete. The failure
            // then hit the clearing up, and the GameSaved event must have been told once.
            if (problem == SaveProblem::None) {
                EXPECT_EQ(slotsOnDisk(t), after);
                EXPECT_EQ(saved, 1);
            } else {
                failedOldSteps.insert(failed);
                EXPECT_EQ(slotsOnDisk(t), before);
                EXPECT_EQ(saved, 0);
                ASSERT_EQ(t.prompter.messages.size(), 1u);
                EXPECT_EQ(t.prompter.messages[0].icon, Icon::Critical);
            }
            EXPECT_EQ(picture(t), game);
            // Settling afterwards with working file access may remove scratch files but must not
            // change a slot, whichever way the save ended.
            const auto settled = slotsOnDisk(t);
            EXPECT_TRUE(finishInterruptedSave(diskFiles(), t.work.path().string()));
            EXPECT_EQ(slotsOnDisk(t), settled);
            EXPECT_TRUE(leftovers(t).empty()) << ::testing::PrintToString(leftovers(t));
        }
        // The faults reached every kind of step that can spoil a slot.
        const std::string table = tableCopyName(sc.slot);
        // Guards the test itself. The failing steps must include both steps that bring the journal
        // into place and also the renames over the player state and the index. All of them have to
        // end with the old slot, so a failure in the middle of the renames is put back.
        for (const std::string& step :
             {std::string("write SaveJournal.dat.new"), std::string("rename SaveJournal.dat.new SaveJournal.dat"),
              "rename " + stateFileName(sc.slot) + ".new " + stateFileName(sc.slot),
              std::string("rename SFile.dat.new SFile.dat")})
            EXPECT_TRUE(failedOldSteps.count(step)) << step;
    }
}

// A power cut at any step of a save: at the next start the slot is either
// the old one or the new one, whole, and the scratch files are gone.
TEST(SaveFaults, APowerCutAtAnyStepIsSettledWholeAtTheNextStart) {
    int endedNew = 0, endedOld = 0;
    for (int step = 1;; ++step) {
        TestGame t;
        setUpGame(t);
        ASSERT_EQ(saveInto(t, 2, "Régi"), SaveProblem::None);
        playOn(t, 4);
        ASSERT_EQ(loadSlot(t.game, 2), SaveProblem::None);
        playOn(t, 6);
        const auto before = slotsOnDisk(t);
        auto after = before;
        const auto state = encodeSavedGame(savedGameOf(t.game));
        after[2] = {entryBytes("Új", 2), bytesOf(runningTablePath(t.game)),
                    std::string(state.begin(), state.end())};
        StepFiles files;
        // From this step on the disk takes nothing more. A failing step is different: there the
        // save can still clean up after itself.
        files.cutFrom = step;

        // The result is not looked at, because a program that lost its power has nobody to return
        // it to. Only the files count.
        saveInto(t, 2, "Új", files);
        if (files.steps() < step)
            break;
        SCOPED_TRACE("cut at step " + std::to_string(step) + ": " + files.log[step - 1]);

        // The next start.
        TestGame next;
        // The next start gets only the folder. A new TestGame keeps any state of the old game in
        // memory from helping the recovery. Its own folder is removed first so that the copy holds
        // nothing else.
        fs::remove_all(next.work.path());
        fs::copy(t.work.path(), next.work.path(), fs::copy_options::recursive);
        startProgram(next.game);

        const auto settled = slotsOnDisk(next);
        EXPECT_TRUE(settled == before || settled == after);
        // Each cut counts for one side, as the slot before and after the save differ. Both counts
        // must be above zero at the end, or the cuts would not have reached both sides of the
        // point from which a save is carried through.
        endedOld += settled == before;
        endedNew += settled == after;
        EXPECT_TRUE(leftovers(next).empty()) << ::testing::PrintToString(leftovers(next));
    }
    EXPECT_GT(endedOld, 0);
    EXPECT_GT(endedNew, 0);
}

TEST_F(SavedGames, AJournalNamingFilesNoSaveUsesRenamesNothing) {
    const std::string master = bytesOf(file("SaveTab.dat"));
    writeFile(file("regi.dat"), "scratch");
    // A journal line is a pair of names, from and to, split by a tab. Followed blindly, the first
    // would move the master table into slot 0 and the second would put the word "scratch" in the
    // master table's place.
    writeFile(file("SaveJournal.dat"), "SaveTab.dat\tSaveTab0.dat\nregi.dat\tSaveTab.dat\n");

    // A journal that is not believed counts as settled: it is removed together with regi.dat and
    // does not block later saves.
    EXPECT_TRUE(finishInterruptedSave(diskFiles(), t.work.path().string()));

    EXPECT_EQ(bytesOf(file("SaveTab.dat")), master);
    EXPECT_FALSE(fs::exists(file("SaveTab0.dat")));
    EXPECT_TRUE(leftovers(t).empty()) << ::testing::PrintToString(leftovers(t));
}

TEST_F(SavedGames, ASaveWithoutItsTableWritesNothing) {
    // The player state and the index do not depend on the table, yet neither may be written
    // without it, or the slot would appear used and have no table to load.
    fs::remove(file("SaveTab.dat"));

    EXPECT_EQ(saveInto(t, 0, "Semmi"), SaveProblem::TableUnreadable);

    EXPECT_FALSE(fs::exists(file("SFile.dat")));
    EXPECT_FALSE(fs::exists(file("SavePlay0.dat")));
    ASSERT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_EQ(t.prompter.messages[0].title, "Mentés");
}

// Saving needs a game with at least two players still in it, and neither
// saving nor loading may cut into a roll.
TEST(SaveAndLoadRefusals, WhenThereIsNothingToSaveOrTheTokensAreMoving) {
    // `save` and `load` are the answers expected. They differ where there is no game worth saving,
    // since loading is still useful then, and are both false while something moves.
    struct Case {
        const char* what;
        std::function<void(TestGame&)> make;
        bool save, load;
    };
    const Case cases[] = {
        {"a game under way", [](TestGame& t) { t.seat(3); }, true, true},
        {"right after the start", [](TestGame&) {}, false, true},
        {"names not typed yet",
         [](TestGame& t) {
             resetGame(t.game);
             choosePlayerCount(t.game, 3);
         },
         false, true},
        {"the game is over",
         [](TestGame& t) {
             // One of two players is out, so only one is left, below the two that a save asks for.
             t.seat(2);
             t.state.playerInGame[2] = false;
         },
         false, true},
        {"the dice roll",
         [](TestGame& t) {
             t.seat(2);
             t.timers.setEnabled(TimerId::Dice, true);
         },
         false, false},
        {"a token walks",
         [](TestGame& t) {
             t.seat(2);
             t.timers.setEnabled(TimerId::Step, true);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        c.make(t);
        // Saving is asked before loading, so a refusal to save is the first message and a refusal
        // to load the last. A permitted action gives no message, which makes the number of
        // messages equal the number of refusals.
        EXPECT_EQ(saveAllowed(t.game), c.save);
        EXPECT_EQ(loadAllowed(t.game), c.load);
        const std::size_t refusals = (c.save ? 0u : 1u) + (c.load ? 0u : 1u);
        ASSERT_EQ(t.prompter.messages.size(), refusals);
        if (!c.save) {
            EXPECT_EQ(t.prompter.messages[0].title, "Mentés");
        }
        if (!c.load) {
            EXPECT_EQ(t.prompter.messages.back().title, "Betöltés");
        }
    }
}

// An index that is there but cannot be read is not taken for an empty one:
// a save or a delete on top of it would blank every other slot's entry.
TEST_F(SavedGames, AnIndexThatCannotBeReadIsNeverWrittenOver) {
    ASSERT_EQ(saveInto(t, 1, "Egy"), SaveProblem::None);
    ASSERT_EQ(saveInto(t, 3, "Három"), SaveProblem::None);
    const auto before = slotsOnDisk(t);
    // One byte too many is enough for the file not to be taken for an index, although its front
    // part would decode well.
    const std::string longer = bytesOf(file("SFile.dat")) + "x";
    const struct {
        const char* what;
        std::function<void(StepFiles&)> damage;
    } cases[] = {
        {"no read permission", [](StepFiles& f) { f.unreadable = {"SFile.dat"}; }},
        {"an I/O error", [](StepFiles& f) { f.failing = {"read SFile.dat"}; }},
        {"longer than an index", [&](StepFiles&) { writeFile(file("SFile.dat"), longer); }},
    };
    const std::string whole = bytesOf(file("SFile.dat"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StepFiles files;
        c.damage(files);
        // Read after the damage, because the third case really changes the file while the first
        // two only make the reading fail.
        const std::string index = bytesOf(file("SFile.dat"));
        t.prompter.messages.clear();

        const SaveIndex read = readSaveIndex(t.game, files);
        EXPECT_EQ(read.state, SaveIndex::State::Unreadable);
        // rfind with position 0 looks only at the beginning, so the result 0 means that the text
        // starts with these words.
        EXPECT_EQ(saveIndexProblem(t.game, read).rfind("A mentések listája nem olvasható, ", 0), 0u);
        EXPECT_NE(saveIndexProblem(t.game, read).find(file("SFile.dat")), std::string::npos);
        // Reading an index does not open a message by itself. The caller decides, and below the
        // save and the delete each report the problem once.
        EXPECT_TRUE(t.prompter.messages.empty());

        // Even a save handed an index of five empty slots writes nothing.
        EXPECT_EQ(saveIntoSlot(t.game, 0, "Új", SaveIndexRecord{}, SavedAt, files),
                  SaveProblem::IndexUnreadable);
        // A named variable, as deleteSlot changes the index it is given. It is blank, so writing
        // it out would empty the slots that are in use.
        SaveIndexRecord blank;
        EXPECT_EQ(deleteSlot(t.game, 1, blank, files), SaveProblem::IndexUnreadable);
        EXPECT_EQ(bytesOf(file("SFile.dat")), index);
        EXPECT_TRUE(fs::exists(file("SavePlay1.dat")));
        EXPECT_FALSE(fs::exists(file("SavePlay0.dat")));
        ASSERT_EQ(t.prompter.messages.size(), 2u);
        for (const auto& m : t.prompter.messages) {
            EXPECT_EQ(m.text.rfind("A mentések listája nem olvasható, ", 0), 0u) << m.text;
            EXPECT_EQ(m.icon, Icon::Critical);
        }
        // Puts the index back for the next case and for the comparison after the loop, which
        // checks that three refused saves and deletes changed no slot.
        writeFile(file("SFile.dat"), whole);
    }
    EXPECT_EQ(slotsOnDisk(t), before);
}

// Entries no save can have written are shown as empty slots and named in one
// message; the file itself stays as it is until the players save.
TEST_F(SavedGames, DamagedIndexEntriesShowAsEmptySlotsReportedOnceAndNothingIsWritten) {
    ASSERT_EQ(saveInto(t, 0, "Egy"), SaveProblem::None);
    ASSERT_EQ(saveInto(t, 1, "Kettő"), SaveProblem::None);
    ASSERT_EQ(saveInto(t, 3, "Négy"), SaveProblem::None);
    const std::string whole = bytesOf(file("SFile.dat"));
    const struct {
        const char* what;
        std::string bytes;
        // Slots counted from 0. The file cut in the fourth entry lists 3 and 4: entry 3 has 20
        // bytes left and entry 4 none. An empty file lists no slot, as it is taken for an index
        // without saves.
        std::vector<int> damaged;
    } cases[] = {
        {"whole", whole, {}},
        {"empty file", "", {}},
        {"cut in the fourth entry", whole.substr(0, 3 * SlotEntrySize + 20), {3, 4}},
        {"a control character in a name",
         whole.substr(0, 2) + "\x07" + whole.substr(3), {0}},
        {"a byte cp1250 lacks in a time",
         whole.substr(0, SlotEntrySize + 120) + "\x81" + whole.substr(SlotEntrySize + 121), {1}},
        {"NULs read as blanks", std::string(SaveIndexSize, '\0'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file("SFile.dat"), c.bytes);
        t.prompter.messages.clear();

        const SaveIndex read = readSaveIndex(t.game);
        // Damaged entries do not make the index unreadable. The reading succeeds and names them
        // separately, so the remaining slots can still be used.
        EXPECT_EQ(read.state, SaveIndex::State::Read);
        EXPECT_EQ(read.damagedSlots, c.damaged);
        for (const int k : c.damaged)
            EXPECT_FALSE(read.record.slots[k].used()) << k;
        // Not only the damaged entries are checked: no text of the record may contain a control
        // character, and NULs must have become blanks.
        for (const auto& entry : read.record.slots)
            for (const std::string* text : {&entry.name, &entry.fileName, &entry.savedAt})
                for (const char ch : *text)
                    EXPECT_GE(static_cast<unsigned char>(ch), 0x20u);
        reportDamagedSlots(t.game, read);
        ASSERT_EQ(t.prompter.messages.size(), c.damaged.empty() ? 0u : 1u);
        if (!c.damaged.empty()) {
            std::string numbers;
            // Builds the list as the message shows it, counted from 1 with a full stop after each
            // number: slots 3 and 4 become "4., 5.".
            for (const int k : c.damaged)
                numbers += (numbers.empty() ? "" : ", ") + std::to_string(k + 1) + ".";
            EXPECT_NE(t.prompter.messages[0].text.find("bejegyzése: " + numbers), std::string::npos)
                << t.prompter.messages[0].text;
        }
        EXPECT_EQ(bytesOf(file("SFile.dat")), c.bytes);
    }

    // Saving writes the damaged entries as the empty slots they showed.
    writeFile(file("SFile.dat"), whole.substr(0, 2) + "\x07" + whole.substr(3));
    // Slot 0 has the control character in its name, so the record read here holds it as empty, and
    // the save into slot 2 writes it out that way.
    const SaveIndex read = readSaveIndex(t.game);
    ASSERT_EQ(saveIntoSlot(t.game, 2, "Három", read.record, SavedAt), SaveProblem::None);
    const SaveIndex after = readSaveIndex(t.game);
    EXPECT_TRUE(after.damagedSlots.empty());
    EXPECT_FALSE(after.record.slots[0].used());
    EXPECT_EQ(trimmed(after.record.slots[1].name), "Kettő");
    EXPECT_EQ(trimmed(after.record.slots[2].name), "Három");
}

// Only "no such file" means there is no old file. A save that could not tell
// stops before anything is renamed; taking it for missing let a later failed
// rename lose the old player state.
TEST_F(SavedGames, AFailedExistenceCheckStopsTheSaveWithTheOldFilesInPlace) {
    ASSERT_EQ(saveInto(t, 2, "Régi"), SaveProblem::None);
    playOn(t, 4);
    const auto before = slotsOnDisk(t);
    // One check for each old file that the save is about to replace: the table copy, the player
    // state and the index entry's file.
    for (const char* check : {"status SaveTab2.dat", "status SavePlay2.dat", "status SFile.dat"}) {
        SCOPED_TRACE(check);
        StepFiles files;
        // The last rename is made to fail as well. If the failed check were passed over, the save
        // would reach that rename and would have to put back an old file it does not know of. The
        // log below shows that it never gets there.
        files.failing = {check, "rename SFile.dat.new SFile.dat"};
        t.prompter.messages.clear();

        EXPECT_EQ(saveInto(t, 2, "Új", files), SaveProblem::WriteFailed);

        EXPECT_EQ(slotsOnDisk(t), before);
        EXPECT_FALSE(files.logged("rename SFile.dat.new SFile.dat"));
        EXPECT_TRUE(leftovers(t).empty()) << ::testing::PrintToString(leftovers(t));
        ASSERT_EQ(t.prompter.messages.size(), 1u);
    }
}

// A journal that is there but cannot be read says nothing about whether the
// save counted as written: it is never taken for no journal. The scratch
// files stay, the players are told, every sequence refuses, and a later
// start that can read it settles the slot whole.
TEST(SaveFaults, AJournalThatCannotBeReadKeepsEverythingForALaterStart) {
    // Counts the cuts that leave the slot neither old nor new. Without at least one of them the
    // test would say nothing about why an unreadable journal matters.
    int mixedPoints = 0;
    for (int cut = 1;; ++cut) {
        TestGame t;
        setUpGame(t);
        ASSERT_EQ(saveInto(t, 0, "Régi"), SaveProblem::None);
        playOn(t, 4);
        ASSERT_EQ(loadSlot(t.game, 0), SaveProblem::None);
        playOn(t, 6);
        const auto before = slotsOnDisk(t);
        auto after = before;
        const auto state = encodeSavedGame(savedGameOf(t.game));
        after[0] = {entryBytes("Új", 0), bytesOf(runningTablePath(t.game)),
                    std::string(state.begin(), state.end())};
        StepFiles files;
        files.cutFrom = cut;
        saveInto(t, 0, "Új", files);
        if (files.steps() < cut)
            break;
        // Cuts that leave no journal have nothing to be unreadable, so they are passed over and
        // the loop goes on with the next step.
        if (!fs::exists(t.work.file(GroupJournal)))
            continue;
        SCOPED_TRACE("cut at step " + std::to_string(cut) + ": " + files.log[cut - 1]);
        const auto leftBehind = leftovers(t);
        mixedPoints += slotsOnDisk(t) != before && slotsOnDisk(t) != after;

        TestGame next;
        fs::remove_all(next.work.path());
        fs::copy(t.work.path(), next.work.path(), fs::copy_options::recursive);
        next.seat(2);
        StepFiles unreadable;
        // The journal still exists and only its reading fails, so the recovery cannot tell whether
        // to carry the renames through or to drop them.
        unreadable.unreadable = {GroupJournal};
        EXPECT_FALSE(settleSavesAtStart(next.game, unreadable));
        ASSERT_EQ(next.prompter.messages.size(), 1u);
        EXPECT_NE(next.prompter.messages[0].text.find("A legutóbbi mentés félbemaradt"),
                  std::string::npos);
        // The scratch files are the only copy of the new save at this point, so the start must not
        // remove any. The same check is repeated after the refused load and save.
        EXPECT_EQ(leftovers(next), leftBehind);
        EXPECT_EQ(readSaveIndex(next.game, unreadable).state, SaveIndex::State::Unfinished);
        EXPECT_EQ(loadSlot(next.game, 0, unreadable), SaveProblem::Unfinished);
        EXPECT_EQ(saveIntoSlot(next.game, 1, "Más", SaveIndexRecord{}, SavedAt, unreadable),
                  SaveProblem::Unfinished);
        EXPECT_EQ(leftovers(next), leftBehind);

        // The same folder, now with working file access. The files kept by the refusals above are
        // enough to bring the slot to one whole side.
        EXPECT_TRUE(settleSavesAtStart(next.game));
        const auto settled = slotsOnDisk(next);
        EXPECT_TRUE(settled == after || settled == before);
        EXPECT_TRUE(leftovers(next).empty()) << ::testing::PrintToString(leftovers(next));
    }
    // The journal was there at points where the slot was half new.
    EXPECT_GT(mixedPoints, 0);
}

// The slot before and after saving the game as it stands into `slot` as "Új".
std::pair<std::vector<SlotOnDisk>, std::vector<SlotOnDisk>> beforeAndAfter(TestGame& t, int slot) {
    // To be called before the save under test: the first half is read from the disk as it is now,
    // the second is worked out from the running game, and the other slots are the same in both.
    const auto before = slotsOnDisk(t);
    auto after = before;
    const auto state = encodeSavedGame(savedGameOf(t.game));
    after[slot] = {entryBytes("Új", slot), bytesOf(runningTablePath(t.game)),
                   std::string(state.begin(), state.end())};
    return {before, after};
}

// A game played on after a save into slot 2, ready to be saved there again.
void savedAndPlayedOn(TestGame& t) {
    setUpGame(t);
    // A StepFiles of its own keeps the steps of this preparation out of the numbering that the
    // tests use for the save they disturb.
    StepFiles files;
    ASSERT_EQ(saveInto(t, 2, "Régi", files), SaveProblem::None);
    playOn(t, 4);
    // Loading puts the game on the loaded game's table, and the turn after it makes that table
    // differ from the slot's copy, so the old and the new slot cannot be mistaken for each other.
    ASSERT_EQ(loadSlot(t.game, 2, files), SaveProblem::None);
    playOn(t, 6);
    t.prompter.messages.clear();
}

// The next start of the program on a copy of `t`'s folder.
void startOnCopy(const TestGame& t, TestGame& next) {
    // The folder is copied and not shared, so one killed save can be the starting point of many
    // different starts. The old content goes first, so that no file of the new game is mistaken
    // for something left by the save.
    fs::remove_all(next.work.path());
    fs::copy(t.work.path(), next.work.path(), fs::copy_options::recursive);
    next.seat(2);
}

// Two I/O errors in one save: one at any file step, and one at any later
// step, while the save is put back. The slot is then the old save or the new
// one; a save reported as failed with the old one kept has kept it; and the
// next start leaves nothing behind.
TEST(SaveFaults, TwoFailedStepsInOneSaveStillLeaveOneWholeSave) {
    int pairs = 0;
    for (int first = 1;; ++first) {
        bool firstReached = false;
        // The second failure comes after the first, and putting the save back takes steps of its
        // own. The inner loop therefore runs on until a save ends before reaching `second`.
        for (int second = first + 1;; ++second) {
            TestGame t;
            savedAndPlayedOn(t);
            const auto [before, after] = beforeAndAfter(t, 2);
            StepFiles files;
            files.failStep = first;
            files.failAt = {second};

            const SaveProblem problem = saveInto(t, 2, "Új", files);
            // Taken before the inner loop can break. When `first` lies past the last step of the
            // save, it stays false and the outer loop ends too.
            firstReached = files.steps() >= first;
            if (files.steps() < second)
                break;
            ++pairs;
            SCOPED_TRACE("steps " + files.log[first - 1] + " and " + files.log[second - 1]);
            const auto now = slotsOnDisk(t);
            bool keptOld = false;
            // There are three outcomes. A success must show the new slot at once, and a message
            // that the old state was kept must be true at once. With any other message the slot
            // may be mixed for now, and only the next start has to make it whole.
            if (problem == SaveProblem::None) {
                EXPECT_EQ(now, after);
            } else {
                ASSERT_EQ(t.prompter.messages.size(), 1u);
                keptOld = t.prompter.messages[0].text.find("a mentés előtti állapotában maradt")
                          != std::string::npos;
                if (keptOld) {
                    EXPECT_EQ(now, before);
                }
            }

            TestGame next;
            startOnCopy(t, next);
            StepFiles clean;
            EXPECT_TRUE(settleSavesAtStart(next.game, clean));
            const auto settled = slotsOnDisk(next);
            EXPECT_TRUE(settled == before || settled == after);
            // What the players were already told must still hold after the next start: settling
            // may clear up but may not switch to the other version.
            if (problem == SaveProblem::None || keptOld) {
                EXPECT_EQ(settled, now);
            }
            EXPECT_TRUE(leftovers(next).empty()) << ::testing::PrintToString(leftovers(next));
        }
        if (!firstReached)
            break;
    }
    // Keeps the loops from passing after only a few rounds, which would happen if the steps were
    // no longer counted.
    EXPECT_GT(pairs, 100);
}

// A save killed at any file step, then a second fault in the recovery at the
// next start: an I/O error, or the program killed again, at any of its
// steps. That start settles the slot whole or says it could not; the start
// after it settles it whole, with nothing left behind.
TEST(SaveFaults, ASaveKilledAtAnyStepAndAFaultInItsRecoveryEndWhole) {
    int points = 0;
    for (int cut = 1;; ++cut) {
        TestGame t;
        savedAndPlayedOn(t);
        const auto [before, after] = beforeAndAfter(t, 2);
        StepFiles killed;
        killed.cutFrom = cut;
        saveInto(t, 2, "Új", killed);
        if (killed.steps() < cut)
            break;
        // The recovery is disturbed in two ways: once by a step that fails while the program goes
        // on, once by the program stopping there. Each gets its own run over the steps of the
        // recovery.
        for (const bool killedAgain : {false, true}) {
            for (int step = 1;; ++step) {
                TestGame next;
                startOnCopy(t, next);
                // The conditional expression below names one of the two fields and assigns the
                // step to it; the other keeps its default.
                StepFiles recovery;
                (killedAgain ? recovery.cutFrom : recovery.failStep) = step;
                const bool settledThen = settleSavesAtStart(next.game, recovery);
                if (recovery.steps() < step)
                    break;
                ++points;
                SCOPED_TRACE("killed at " + killed.log[cut - 1] + ", then "
                             + (killedAgain ? "killed at " : "failed at ") + recovery.log[step - 1]);
                // Only a start that lived on can be held to its answer: either the slot is whole
                // or one message was shown. After a second kill the returned value means nothing.
                if (!killedAgain) {
                    if (settledThen) {
                        const auto settled = slotsOnDisk(next);
                        EXPECT_TRUE(settled == before || settled == after);
                    } else {
                        EXPECT_EQ(next.prompter.messages.size(), 1u);
                    }
                }

                // The start after, in the same folder.
                StepFiles clean;
                // Works in the folder as the disturbed recovery left it, and this time without a
                // failure, so the recovery has to be repeatable from any point at which it
                // stopped.
                EXPECT_TRUE(settleSavesAtStart(next.game, clean));
                const auto settled = slotsOnDisk(next);
                EXPECT_TRUE(settled == before || settled == after);
                EXPECT_TRUE(leftovers(next).empty()) << ::testing::PrintToString(leftovers(next));
            }
        }
    }
    EXPECT_GT(points, 100);
}

TEST(DeleteAnswer, NamesASlotOnlyForAWholeNumberOneToFive) {
    // The answer counts from 1 and the slot from 0. Blanks and a plus sign in front, zeros before
    // the digit and text after it are accepted, so "2. játszma" is slot 1. The number has to be
    // read in full: "12" is refused and not taken as 1, and "2.5" and "2,5" are not rounded, while
    // "2.0" is whole. A number too long for an int gives no slot.
    const struct {
        const char* answer;
        std::optional<int> slot;
    } cases[] = {
        {"1", 0},     {"5", 4},     {" 3", 2},        {"2. játszma", 1}, {"4abc", 3},
        {"2.0", 1},   {"+2", 1},    {"0", {}},        {"6", {}},         {"abc", {}},
        {"2.5", {}},  {"2,5", {}},  {"-1", {}},       {"", {}},          {" ", {}},
        {"12", {}},   {"0003", 2},  {"99999999999", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slotFromDeleteAnswer(c.answer), c.slot) << '"' << c.answer << '"';
}

} // namespace
} // namespace vk
