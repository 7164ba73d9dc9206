#pragma once

// The autosave: the running game written, whole and crash-safe, into files
// of its own in the working folder whenever it stands still after a change
// (a landing settled, a jail turn, a purchase, a house, a mortgage, a trade),
// so that a crash or a kill loses at most the step being played. It is never
// one of the five slots: "AutoPlay.dat" holds the player state in a slot's
// record, "AutoTab.dat" the table in play, and each slot companion its bytes
// ("AutoLog.dat" beside "SaveLog0.dat"), written as one group under a journal
// of their own ("AutoJournal.dat"), so a slot's save and the autosave never
// settle each other's files. A game that ends, "Új játék" and a "Nem" at the
// start remove it; one that is there at the start is an unfinished game, and
// the players are asked whether to go on with it.

#include "files/file_system.h"
#include "game/events.h"
#include "saves/saved_games.h"

#include <functional>
#include <string>
#include <string_view>

namespace vk {

struct Game;

inline constexpr const char* AutosaveStateFile = "AutoPlay.dat";
inline constexpr const char* AutosaveTableFile = "AutoTab.dat";
inline constexpr const char* AutosaveJournal = "AutoJournal.dat";

// A companion's autosave file: "SaveLog" gives "AutoLog.dat".
std::string autosaveCompanionName(std::string_view prefix);

// Finishes or clears away an autosave that a crash cut short; before the
// autosave is looked at. False when its journal could not be settled.
bool finishInterruptedAutosave(FileSteps& files, const std::string& workDir);
// Whether an autosave (of an unfinished game) is in the folder, once settled.
bool autosavePresent(FileSteps& files, const std::string& workDir);
// Removes every file of the autosave; false when one stays.
bool removeAutosave(FileSteps& files, const std::string& workDir);

// Puts the autosaved game back as a slot's load does, through the same
// checks; GameLoaded is told with AutosaveSlot. Says why not in a message.
SaveProblem restoreAutosave(Game& game, FileSteps& files = diskFiles());

// At the start: with an autosave in the folder, asks "Folytatod a
// félbemaradt játékot?". Yes restores it; No removes it, as does a restore
// that fails (the message says why). True when the game was restored.
bool offerAutosave(Game& game, FileSteps& files = diskFiles());

// "Kilép" with a game that changed since its last save asks this instead
// of its usual question.
std::string unsavedGameQuitText();

// Listens to the game and keeps the autosave up to date. One per running
// game, built after the slot companions are in place.
class Autosave {
public:
    explicit Autosave(Game& game);
    ~Autosave();
    Autosave(const Autosave&) = delete;
    Autosave& operator=(const Autosave&) = delete;

    // The game stands still (TurnCycle::setOnSettled): written if it changed
    // since the last write.
    void settled();

    // Whether a game is running that changed since it was last saved into a
    // slot or loaded from one: quitting then loses what only the autosave
    // keeps.
    bool changedSinceSave() const;

    // What a write puts on the disk, told before it starts and after it has
    // completed (for a test that kills the program between the two).
    struct Written {
        std::string state;
        std::string table;
    };
    std::function<void(const Written&)> beforeWrite;
    std::function<void(const Written&)> afterWrite;

private:
    void heard(const GameEvent& event);
    void write();

    Game& m_game;
    GameEvents::ListenerId m_listener = 0;
    bool m_running = false;   // a game is on the board and not over
    bool m_changed = false;   // since the last write
    bool m_unsaved = false;   // since the last slot save or load
    bool m_failureTold = false;
};

} // namespace vk
