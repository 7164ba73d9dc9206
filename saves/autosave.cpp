/*
 * Keeps the running game in one group of files and brings it back at the next start. Game events
 * reach the listener, which tracks whether a game runs, whether it changed since the last autosave
 * write and whether it changed since a slot save; from these it decides to write at once, to wait
 * for settled(), or to remove the files. At the start offerAutosave asks the players and restores
 * or removes what it finds. Reading, writing and removing each settle an interrupted group first,
 * so a leftover journal is dealt with before the files are touched.
 */
#include "saves/autosave.h"

#include "game/game.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "saves/file_steps.h"

#include <type_traits>
#include <variant>
#include <vector>

namespace vk {

namespace {

const std::string Title = "Folytatás";

// Built once, at the first call. The state file must stay first, because removeAutosave deletes in
// this order.
const std::vector<std::string>& autosaveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out{AutosaveStateFile, AutosaveTableFile};
        for (const std::string& prefix : companionPrefixes())
            out.push_back(autosaveCompanionName(prefix));
        return out;
    }();
    return names;
}

// These must match the scratch names write() puts in its group: a journal line with a name missing
// from either list makes the whole journal count as damaged, and nothing is renamed in.
const std::vector<std::string>& autosaveScratchNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const std::string& name : autosaveNames())
            out.push_back(name + BesideSuffix);
        return out;
    }();
    return names;
}

bool rollRunning(const Game& game) {
    return game.timers.enabled(TimerId::Dice) || game.timers.enabled(TimerId::Step);
}

// What the players do between two rolls, each step a whole one: written at
// once when no roll runs. Bought, built or traded while a card is open, they
// wait for the end of the landing.
template <class E>
constexpr bool isCommand = std::is_same_v<E, SquareBought> || std::is_same_v<E, HouseBuilt>
                           || std::is_same_v<E, HouseSold> || std::is_same_v<E, PropertyMortgaged>
                           || std::is_same_v<E, PropertyRedeemed> || std::is_same_v<E, PropertySold>;

} // namespace

std::string autosaveCompanionName(std::string_view prefix) {
    constexpr std::string_view Save = "Save";
    // substr clamps, so a prefix shorter than four letters is handled too. Prefixes must still
    // differ once "Save" is gone: "SaveLog" and "Log" would both end as "AutoLog.dat".
    if (prefix.substr(0, Save.size()) == Save)
        prefix.remove_prefix(Save.size());
    return "Auto" + std::string(prefix) + ".dat";
}

bool finishInterruptedAutosave(FileSteps& files, const std::string& workDir) {
    return finishInterruptedGroup(files, workDir, autosaveNames(), autosaveScratchNames(), AutosaveJournal);
}

bool autosavePresent(FileSteps& files, const std::string& workDir) {
    finishInterruptedAutosave(files, workDir);
    const Paths paths{{}, workDir};
    // An unreadable state file counts as present, so the players are still asked and the restore
    // reports what is wrong.
    return files.status(paths.work(AutosaveStateFile)) != FileStatus::Missing;
}

bool removeAutosave(FileSteps& files, const std::string& workDir) {
    const Paths paths{{}, workDir};
    // Settled before deleting: a journal left in place would let the next start rename scratch
    // files in and bring the removed game back.
    bool removed = finishInterruptedAutosave(files, workDir);
    // The state file first: without it, whatever a kill leaves behind is no
    // autosave, and nothing half removed is offered at the next start.
    for (const std::string& name : autosaveNames()) {
        const std::string path = paths.work(name);
        // A failed remove counts only if the file is not known to be missing; the loop goes on
        // either way, so one stuck file does not keep the others.
        if (!files.remove(path) && files.status(path) != FileStatus::Missing)
            removed = false;
    }
    return removed;
}

SaveProblem restoreAutosave(Game& game, FileSteps& files) {
    if (!finishInterruptedAutosave(files, game.paths.workDir)) {
        game.prompter.message(Title,
                              "A félbemaradt játék utolsó mentése nem fejeződött be, és most sem "
                              "sikerült befejezni. A fájljai megmaradtak, a játék a következő "
                              "indításkor újra megpróbálja.\r\nEllenőrizd, hogy a játék mappája "
                              "olvasható és írható-e:\r\n"
                                  + game.paths.workDir,
                              Icon::Critical, Buttons::Ok);
        return SaveProblem::Unfinished;
    }
    const GameFiles from{"A félbemaradt játék", AutosaveStateFile, AutosaveTableFile,
                         [](std::string_view prefix) { return autosaveCompanionName(prefix); }};
    // On a refusal neither the loaded slot is touched nor GameLoaded sent.
    const SaveProblem problem = loadGameFiles(game, Title, from, files);
    if (problem != SaveProblem::None)
        return problem;
    game.state.loadedSlot = 0;
    // A subscribed Autosave answers this by marking the game unsaved and writing it anew.
    game.events.emit(GameLoaded{AutosaveSlot});
    return SaveProblem::None;
}

bool offerAutosave(Game& game, FileSteps& files) {
    if (!autosavePresent(files, game.paths.workDir))
        return false;
    const Answer answer = game.prompter.message(Title, "Folytatod a félbemaradt játékot?", Icon::Question,
                                                Buttons::YesNo);
    if (answer == Answer::Yes) {
        const SaveProblem problem = restoreAutosave(game, files);
        if (problem == SaveProblem::None)
            return true;
        // A game the load refuses is no game to go on with, now or later;
        // a folder that cannot be written keeps it for a later start.
        if (problem == SaveProblem::FileMissing || problem == SaveProblem::FileDamaged)
            removeAutosave(files, game.paths.workDir);
        return false;
    }
    // Nobody answered (the program is closing): it stays for the next start.
    if (answer == Answer::No)
        removeAutosave(files, game.paths.workDir);
    return false;
}

Autosave::Autosave(Game& game) : m_game(game) {
    // The callback holds this object's address, so the object must not move, and the game must
    // outlive it for the destructor to unsubscribe.
    m_listener = game.events.subscribe([this](const GameEvent& event) { heard(event); });
}

Autosave::~Autosave() { m_game.events.unsubscribe(m_listener); }

std::string unsavedGameQuitText() {
    return "A játszma a legutóbbi mentés óta változott. Biztosan kilépsz?\r\n\r\n"
           "A változásokat az automatikus mentés megőrzi: a következő indításkor "
           "folytathatod a játékot.";
}

// Differs from m_changed: an autosave write clears m_changed but leaves this true, while a slot
// save clears m_unsaved and leaves m_changed alone.
bool Autosave::changedSinceSave() const { return m_running && m_unsaved; }

// A failed write leaves m_changed set, so the next call tries again.
void Autosave::settled() {
    if (m_running && m_changed)
        write();
}

// The branch is picked by event type at compile time. A new event type falls into the last one and
// counts as a change unless it is listed above.
void Autosave::heard(const GameEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, GameStarted> || std::is_same_v<E, GameLoaded>) {
                m_running = true;
                m_changed = true;
                // The autosave's own game may hold changes no slot has.
                if constexpr (std::is_same_v<E, GameLoaded>)
                    m_unsaved = e.slot == AutosaveSlot;
                else
                    m_unsaved = true;
                write();
            } else if constexpr (std::is_same_v<E, GameEnded> || std::is_same_v<E, GameCleared>) {
                // With m_running off, later events return early and settled() does nothing, so the
                // removed files are not written again until a game starts or loads.
                m_running = false;
                m_changed = false;
                m_unsaved = false;
                removeAutosave(*m_game.files, m_game.paths.workDir);
            } else if constexpr (std::is_same_v<E, GameSaved>) {
                m_unsaved = false;
            } else if constexpr (std::is_same_v<E, SaveDeleted> || std::is_same_v<E, DebtRound>) {
                // Nothing of the game changed.
            } else {
                if (!m_running)
                    return;
                m_changed = true;
                m_unsaved = true;
                if constexpr (isCommand<E>) {
                    // During a roll only the flags are set; settled() then writes the purchase
                    // together with the landing.
                    if (!rollRunning(m_game))
                        write();
                }
            }
        },
        event);
}

void Autosave::write() {
    FileSteps& files = *m_game.files;
    const std::string& folder = m_game.paths.workDir;
    bool written = false;
    // An earlier group must be settled first, since the new one reuses its scratch names and
    // journal. If that fails, nothing is written and it counts as a failed write.
    if (finishInterruptedAutosave(files, folder)) {
        const FileRead table = files.read(runningTablePath(m_game));
        // The table comes from its file on disk, the state from memory. A missing or too short
        // table stops the write before any autosave file is replaced.
        if (table.present() && table.bytes.size() >= RecordSize) {
            const SavedGameBytes state = encodeSavedGame(savedGameOf(m_game));
            // The size is passed along, so zero bytes inside the record do not cut the string
            // short.
            const Written bytes{std::string(reinterpret_cast<const char*>(state.data()), state.size()),
                                table.bytes};
            std::vector<NewFile> group{
                {AutosaveTableFile, std::string(AutosaveTableFile) + BesideSuffix, bytes.table},
                {AutosaveStateFile, std::string(AutosaveStateFile) + BesideSuffix, bytes.state},
            };
            // Each name built here must also come out of companionPrefixes(), or an interrupted
            // group could not be finished from its journal.
            for (const SlotCompanion* companion : m_game.slotCompanions) {
                const std::string name = autosaveCompanionName(companion->filePrefix());
                group.push_back({name, name + BesideSuffix, companion->slotBytes()});
            }
            if (beforeWrite)
                beforeWrite(bytes);
            // False means the old files are back in place or the journal stays for the next
            // settling.
            written = replaceTogether(files, folder, group, AutosaveJournal);
            if (written && afterWrite)
                afterWrite(bytes);
        }
    }
    if (written) {
        // m_unsaved stays as it was, for no slot holds these changes yet.
        m_changed = false;
        m_failureTold = false;
        return;
    }
    // Once until a write succeeds again: play goes on, and a message at
    // every landing would stop it.
    if (!m_failureTold) {
        m_failureTold = true;
        m_game.prompter.message(Title,
                                "Az automatikus mentés nem sikerült, mert a fájljai nem írhatók "
                                "ebben a mappában:\r\n"
                                    + folder
                                    + "\r\nA játék folytatódik, és minden lépés után újra "
                                      "megpróbálja. Ha teheted, mentsd el a játszmát (F3).",
                                Icon::Exclamation, Buttons::Ok);
    }
}

} // namespace vk
