/*
 * Checks that the settings a run leaves behind reach the next one, and that quitting warns about
 * unsaved changes. Each test builds a ProgramRun, a whole session and board window over its own
 * temporary folder. The remembered settings lie outside that folder, in one QSettings store shared
 * by the runs, so the settings tests clear it before they begin. Values travel from settingsOfRun
 * through the store to applyRememberedSettings, which is called once the board is shown.
 */
#include "ui/app/run_settings.h"

#include "engine/new_game.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "saves/autosave.h"
#include "support/fakes.h"
#include "ui/app/session.h"
#include "ui/board/board_window.h"
#include "ui/log/log_window.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::FakePrompter;
using test::ScriptedRandom;
using test::TempDir;

// One run of the program as main() builds it, with the message boxes
// answered by the test.
struct ProgramRun {
    // Members are built in this order and destroyed in reverse: the session takes the folder's
    // path and pointers to both fakes, and the board takes parts of the session, so each must come
    // after what it uses.
    TempDir work;
    FakePrompter prompter;
    ScriptedRandom random;
    Session session{Paths{VARKONDA_GAME_DIR, work.path().string()}, {&prompter, &random}};
    Tabla tabla{session.game, session.turn, session.timers};

    ProgramRun() {
        session.setBoardWindow(&tabla);
        tabla.setLogCommand([this] { showLogWindow(session.state, *session.log, &tabla); });
        tabla.setUnsavedCheck([this] { return session.autosave->changedSinceSave(); });
        writeTable(work.file(rules::MasterTableFile), defaultTable());
    }
    // Null until the log window has been opened as a direct child of the board.
    frm_Naplo* log() const { return tabla.findChild<frm_Naplo*>("frm_Naplo", Qt::FindDirectChildrenOnly); }
    void startGame() {
        resetGame(session.game);
        choosePlayerCount(session.game, 2);
        // The vk:: is needed because this method hides the free function of the same name. A
        // failed ASSERT leaves only this method; the calling test runs on.
        ASSERT_TRUE(vk::startGame(session.game, {"Anna", "Béla", "", ""}));
    }
};

void clearSettings() {
    QSettings("Varkonda", "Varkonda").clear();
}

TEST(RunSettings, WhatOneRunLeavesTheNextStartsWith) {
    clearSettings();
    QRect logPlace;
    QByteArray boardGeometry;
    {
        // This run ends with its block, before the next is built, so the second run can learn the
        // values only from the store.
        ProgramRun first;
        first.tabla.show();
        // Sound starts on and typed dice off, so one click on each turns both away from their
        // start values.
        first.tabla.switchSoundClicked();
        first.tabla.switchTypedDiceClicked();
        // 37 and 456 differ from the start values 10 and 200, so a setting that was never restored
        // cannot pass by chance.
        first.session.board.setDiceSpeed(37);
        first.session.board.setStepSpeed(456);
        first.tabla.move(40, 30);
        frm_Naplo* log = showLogWindow(first.session.state, *first.session.log, &first.tabla);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        logPlace = QRect(screen.topLeft() + QPoint(30, 40), log->minimumSizeHint().expandedTo(QSize(320, 240)));
        log->setGeometry(logPlace);
        QApplication::processEvents();
        // Read back after the events have run, since the window system may adjust the geometry
        // asked for; the place really taken is what the next run must match.
        logPlace = log->geometry();
        boardGeometry = first.tabla.saveGeometry();
        writeRememberedSettings(settingsOfRun(first.session, first.tabla));
    }
    ProgramRun next;
    next.tabla.show();
    applyRememberedSettings(readRememberedSettings(), next.session, next.tabla);
    QApplication::processEvents();

    EXPECT_FALSE(next.session.state.soundOn);
    EXPECT_TRUE(next.session.state.typedDice);
    EXPECT_FALSE(next.tabla.findChild<QAction*>("mnu_Hangok")->isChecked());
    EXPECT_TRUE(next.tabla.findChild<QAction*>("mnu_KeziDobas")->isChecked());
    EXPECT_EQ(next.session.board.diceSpeed(), 37);
    EXPECT_EQ(next.session.board.stepSpeed(), 456);
    // The board's place as Qt keeps it (a board larger than the test's screen
    // is put back onto it by Qt, so the bytes are what is compared).
    EXPECT_EQ(readRememberedSettings().boardGeometry, boardGeometry);
    ASSERT_NE(next.log(), nullptr);
    EXPECT_TRUE(next.log()->isVisible());
    EXPECT_EQ(next.log()->geometry(), logPlace);

    // Closed at the end of a run, the log stays closed, and keeps its place
    // for when it opens again.
    next.log()->close();
    writeRememberedSettings(settingsOfRun(next.session, next.tabla));
    const RememberedSettings kept = readRememberedSettings();
    EXPECT_FALSE(kept.logOpen);
    EXPECT_FALSE(kept.logGeometry.isEmpty());
}

TEST(RunSettings, ValuesNoRunCanHaveWrittenLeaveTheStartValues) {
    struct Case {
        const char* key;
        QVariant value;
    };
    // One bad value a case: wrong types, and numbers out of range. For speed/dice both 0 and 101
    // must be refused, while the 37 of the test above is taken.
    const std::vector<Case> cases{
        {"sound/on", "maybe"}, {"dice/typed", 7},      {"speed/dice", 0},        {"speed/dice", 101},
        {"speed/step", "fast"}, {"speed/step", 1001}, {"board/geometry", "junk"}, {"log/open", "perhaps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case, or the previous case's bad value would still be stored beside
        // this one.
        clearSettings();
        QSettings("Varkonda", "Varkonda").setValue(c.key, c.value);
        ProgramRun run;
        run.tabla.show();
        // Taken after show() and before the settings are applied, so any move comes from the
        // stored geometry.
        const QPoint placed = run.tabla.pos();
        applyRememberedSettings(readRememberedSettings(), run.session, run.tabla);
        EXPECT_TRUE(run.session.state.soundOn);
        EXPECT_FALSE(run.session.state.typedDice);
        EXPECT_EQ(run.session.board.diceSpeed(), 10);
        EXPECT_EQ(run.session.board.stepSpeed(), 200);
        EXPECT_EQ(run.tabla.pos(), placed);
        EXPECT_EQ(run.log(), nullptr);
    }
    clearSettings();
}

// "Kilép" asks about the changes the last save does not hold, and only then.
TEST(QuitQuestion, NamesChangesSinceTheLastSave) {
    struct Case {
        const char* what;
        std::function<void(ProgramRun&)> setUp;
        bool asksAboutChanges;
    };
    const std::vector<Case> cases{
        {"no game", [](ProgramRun&) {}, false},
        {"a game never saved", [](ProgramRun& r) { r.startGame(); }, true},
        {"a game just saved",
         [](ProgramRun& r) {
             r.startGame();
             ASSERT_EQ(saveIntoSlot(r.session.game, 0, "egy", {}, "2000.01.01 - 00:00:00"), SaveProblem::None);
         },
         false},
        {"played on after the save",
         [](ProgramRun& r) {
             r.startGame();
             ASSERT_EQ(saveIntoSlot(r.session.game, 0, "egy", {}, "2000.01.01 - 00:00:00"), SaveProblem::None);
             // The event alone, with no real move played, must count as a change since the save.
             r.session.game.events.emit(CardPayment{1, 100});
         },
         true},
        {"a game that ended",
         [](ProgramRun& r) {
             r.startGame();
             r.session.game.events.emit(GameEnded{1});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        c.setUp(run);
        // Drops whatever the set-up showed, so the single message counted below is the quit
        // question. It is asked in every case; only its text depends on unsaved changes.
        run.prompter.messages.clear();
        run.prompter.answers = {Answer::No};
        run.tabla.exitClicked();
        ASSERT_EQ(run.prompter.messages.size(), 1u);
        EXPECT_EQ(run.prompter.messages[0].title, " Kilépés ");
        EXPECT_EQ(run.prompter.messages[0].text,
                  c.asksAboutChanges ? unsavedGameQuitText() : std::string("Biztos hogy Befejezed?\r\n\r\n"));
        EXPECT_EQ(run.prompter.messages[0].buttons, Buttons::YesNo);
    }
}

} // namespace
} // namespace vk
