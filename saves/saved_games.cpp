/*
 * Saves, loads and deletes the games kept in the slots and tells the player when that fails. A
 * slot consists of a state file, a table copy and companion files, and one index file lists all
 * slots. Saving replaces these files as a single group; an interrupted group must be settled
 * before the index or a slot is used, so the sequences here begin with that. Loading reads and
 * checks the state and the table before it changes the running game. Slots count from 0 in the
 * code and in file names, and from 1 in messages and in loadedSlot.
 */
#include "saves/saved_games.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "saves/load_check.h"
#include "text/money.h"
#include "text/text.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <ctime>
#include <tuple>
#include <vector>

namespace vk {

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < SlotCount; }

// Closes the messages of a refused load. It holds because loadGameFiles sends them all before
// restore() touches the game.
const std::string KeepsPlaying = "A mostani játék változatlanul folytatódik.";

void tell(Game& game, const std::string& title, const std::string& text, Icon icon) {
    game.prompter.message(title, text, icon, Buttons::Ok);
}

std::string unfinishedText(const Game& game) {
    return "A legutóbbi mentés félbemaradt, és még nem sikerült befejezni, ezért most nem "
           "lehet menteni, betölteni vagy törölni. A félbemaradt mentés fájljai megmaradtak, "
           "a játék minden indításkor újra megpróbálja befejezni.\r\n"
           "Ellenőrizd, hogy a játék mappája olvasható és írható-e:\r\n"
           + game.paths.workDir;
}

// Shows the message and hands back the matching result, so that a sequence can stop with a single
// return.
SaveProblem unfinished(Game& game, const std::string& title) {
    tell(game, title, unfinishedText(game), Icon::Critical);
    return SaveProblem::Unfinished;
}

std::string unreadableIndexText(const Game& game) {
    return std::string("A mentések listája nem olvasható, ezért most nem lehet menteni, "
                       "betölteni vagy törölni. A mentett játszmák fájljai érintetlenek.\r\n"
                       "Ellenőrizd, hogy ez a fájl olvasható és ép-e:\r\n")
           + game.paths.work(SaveIndexFile);
}

// The index file as it is, without settling an interrupted save first.
SaveIndex readIndexFile(Game& game, FileSteps& files) {
    SaveIndex index;
    const FileRead file = files.read(game.paths.work(SaveIndexFile));
    // A missing file gives the same state as one that was read, with empty slots, so the first
    // save can create the index.
    if (file.status == FileStatus::Missing)
        return index;
    // Longer than one record, the file was never an index; written over, it
    // would be lost with whatever it is.
    if (file.status == FileStatus::Unreadable || file.bytes.size() > SaveIndexSize) {
        index.state = SaveIndex::State::Unreadable;
        return index;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    index.record = decodeSaveIndex(bytes, file.bytes.size());
    // A damaged entry is blanked in memory only; otherwise a name cut in half could show as a used
    // slot. The file keeps its bytes until the next save or delete writes the index, and
    // damagedSlots lets reportDamagedSlots name the slots until then.
    index.damagedSlots = damagedSlotEntries(bytes, file.bytes.size());
    for (const int k : index.damagedSlots)
        index.record.slots[k] = {};
    return index;
}

// Asked by every sequence that writes the index, right before it does.
bool indexWritable(Game& game, FileSteps& files, const std::string& title, const std::string& what) {
    // Reads the file again instead of relying on the index the caller holds, since the file may
    // have become unreadable in the meantime and the write replaces all of it. Only the state
    // counts here; the record is dropped.
    if (readIndexFile(game, files).state != SaveIndex::State::Unreadable)
        return true;
    tell(game, title,
         "A mentések listája nem olvasható, ezért " + what + ":\r\n"
             + game.paths.work(SaveIndexFile) + "\r\nA mentett játszmák érintetlenek, "
             "a játék folytatódik.",
         Icon::Critical);
    return false;
}

// Why a slot cannot be played on, as one message, listing at most a few
// faults.
void tellUnplayable(Game& game, const std::string& title, const GameFiles& from, const std::string& file,
                    const std::vector<std::string>& faults) {
    // With 11 faults the message lists 8 and then says that there are 3 more.
    constexpr std::size_t MaxListed = 8;
    std::string text = from.subject + " nem tölthető be, mert a " + file
                       + " fájlban olyan adatok vannak,\r\namelyekkel nem lehet játszani:\r\n";
    for (std::size_t i = 0; i < faults.size() && i < MaxListed; ++i)
        text += "   " + faults[i] + "\r\n";
    if (faults.size() > MaxListed)
        text += "   ... és még " + std::to_string(faults.size() - MaxListed) + " hiba\r\n";
    tell(game, title, text + KeepsPlaying, Icon::Exclamation);
}

// The checks a load makes beyond decoding: the game must be one the players
// can go on with, on a table the table check at start accepts. Kept apart
// from plausible(), which guards the indexes the restore itself uses.
bool playable(Game& game, const std::string& title, const GameFiles& from, const SavedGameRecord& record,
              const SavedFlagWords& flags, const std::string& table) {
    // The state is judged first because holdingFaults compares owners with the player count, which
    // must be sound by then.
    const std::vector<std::string> stateFaults = savedGameFaults(record, flags);
    if (!stateFaults.empty()) {
        tellUnplayable(game, title, from, from.stateFile, stateFaults);
        return false;
    }
    std::vector<TableFault> copyFaults = tableCopyFaults(table);
    // Runs only on a table copy without faults: holdingFaults leaves records the bytes do not
    // reach at their defaults and reports none of them as missing.
    if (copyFaults.empty())
        copyFaults = holdingFaults(table, record);
    if (!copyFaults.empty()) {
        std::vector<std::string> lines;
        for (const TableFault& f : copyFaults)
            lines.push_back(std::to_string(f.record) + ". mező: " + f.text);
        tellUnplayable(game, title, from, from.tableFile, lines);
        return false;
    }
    return true;
}

// The names a save may leave behind when it is cut short.
const std::vector<std::string>& groupNames() {
    // Built once, at the first call. It must contain each target that saveIntoSlot puts into its
    // group: the index, and for each of the five slots the state, the table copy and two
    // companions, 1 + 5 * 4 = 21 names.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{SaveIndexFile};
        for (int k = 0; k < SlotCount; ++k) {
            out.push_back(stateFileName(k));
            out.push_back(tableCopyName(k));
            for (const std::string& prefix : companionPrefixes())
                out.push_back(companionFileName(prefix, k));
        }
        return out;
    }();
    return names;
}

// The temporary names that go with groupNames(). Table copies have none per slot, because
// saveIntoSlot writes them through one of the two shared table scratch files. A new scratch name
// used there has to be added here too.
const std::vector<std::string>& groupScratchNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{MasterTableScratch, OtherTableScratch,
                                     std::string(SaveIndexFile) + BesideSuffix};
        for (int k = 0; k < SlotCount; ++k) {
            out.push_back(stateFileName(k) + BesideSuffix);
            for (const std::string& prefix : companionPrefixes())
                out.push_back(companionFileName(prefix, k) + BesideSuffix);
        }
        return out;
    }();
    return names;
}

// Either timer alone means that a turn is still moving: the dice or the token's steps.
bool rollRunning(const Game& game) {
    return game.timers.enabled(TimerId::Dice) || game.timers.enabled(TimerId::Step);
}

int playersInGame(const GameState& s) {
    int count = 0;
    for (int n = 1; n <= MaxPlayers; ++n)
        count += s.playerInGame[n] ? 1 : 0;
    return count;
}

// What no game can have written: values the turn cycle would use as an index
// or a place it cannot handle.
bool plausible(const SavedGameRecord& r) {
    if (r.currentPlayer < 1 || r.currentPlayer > MaxPlayers)
        return false;
    // A count of 1 passes here and is refused later by savedGameFaults, which gives the reason in
    // words. A count of 0 or 5 stops here, and the player only reads that the file is damaged.
    if (r.playerCount < 1 || r.playerCount > MaxPlayers)
        return false;
    for (int n = 1; n <= MaxPlayers; ++n) {
        if (r.playerPosition[n] < 0 || r.playerPosition[n] >= SquareCount)
            return false;
        // restore() takes the value out of both conversions without asking whether there is one,
        // so a place that does not fit an int must be stopped here.
        if (!twipsFromFixed(r.tokenTop[n]) || !twipsFromFixed(r.tokenLeft[n]))
            return false;
        // Play never takes a purse past the limit, so a save beyond it is
        // damaged, and the next START pass would overflow it.
        if (!fitsPurse(r.playerCash[n]))
            return false;
    }
    return true;
}

// Puts a record into the state and onto the board. The record must have passed plausible() and
// savedGameFaults, as nothing is checked here and nothing can be refused any more. Owner marks are
// not part of it: they come from the table, through markOwners.
void restore(Game& game, const SavedGameRecord& r) {
    GameState& s = game.state;
    BoardModel& board = game.board;

    board.setPlayerMenuEnabled(false);
    board.setMortgageEnabled(true);
    board.setTradeEnabled(true);

    s.doublesRolled = r.doublesRolled;
    s.doublesCount = r.doublesCount;
    s.currentPlayer = r.currentPlayer;
    s.playerCount = r.playerCount;
    for (int n = 1; n <= MaxPlayers; ++n) {
        // The field's padding is no part of the name as it was typed.
        s.playerName[n] = trimmedRight(r.playerName[n]);
        s.playerCash[n] = r.playerCash[n];
        s.jailTurnsLeft[n] = r.jailTurnsLeft[n];
        s.timesJailed[n] = r.timesJailed[n];
        s.playerInGame[n] = r.playerInGame[n];
        s.playerInJail[n] = r.playerInJail[n];
        s.playerPosition[n] = r.playerPosition[n];
        s.jailFreeCards[n] = r.jailFreeCards[n];
        board.setTokenShown(n, r.playerInGame[n] != 0);
        board.setTokenPlace(n, {*twipsFromFixed(r.tokenLeft[n]), *twipsFromFixed(r.tokenTop[n])});
    }

    // The slot keeps the current player's captions as they were shown: a game
    // saved before its first roll has no number and no cash on show, and a
    // file may hold captions of its own. They stay until the first roll.
    board.holdTurnCaptions({trimmedRight(r.currentPlayerCaption), trimmedRight(r.playerNameCaption),
                            trimmedRight(r.moneyCaption)});
    // Reads the count from the state, so it has to come after the state was filled above.
    board.setDoublesCaption(s.doublesCount);
    board.setSquareCaption(trimmedRight(r.squareNameCaption));

    // The wealth lines follow playerCount (2-4, as the load check demands).
    for (int n = s.playerCount + 1; n <= MaxPlayers; ++n)
        board.setTokenShown(n, false);
    board.setRollEnabled(true);
}

// Every mark from the table the game now plays on; a square the table does
// not reach has no owner, so no mark of the game before stays behind.
void markOwners(Game& game) {
    // Cleared first, because the loop only sets marks and passes over squares without an owner.
    game.board.clearOwnerMarks();
    const PropertyTable table = openRunningTable(game);
    const int count = table.recordCount();
    // Bounded by the table as well as by the board: a short table ends the loop early, and a
    // longer one cannot give a mark to a square the board does not have.
    for (int n = 1; n <= count && n < SquareCount; ++n) {
        const int owner = table.read(n).owner;
        if (owner >= 1 && owner <= MaxPlayers)
            game.board.setOwnerMark(n, std::to_string(owner));
    }
}

} // namespace

// Takes the slot counted from 0: the first slot is "SavePlay0.dat", although the player knows it
// as game 1.
std::string stateFileName(int slot) { return "SavePlay" + std::to_string(slot) + ".dat"; }
std::string tableCopyName(int slot) { return "SaveTab" + std::to_string(slot) + ".dat"; }
// The prefixes a slot companion may use. Both name lists for settling an interrupted save are
// built from these, so a new companion needs its prefix here, or its files would be unknown when a
// save is finished later.
const std::vector<std::string>& companionPrefixes() {
    static const std::vector<std::string> prefixes{"SaveLog", "SaveSeats"};
    return prefixes;
}

std::string companionFileName(std::string_view prefix, int slot) {
    return std::string(prefix) + std::to_string(slot) + ".dat";
}

// Hands over the full set of names, not those of one slot, since nobody knows at this point which
// slot was being saved. After false the callers here neither read nor write the index or a slot.
bool finishInterruptedSave(FileSteps& files, const std::string& workDir) {
    return finishInterruptedGroup(files, workDir, groupNames(), groupScratchNames());
}

bool settleSavesAtStart(Game& game, FileSteps& files) {
    if (finishInterruptedSave(files, game.paths.workDir))
        return true;
    unfinished(game, "Mentés");
    return false;
}

// Tested before the save dialog opens. The record has no field for a roll under way, so a game
// saved in the middle of one could not take it up again.
bool saveAllowed(Game& game) {
    if (playersInGame(game.state) < 2) {
        tell(game, "Mentés", "Nincs folyamatban lévő játék, így nincs mit menteni.", Icon::Exclamation);
        return false;
    }
    if (rollRunning(game)) {
        tell(game, "Mentés",
             "Dobás és lépés közben nem lehet menteni.\r\n"
             "Várd meg, amíg a bábu megáll, és próbáld újra.",
             Icon::Exclamation);
        return false;
    }
    return true;
}

// Unlike saving, loading needs no game in progress, so the number of players is not asked. A
// running roll still forbids it, as restore() itself stops no timer and the steps could go on in
// the loaded game.
bool loadAllowed(Game& game) {
    if (rollRunning(game)) {
        tell(game, "Betöltés",
             "Dobás és lépés közben nem lehet játékot betölteni.\r\n"
             "Várd meg, amíg a bábu megáll, és próbáld újra.",
             Icon::Exclamation);
        return false;
    }
    return true;
}

// Slot 0 gives "Az 1. játszma" and slot 1 "A 2. játszma". The article is a capital because the
// messages begin with it.
std::string slotTitle(int slot) {
    const int number = slot + 1;
    return std::string(number == 1 || number == 5 ? "Az " : "A ") + std::to_string(number)
           + ". játszma";
}

// Settles first, since an interrupted save can leave an index that does not match the slot files.
// If that fails, the file is not read at all: the slots come back blank, and only the state tells
// this from an index that is empty.
SaveIndex readSaveIndex(Game& game, FileSteps& files) {
    if (!finishInterruptedSave(files, game.paths.workDir)) {
        SaveIndex index;
        index.state = SaveIndex::State::Unfinished;
        return index;
    }
    return readIndexFile(game, files);
}

// An index that was read gives an empty text. So would a new state without a case of its own,
// which falls through to the end.
std::string saveIndexProblem(const Game& game, const SaveIndex& index) {
    switch (index.state) {
    case SaveIndex::State::Read:
        break;
    case SaveIndex::State::Unreadable:
        return unreadableIndexText(game);
    case SaveIndex::State::Unfinished:
        return unfinishedText(game);
    }
    return {};
}

void reportDamagedSlots(Game& game, const SaveIndex& index) {
    if (index.damagedSlots.empty())
        return;
    // Damaged slots 1 and 3 are listed as "2., 4.", the numbers the player knows.
    std::string numbers;
    for (const int k : index.damagedSlots)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(k + 1) + ".";
    tell(game, "Mentések",
         std::string("A mentések listájában (") + SaveIndexFile
             + ") sérült ezeknek a játszmáknak a bejegyzése: " + numbers
             + "\r\nEzek a játszmák üresnek látszanak. A lista nem változik, amíg nem mentesz "
               "vagy nem törölsz; akkor a helyükön üres játszma marad.",
         Icon::Exclamation);
}

// The counterpart of restore(): a field added to one needs its line in the other. Token places and
// captions are taken from the board, as the state is not asked for them; places are scaled up to
// the fixed-point form of the file.
SavedGameRecord savedGameOf(const Game& game) {
    const GameState& s = game.state;
    const BoardModel& board = game.board;
    SavedGameRecord r;
    r.currentPlayer = s.currentPlayer;
    r.doublesRolled = s.doublesRolled;
    r.doublesCount = s.doublesCount;
    r.playerCount = s.playerCount;
    for (int n = 1; n <= MaxPlayers; ++n) {
        r.playerName[n] = s.playerName[n];
        r.playerCash[n] = s.playerCash[n];
        r.playerPosition[n] = s.playerPosition[n];
        r.playerInGame[n] = s.playerInGame[n];
        r.playerInJail[n] = s.playerInJail[n];
        r.jailTurnsLeft[n] = s.jailTurnsLeft[n];
        r.jailFreeCards[n] = s.jailFreeCards[n];
        r.timesJailed[n] = s.timesJailed[n];
        r.tokenTop[n] = fixedFromTwips(board.tokenPlace(n).top);
        r.tokenLeft[n] = fixedFromTwips(board.tokenPlace(n).left);
    }
    r.squareNameCaption = board.squareCaption();
    r.moneyCaption = board.cashCaption();
    r.playerNameCaption = board.nameCaption();
    r.currentPlayerCaption = board.turnCaption(0);
    return r;
}

// Goes from checks to contents to one joint write. Everything that can be refused is refused
// before a file changes, and all contents, the companions' included, are complete in memory before
// replaceTogether starts.
SaveProblem saveIntoSlot(Game& game, int slot, std::string_view name, const SaveIndexRecord& index,
                         std::string_view savedAt, FileSteps& files) {
    const std::string title = "Mentés";
    if (!validSlot(slot))
        return SaveProblem::WriteFailed;
    if (!finishInterruptedSave(files, game.paths.workDir))
        return unfinished(game, title);
    // Comes after the settling, because finishing an interrupted save may itself replace the
    // index.
    if (!indexWritable(game, files, title, "a játék nem menthető"))
        return SaveProblem::IndexUnreadable;

    const std::string tablePath = runningTablePath(game);
    const FileRead tableFile = files.read(tablePath);
    const std::string& table = tableFile.bytes;
    // A table without even one full record is refused here because loadGameFiles would refuse its
    // copy in the same way.
    if (!tableFile.present() || table.size() < RecordSize) {
        tell(game, title,
             "A játék táblája nem olvasható, ezért a játék nem menthető:\r\n" + tablePath
                 + "\r\nA játék folytatódik.",
             Icon::Critical);
        return SaveProblem::TableUnreadable;
    }
    // An empty table path stands for the master table, so it takes the same scratch name as the
    // master's own file name. A path of blanks counts as empty after trimming.
    const std::string running = trimmed(game.state.tablePath);
    const char* tableScratch =
        running.empty() || running == rules::MasterTableFile ? MasterTableScratch : OtherTableScratch;

    // The whole index is written, so the other four entries come from the caller's copy, and
    // whatever that copy lacks is lost from the file. The caller's own index stays as it was.
    SaveIndexRecord written = index;
    written.slots[slot] = {std::string(name), stateFileName(slot), std::string(savedAt)};
    const SavedGameBytes state = encodeSavedGame(savedGameOf(game));
    const SaveIndexBytes indexBytes = encodeSaveIndex(written);
    // The index goes into the same group as the files it refers to. Written separately, a failure
    // in between could leave an entry with a new name and time over the old game.
    std::vector<NewFile> group{
        {tableCopyName(slot), tableScratch, table},
        {stateFileName(slot), stateFileName(slot) + BesideSuffix,
         std::string(reinterpret_cast<const char*>(state.data()), state.size())},
        {SaveIndexFile, std::string(SaveIndexFile) + BesideSuffix,
         std::string(reinterpret_cast<const char*>(indexBytes.data()), indexBytes.size())},
    };
    for (const SlotCompanion* companion : game.slotCompanions) {
        const std::string file = companionFileName(companion->filePrefix(), slot);
        // Catches a companion whose prefix is not in companionPrefixes(): finishInterruptedSave
        // would not know its file.
        assert(std::find(groupNames().begin(), groupNames().end(), file) != groupNames().end());
        group.push_back({file, file + BesideSuffix, companion->slotBytes()});
    }
    if (!replaceTogether(files, game.paths.workDir, group)) {
        // With the journal still in place the save counts as made, and the
        // next settling finishes it: the old save is not what the slot keeps.
        const bool pending =
            files.status(game.paths.work(GroupJournal)) != FileStatus::Missing;
        tell(game, title,
             slotTitle(slot) + (pending ? " mentése nem fejeződött be" : " nem menthető")
                 + ", mert a fájljai nem írhatók ebben a mappában:\r\n" + game.paths.workDir
                 + (pending ? "\r\nA játék befejezi a mentést, amint a mappa újra írható, "
                              "legkésőbb a következő indításkor; a játék folytatódik."
                            : "\r\nA játszma a mentés előtti állapotában maradt, "
                              "a játék folytatódik."),
             Icon::Critical);
        // A pending save returns WriteFailed as well and emits no GameSaved, even though the next
        // settling will complete it.
        return SaveProblem::WriteFailed;
    }
    game.events.emit(GameSaved{slot, std::string(name)});
    return SaveProblem::None;
}

// Blanks the entry in the index file first and removes the state file after that. The caller's
// index is an in-out value: it changes only once the file has been replaced, so after a failure it
// still shows the slot as used.
SaveProblem deleteSlot(Game& game, int slot, SaveIndexRecord& index, FileSteps& files) {
    const std::string title = "Játszma Törlése";
    if (!validSlot(slot))
        return SaveProblem::WriteFailed;
    if (!finishInterruptedSave(files, game.paths.workDir))
        return unfinished(game, title);

    if (!indexWritable(game, files, title, slotTitle(slot) + " nem törölhető"))
        return SaveProblem::IndexUnreadable;

    // As in a save, all five entries are written from the caller's index, so it has to match the
    // file or the other slots suffer.
    SaveIndexRecord written = index;
    written.slots[slot] = {};
    const SaveIndexBytes bytes = encodeSaveIndex(written);
    // The entry goes first: a slot whose entry is blank is empty whatever
    // files are left, so a failure after this point loses nothing.
    if (!replaceFile(files, game.paths.work(SaveIndexFile),
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        tell(game, title,
             slotTitle(slot) + " nem törölhető, mert a mentések listája (" + SaveIndexFile
                 + ") nem írható ebben a mappában:\r\n" + game.paths.workDir,
             Icon::Critical);
        return SaveProblem::WriteFailed;
    }
    index = written;
    game.events.emit(SaveDeleted{slot});
    // The result is not looked at: the slot already counts as empty, and a later save into it
    // replaces a state file left behind.
    files.remove(game.paths.work(stateFileName(slot)));
    return SaveProblem::None;
}

SaveProblem deleteSavedGame(Game& game, int slot, FileSteps& files) {
    SaveIndexRecord index = readSaveIndex(game, files).record;
    return deleteSlot(game, slot, index, files);
}

// Reads a typed game number and gives the slot counted from 0. " +3" and "3,0" both give slot 2;
// "2.5", "-1", "6" and an empty answer give nothing. Text after the number is ignored, so "3x" is
// slot 2 too.
std::optional<int> slotFromDeleteAnswer(std::string_view answer) {
    std::size_t pos = 0;
    while (pos < answer.size() && (answer[pos] == ' ' || answer[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < answer.size() && (answer[pos] == '+' || answer[pos] == '-'))
        negative = answer[pos++] == '-';
    long number = 0;
    while (pos < answer.size() && std::isdigit(static_cast<unsigned char>(answer[pos]))) {
        // Digits past this limit are skipped without being added, so a long row of them cannot
        // overflow. The number stops growing at four digits, which is out of range anyway.
        if (number < 1000)
            number = number * 10 + (answer[pos] - '0');
        ++pos;
    }
    // A part after the decimal point (either way of writing it) makes no
    // slot of a number, unless it is all zeros.
    if (pos < answer.size() && (answer[pos] == '.' || answer[pos] == ',')) {
        for (++pos; pos < answer.size() && std::isdigit(static_cast<unsigned char>(answer[pos])); ++pos)
            if (answer[pos] != '0')
                return std::nullopt;
    }
    if (negative || number < 1 || number > SlotCount)
        return std::nullopt;
    return static_cast<int>(number - 1);
}

// Works in two halves. Up to the writing of the running table each failure returns with the game
// untouched; after that write no step can refuse, so the game is never left half loaded. The names
// come in through GameFiles, so the sequence does not depend on a slot number.
SaveProblem loadGameFiles(Game& game, const std::string& title, const GameFiles& from, FileSteps& files) {
    const auto missing = [&](const std::string& file) {
        tell(game, title,
             from.subject + " nem tölthető be, mert hiányzik vagy nem olvasható a " + file
                 + " fájl.\r\n" + KeepsPlaying,
             Icon::Exclamation);
        return SaveProblem::FileMissing;
    };
    const auto damaged = [&](const std::string& file) {
        tell(game, title,
             from.subject + " nem tölthető be, mert a " + file + " fájl sérült.\r\n" + KeepsPlaying,
             Icon::Exclamation);
        return SaveProblem::FileDamaged;
    };

    const std::string& stateFile = from.stateFile;
    const FileRead stateRead = files.read(game.paths.work(stateFile));
    if (!stateRead.present())
        return missing(stateFile);
    const std::string& stateBytes = stateRead.bytes;
    const auto record = decodeSavedGame(reinterpret_cast<const std::uint8_t*>(stateBytes.data()),
                                        stateBytes.size());
    const auto flags = savedFlagWords(reinterpret_cast<const std::uint8_t*>(stateBytes.data()),
                                      stateBytes.size());
    // The order matters: plausible() may only look at the record once it is known to exist.
    if (!record || !flags || !plausible(*record))
        return damaged(stateFile);
    const std::string& tableFile = from.tableFile;
    const FileRead tableRead = files.read(game.paths.work(tableFile));
    if (!tableRead.present())
        return missing(tableFile);
    const std::string& table = tableRead.bytes;
    if (table.size() < RecordSize)
        return damaged(tableFile);
    if (!playable(game, title, from, *record, *flags, table))
        return SaveProblem::FileDamaged;

    // The table goes into a file of its own and play continues on that, so the slot's copy stays
    // as it was saved. It is written before restore() because it is the last step that can fail.
    if (!replaceFile(files, game.paths.work(LoadedGameTable), table)) {
        tell(game, title,
             from.subject + " nem tölthető be, mert a játék táblája (" + LoadedGameTable
                 + ") nem írható ebben a mappában:\r\n" + game.paths.workDir + "\r\n" + KeepsPlaying,
             Icon::Critical);
        return SaveProblem::WriteFailed;
    }
    restore(game, *record);
    // Set before markOwners, which opens the running table and would otherwise take its marks from
    // the table of the game before.
    game.state.tablePath = LoadedGameTable;
    markOwners(game);
    for (SlotCompanion* companion : game.slotCompanions) {
        // A slot saved before the companion kept a file loads with none; so
        // does one whose file cannot be read, which never stops the load.
        constexpr std::size_t LargestCompanion = 32u << 20; // its reader refuses less
        const FileRead read =
            files.readUpTo(game.paths.work(from.companionFile(companion->filePrefix())), LargestCompanion);
        // Each companion is told about the load, even without bytes to give it, so that it can let
        // go of what belonged to the game before.
        companion->slotLoaded(read.present() ? std::optional(read.bytes) : std::nullopt);
    }
    return SaveProblem::None;
}

SaveProblem loadSlot(Game& game, int slot, FileSteps& files) {
    const std::string title = "Betöltés";
    if (!validSlot(slot))
        return SaveProblem::FileMissing;
    // Without settling first, the state file and the table copy could come from two different
    // saves.
    if (!finishInterruptedSave(files, game.paths.workDir))
        return unfinished(game, title);
    const GameFiles from{slotTitle(slot), stateFileName(slot), tableCopyName(slot),
                         [slot](std::string_view prefix) { return companionFileName(prefix, slot); }};
    const SaveProblem problem = loadGameFiles(game, title, from, files);
    if (problem != SaveProblem::None)
        return problem;
    // Kept counting from 1, so that 0 can mean no slot: slot 2 is stored as 3. It is set only
    // after a complete load, so a refused one leaves the former number.
    game.state.loadedSlot = static_cast<std::int16_t>(slot + 1);
    game.events.emit(GameLoaded{slot});
    return SaveProblem::None;
}

static_assert(std::tuple_size_v<decltype(SaveSlotsView::slots)> == SlotCount);

SaveSlotsView saveSlotsView(const Game& game, const SaveIndex& index) {
    SaveSlotsView view;
    // The rows are filled below in this case too; the problem text is what tells the dialog that
    // their blank entries are not simply empty slots.
    if (!index.usable())
        view.problem = saveIndexProblem(game, index);
    for (int k = 0; k < SlotCount; ++k) {
        const SlotEntry& entry = index.record.slots[static_cast<std::size_t>(k)];
        view.slots[static_cast<std::size_t>(k)] = {trimmed(entry.name), entry.savedAt, entry.used()};
    }
    // A loadedSlot of 0 becomes -1 here, fails the test and leaves view.loaded unset.
    if (validSlot(game.state.loadedSlot - 1))
        view.loaded = game.state.loadedSlot - 1;
    return view;
}

// The format gives 10 + 3 + 8 = 21 characters, which fit the buffer and the 50 bytes of the index
// field. localtime_r fills a local structure, not one shared by the whole process.
std::string saveTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y.%m.%d - %H:%M:%S", &local);
    return text;
}

SaveProblem saveChosenGame(Game& game, const std::optional<SaveChoice>& choice, FileSteps& files) {
    if (!choice)
        return SaveProblem::None;
    // The index as it is now: a delete in the dialog has changed it since it opened.
    const SaveIndex index = readSaveIndex(game, files);
    return saveIntoSlot(game, choice->slot, choice->name, index.record, saveTimeNow(), files);
}

// Cancelling and choosing no slot are separate answers. A cancelled dialog also forgets which slot
// was loaded, so the next dialog marks none.
SaveProblem loadChosenGame(Game& game, const LoadChoice& choice, FileSteps& files) {
    if (choice.cancelled)
        game.state.loadedSlot = 0;
    if (!choice.slot)
        return SaveProblem::None;
    return loadSlot(game, *choice.slot, files);
}

// Reads the index afresh for each dialog. Damaged entries are reported before it opens, but only
// for a usable index; otherwise the view carries the problem text instead.
SaveSlotsView dialogSlots(Game& game, FileSteps& files) {
    const SaveIndex index = readSaveIndex(game, files);
    if (index.usable())
        reportDamagedSlots(game, index);
    return saveSlotsView(game, index);
}

// Asks whether a save is allowed before the index is read, so a refusal brings one message and no
// dialog. The result of the save is dropped because the steps that fail have told the player
// themselves.
void saveFromDialog(Game& game, FileSteps& files) {
    if (!saveAllowed(game))
        return;
    const std::optional<SaveChoice> choice = game.windows.saveGame(dialogSlots(game, files));
    saveChosenGame(game, choice, files);
}

void loadFromDialog(Game& game, FileSteps& files) {
    if (!loadAllowed(game))
        return;
    const LoadChoice choice = game.windows.loadGame(dialogSlots(game, files));
    loadChosenGame(game, choice, files);
}

} // namespace vk
