#pragma once

// The seams between the game and the outside world. Every window and the turn
// cycle receive one Game and reach the screen, the speaker, the clock and the
// files only through it, so tests can put fakes in their place.

#include "files/file_system.h"
#include "game/events.h"
#include "game/window_views.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct GameState;
class BoardModel;
struct CardOpening; // property/landing.h

// The modal windows of the game. Each call returns when the window has closed.
// The typed calls get what the window shows, worked out by the rules, and
// return what the player chose; the caller in the core applies it. The others
// still read their inputs from the game state.
class Windows {
public:
    virtual ~Windows() = default;
    // The landing cards, opened on what the rules worked out: the rent is
    // settled by then. The street card also opens for information.
    virtual void streetCard(const CardOpening& card) = 0;
    virtual void railwayCard(const CardOpening& card) = 0;
    virtual void utilityCard(const CardOpening& card) = 0;
    virtual void showCard(const CardFace& card) = 0;     // a card already drawn
    virtual JailAnswer jail(const JailOffer& offer) = 0; // the answer, not yet applied
    virtual void mortgage() = 0;
    virtual void trade() = 0;
    // A computer's offer to a person ("Elfogadod?"): true when accepted.
    virtual bool tradeOffer(const TradeOfferView& offer) = 0;
    virtual void bankruptcyNotice() = 0;
    virtual void gameEnd() = 0;
    virtual Dice manualDice() = 0;       // the two dice typed, each 1-6
    virtual void help() = 0;             // help viewer
    // Deletes slots through the core while open; saves nothing.
    virtual std::optional<SaveChoice> saveGame(const SaveSlotsView& view) = 0;
    virtual LoadChoice loadGame(const SaveSlotsView& view) = 0;
    virtual void playerInfo(const PlayerInfoRows& rows) = 0;
    // Edits the master table through the core's commands
    // while it is open.
    virtual void databaseEditor(const TableEditorView& view) = 0;
};

enum class Icon { None, Question, Exclamation, Critical };
// YesNoDefaultNo: for a question whose Yes cannot be undone, so that a stray
// Enter answers No (Esc answers No in both).
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
// None: the box closed without an answer, as it does when the program is
// closing; no caller may take it for Yes, nor ask again in a loop.
enum class Answer { Ok, Yes, No, None };

// Message and input boxes. Texts are UTF-8; lines are joined with CR LF.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message(const std::string& title, const std::string& text, Icon icon,
                           Buttons buttons) = 0;
    // The typed text, or an empty text when cancelled.
    virtual std::string input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) = 0;
};

enum class Cue { Step, Dice, Card, Train, Jail, Water, Tax };
const char* cueFile(Cue cue);

// Plays unconditionally; callers ask soundOn first.
class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void play(Cue cue) = 0;
};

class Random {
public:
    virtual ~Random() = default;
    virtual double next() = 0; // uniform in [0, 1)
    virtual void reseed() = 0; // from the clock
};

enum class TimerId { Dice, Step, Blink };

class Timers {
public:
    virtual ~Timers() = default;
    virtual void setEnabled(TimerId id, bool on) = 0;
    virtual bool enabled(TimerId id) const = 0;
    virtual void setInterval(TimerId id, int ms) = 0;
    virtual int interval(TimerId id) const = 0;
};

// Pictures, sounds, decks and help pages come from the program's folder;
// the property table and the saves live in the working folder.
struct Paths {
    std::string programDir;
    std::string workDir;
    std::string program(const std::string& file) const;
    std::string work(const std::string& file) const;
};

// Whatever keeps a file of its own with each saved slot (the game log, the
// computer seats): its bytes are saved in the same group as the slot's files,
// so they land with them or not at all, and a load gives them back. A slot
// saved without one loads with nothing.
class SlotCompanion {
public:
    virtual ~SlotCompanion() = default;
    // The start of its file's name, one of `companionPrefixes()`
    // (saves/saved_games.h): the slot's number and ".dat" follow.
    virtual std::string_view filePrefix() const = 0;
    virtual std::string slotBytes() const = 0;
    // Nothing when the slot has no such file or it cannot be read.
    virtual void slotLoaded(const std::optional<std::string>& bytes) = 0;
};

struct Game {
    GameState& state;
    BoardModel& board;
    Windows& windows;
    Prompter& prompter;
    Sounds& sounds;
    Random& random;
    Timers& timers;
    Paths paths;
    // What happened, for whoever listens (game/events.h).
    GameEvents events{};
    // Every file of the game is read and written through these steps.
    FileSteps* files = &diskFiles();
    // Saved and loaded with every slot; none, and a slot is its own files only.
    std::vector<SlotCompanion*> slotCompanions{};
};

} // namespace vk
