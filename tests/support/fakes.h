#pragma once

// Stand-ins for the seams of game/game.h. Each fake records what the game
// asked of it, in order, and plays a scripted answer, so a test can drive the
// game without a window and check both the state and the calls made.

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "files/file_system.h"
#include "property/landing.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk::test {

// Records every window opened ("streetCard", "jail", ...), what the typed ones
// (the landing cards among them) were given, and runs the hook of that window, if any, before it "closes".
// A card shown counts as "luckyCard" or "surpriseCard" by its deck. The typed
// windows answer what the test put in their answer fields.
class FakeWindows : public Windows {
public:
    using Hook = std::function<void()>;
    Hook onStreetCard, onRailwayCard, onUtilityCard, onLuckyCard, onSurpriseCard, onJail,
        onMortgage, onTrade, onTradeOffer, onBankruptcyNotice, onGameEnd, onManualDice, onHelp, onSaveGame,
        onLoadGame, onPlayerInfo, onDatabaseEditor;

    std::vector<std::string> calls;
    int count(const std::string& window) const;

    // What each landing card was given, in the order they opened.
    std::vector<CardOpening> cardOpenings;
    void streetCard(const CardOpening& card) override { land(card, "streetCard", onStreetCard); }
    void railwayCard(const CardOpening& card) override { land(card, "railwayCard", onRailwayCard); }
    void utilityCard(const CardOpening& card) override { land(card, "utilityCard", onUtilityCard); }
    std::vector<CardFace> cardsShown;
    std::vector<JailOffer> jailOffers;
    JailAnswer jailAnswer = JailAnswer::Stays;
    Dice typedDice{1, 1};

    void showCard(const CardFace& card) override {
        cardsShown.push_back(card);
        if (card.deck == Deck::Luck)
            open("luckyCard", onLuckyCard);
        else
            open("surpriseCard", onSurpriseCard);
    }
    JailAnswer jail(const JailOffer& offer) override {
        jailOffers.push_back(offer);
        open("jail", onJail);
        return jailAnswer;
    }
    void mortgage() override { open("mortgage", onMortgage); }
    void trade() override { open("trade", onTrade); }
    std::vector<TradeOfferView> tradeOffers;
    bool tradeOfferAnswer = false;
    bool tradeOffer(const TradeOfferView& offer) override {
        tradeOffers.push_back(offer);
        open("tradeOffer", onTradeOffer);
        return tradeOfferAnswer;
    }
    void bankruptcyNotice() override { open("bankruptcyNotice", onBankruptcyNotice); }
    void gameEnd() override { open("gameEnd", onGameEnd); }
    Dice manualDice() override {
        open("manualDice", onManualDice);
        return typedDice;
    }
    void help() override { open("help", onHelp); }
    std::vector<SaveSlotsView> slotViews;
    std::optional<SaveChoice> saveChoice;
    LoadChoice loadChoice;
    std::optional<SaveChoice> saveGame(const SaveSlotsView& view) override {
        slotViews.push_back(view);
        open("saveGame", onSaveGame);
        return saveChoice;
    }
    LoadChoice loadGame(const SaveSlotsView& view) override {
        slotViews.push_back(view);
        open("loadGame", onLoadGame);
        return loadChoice;
    }
    std::vector<PlayerInfoRows> playerInfos;
    void playerInfo(const PlayerInfoRows& rows) override {
        playerInfos.push_back(rows);
        open("playerInfo", onPlayerInfo);
    }
    std::vector<TableEditorView> editorViews;
    void databaseEditor(const TableEditorView& view) override {
        editorViews.push_back(view);
        open("databaseEditor", onDatabaseEditor);
    }

private:
    void open(const char* name, const Hook& hook);
    void land(const CardOpening& card, const char* name, const Hook& hook) {
        cardOpenings.push_back(card);
        open(name, hook);
    }
};

struct ShownMessage {
    std::string title;
    std::string text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// OK boxes answer Ok; Yes/No boxes take the next scripted answer, or
// `yesNoDefault` once the script has run out.
class FakePrompter : public Prompter {
public:
    std::vector<ShownMessage> messages;
    std::deque<Answer> answers;
    Answer yesNoDefault = Answer::No;
    std::function<void(const ShownMessage&)> onMessage;

    struct Input {
        std::string prompt, title, defaultText;
    };
    std::vector<Input> inputs;
    std::deque<std::string> typed;

    Answer message(const std::string& title, const std::string& text, Icon icon,
                   Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;
};

class FakeSounds : public Sounds {
public:
    std::vector<Cue> played;
    void play(Cue cue) override { played.push_back(cue); }
    int count(Cue cue) const;
};

// Hands out queued numbers; running dry is a test failure (and gives 0).
class ScriptedRandom : public Random {
public:
    std::deque<double> values;
    int reseeds = 0;

    // The number that makes int(6 * r) + 1 come out as `face`.
    static double face(int d) { return (d - 0.5) / 6; }
    void queueRoll(int die1, int die2);

    double next() override;
    void reseed() override { ++reseeds; }
};

class FakeTimers : public Timers {
public:
    void setEnabled(TimerId id, bool on) override;
    bool enabled(TimerId id) const override { return m_enabled[index(id)]; }
    void setInterval(TimerId id, int ms) override;
    int interval(TimerId id) const override { return m_interval[index(id)]; }

    // Every interval set on a timer, in order.
    const std::vector<int>& intervals(TimerId id) const { return m_history[index(id)]; }

private:
    static int index(TimerId id) { return static_cast<int>(id); }
    // The board window's design values: Timer1 100 ms off, lepes_timer
    // 500 ms off, Timer_villog 200 ms running.
    bool m_enabled[3] = {false, false, true};
    int m_interval[3] = {100, 500, 200};
    std::vector<int> m_history[3];
};

// A folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// The real files with every step counted and written down by file name
// ("write temp.dat", "rename temp.dat SaveTab2.dat", "remove SaveJournal.dat",
// "read SaveTab.dat", "status SaveTab2.dat", "stamp Lucky.txt"; a file opened for its records:
// "open SaveTab.dat", then "read", "write" and "size" of it). One step can be
// made to fail with an I/O error (`failStep`), or every step from one on
// (`cutFrom`), as a power cut would. A failing write leaves half its bytes
// behind, as a full disk does; a failing read or status finds the file
// unreadable, a failing open finds no file to open. The files named in
// `unreadable` read as unreadable every time, as a file that has lost its
// read permission. `failing` names steps that fail every time.
class StepFiles : public FileSteps {
public:
    int failStep = 0; // 1-based; 0: none
    std::vector<int> failAt; // further steps that fail, by number
    int cutFrom = 0;  // 1-based; 0: none
    // Steps that fail every time they are taken, by their log text.
    std::vector<std::string> failing;
    std::vector<std::string> unreadable; // file names
    std::vector<std::string> log;
    int steps() const { return m_steps; }
    bool logged(const std::string& step) const;

    FileRead readUpTo(const std::string& path, std::size_t limit) override;
    bool write(const std::string& path, std::string_view bytes) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    FileStatus status(const std::string& path) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    std::unique_ptr<RecordFile> open(const std::string& path, OpenMode mode) override;

    // Counts the step and writes it down; true when it is to fail.
    bool fails(const std::string& step);

private:
    bool isUnreadable(const std::string& path) const;
    int m_steps = 0;
};

// A whole Game on fakes, as the board window has it right after its load:
// nobody set up yet. The working folder is a fresh temporary folder; the
// program folder is the built game folder.
struct TestGame {
    TempDir work;
    GameState state;
    BoardModel board{state};
    FakeWindows windows;
    FakePrompter prompter;
    FakeSounds sounds;
    ScriptedRandom random;
    FakeTimers timers;
    Game game;

    TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    // The board as the name dialog leaves it for `players` players (names
    // "Anna", "Béla", "Cili", "Dani"): tokens on START, wealth lines shown,
    // "DOBÁS" enabled, player 1 to roll. Touches no file.
    void seat(int players);
};

// TestGame::seat for any game state and board.
void seatPlayers(GameState& state, BoardModel& board, int players);

} // namespace vk::test
