#pragma once

// Saving a game into one of five slots, deleting a slot and loading a game
// back. A slot is three files in the working folder: its entry in the index
// "SFile.dat", its player-state file "SavePlayK.dat" and its copy of the
// property table "SaveTabK.dat" (K = slot 0-4).
//
// A slot holds one moment of a game. The running game never plays on a slot's
// table copy: a game set up from the menus plays on "SaveTab.dat", a loaded
// game on a working copy, "PlayTab.dat", so loading a slot always gives back
// the game exactly as it was saved, however long it was played on after, and
// loading never touches the names and prices kept in "SaveTab.dat". A save
// copies the table in play into the slot together with the player state and
// the index entry (replaceTogether), so a slot is never found half saved.
//
// Every sequence tells the players itself when it cannot do its work; the
// running game is then as it was.

#include "game/window_views.h"
#include "saves/file_steps.h"
#include "saves/save_records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct Game;

inline constexpr const char* SaveIndexFile = "SFile.dat";
// The scratch copy of the table in play while it is saved: "temp.dat" for
// the table of a game set up from the menus, "regi.dat" for any other.
inline constexpr const char* MasterTableScratch = "temp.dat";
inline constexpr const char* OtherTableScratch = "regi.dat";
// The table a loaded game plays on.
inline constexpr const char* LoadedGameTable = "PlayTab.dat";

std::string stateFileName(int slot); // "SavePlay0.dat" ... "SavePlay4.dat"
std::string tableCopyName(int slot); // "SaveTab0.dat" ... "SaveTab4.dat"
// The files that companions keep with a slot (game/game.h): the game log
// ("SaveLog"), the computer seats ("SaveSeats"). Only these names are ever
// written or settled, so a journal cannot name any other file.
const std::vector<std::string>& companionPrefixes();
std::string companionFileName(std::string_view prefix, int slot); // "SaveLog0.dat" ...

enum class SaveProblem {
    None,
    NoGame,          // nothing set up yet, or the game is over
    RollRunning,     // the dice roll or a token walks
    Unfinished,      // an interrupted save could not be completed
    TableUnreadable, // the table in play is missing or holds no record
    WriteFailed,
    FileMissing,     // a file of the slot to load
    FileDamaged,
    IndexUnreadable, // "SFile.dat" is there but cannot be read
};

// Completes or clears away a save that a crash interrupted; at every start
// of the program and before each sequence below. False (nothing shown) when
// an interrupted save is still there.
bool finishInterruptedSave(FileSteps& files, const std::string& workDir);
// The same at the start of the program, telling the players when a save
// could not be settled (its files are kept for a later start).
bool settleSavesAtStart(Game& game, FileSteps& files = diskFiles());

// Asked by the board before it opens the save or the load dialog; says why
// not in a message box.
bool saveAllowed(Game& game);
bool loadAllowed(Game& game);

// The index as the dialogs show it. Nothing is created or written.
struct SaveIndex {
    enum class State {
        Read,       // five slots; a missing or empty "SFile.dat" is five empty ones
        Unreadable, // "SFile.dat" is there but cannot be read, or is longer than an index
        Unfinished, // an interrupted save could not be settled yet
    };
    State state = State::Read;
    // Five empty slots unless Read; a damaged entry is an empty slot.
    SaveIndexRecord record;
    // Slots (0-4) whose entry no save can have written, shown empty.
    std::vector<int> damagedSlots;
    bool usable() const { return state == State::Read; }
};
SaveIndex readSaveIndex(Game& game, FileSteps& files = diskFiles());

// What the dialogs show in place of the slots when the index is not usable.
std::string saveIndexProblem(const Game& game, const SaveIndex& index);
// Tells the players, in one message, which entries are damaged; nothing when
// none is.
void reportDamagedSlots(Game& game, const SaveIndex& index);

// "Az 1. játszma", "A 2. játszma": the article follows the sound of the number.
std::string slotTitle(int slot);

// The player-state record of the running game: the game state and the
// board's tokens and captions.
SavedGameRecord savedGameOf(const Game& game);

// Saves the game into `slot` under `name` (as typed), at `savedAt`; the other
// slots of the index are written as `index` holds them. An index on the disk
// that cannot be read is never written over: the save is refused. On success
// the game goes on with its own table; GameSaved is told.
SaveProblem saveIntoSlot(Game& game, int slot, std::string_view name, const SaveIndexRecord& index,
                         std::string_view savedAt, FileSteps& files = diskFiles());

// Blanks the slot's entry in `index` and in "SFile.dat", then removes its
// player-state file; the table copy stays on the disk. Refused, as a save is,
// when "SFile.dat" cannot be read. SaveDeleted is told once the entry is blank.
SaveProblem deleteSlot(Game& game, int slot, SaveIndexRecord& index,
                       FileSteps& files = diskFiles());
// The save dialog's "Törlés": the slot deleted from the index as it is now.
SaveProblem deleteSavedGame(Game& game, int slot, FileSteps& files = diskFiles());

// The slot number typed into the delete box: the number at the start of the
// answer (blanks before it skipped), as slot 0-4 when it is a whole 1-5;
// nothing for anything else (0, 6, "abc", 2.5).
std::optional<int> slotFromDeleteAnswer(std::string_view answer);

// Restores the game saved in `slot`, with its tokens, captions, wealth lines
// and owner marks, and lets it play on a working copy of the slot's table.
// Missing or short files, a record no game could have written, or a game
// that cannot be played on (savedGameFaults, tableCopyFaults) leave the
// running game untouched.
SaveProblem loadSlot(Game& game, int slot, FileSteps& files = diskFiles());

// The files of one saved moment of a game, and what the messages call it
// ("Az 1. játszma"): a slot's, or the autosave's.
struct GameFiles {
    std::string subject;
    std::string stateFile;
    std::string tableFile;
    std::function<std::string(std::string_view prefix)> companionFile;
};
// The load itself, shared by a slot and the autosave: the files read and
// checked, the game restored on a working copy of the table ("PlayTab.dat")
// and the companions given their bytes. Says why not under `title`, and
// leaves the running game untouched then. Tells no event.
SaveProblem loadGameFiles(Game& game, const std::string& title, const GameFiles& from,
                          FileSteps& files = diskFiles());

// What the save and load dialogs list for `index`.
SaveSlotsView saveSlotsView(const Game& game, const SaveIndex& index);

// A save's time as the index keeps it, "2000.05.05 - 10:05:20", local time.
std::string saveTimeNow();

// The save dialog's answer carried out: saved into the chosen slot under the
// typed name, now; nothing when the dialog closed without one.
SaveProblem saveChosenGame(Game& game, const std::optional<SaveChoice>& choice,
                           FileSteps& files = diskFiles());
// The load dialog's answer carried out: the chosen slot loaded; "Mégsem"
// forgets the slot of the running game. A load that fails leaves the running
// game and its slot as they were.
SaveProblem loadChosenGame(Game& game, const LoadChoice& choice, FileSteps& files = diskFiles());

// The slots as a dialog opening now shows them; damaged entries are told
// in a message first.
SaveSlotsView dialogSlots(Game& game, FileSteps& files = diskFiles());

// F3 and F4: asked whether a save or load may be made now, the dialog shown
// with the slots (damaged entries reported first), its answer carried out.
void saveFromDialog(Game& game, FileSteps& files = diskFiles());
void loadFromDialog(Game& game, FileSteps& files = diskFiles());

} // namespace vk
