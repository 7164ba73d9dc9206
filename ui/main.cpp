#include "engine/new_game.h"
#include "engine/program_paths.h"
#include "saves/autosave.h"
#include "ui/app/computer_turns.h"
#include "ui/app/roll_probe.h"
#include "ui/app/run_settings.h"
#include "ui/app/session.h"
#include "ui/board/board_window.h"
#include "ui/common/folder_lock.h"
#include "ui/common/layout.h"
#include "ui/common/probe.h"
#include "ui/common/qt_platform.h"
#include "ui/log/log_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

namespace {

// The style of the platform, less the one picture the board never shows: the
// arrow a menu bar draws when its menus overflow. The board's menus always
// fit, and reading that arrow (a PNG) at the menu bar's birth makes Qt load
// every image plugin it has to guess the format.
class BoardStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// The program's own folder and the player's data folder
// (~/.local/share/Varkonda unless XDG_DATA_HOME says otherwise); which of them
// holds the table and the saves is the core's choice.
vk::Paths programPaths() {
    return vk::choosePaths(vk::str(QCoreApplication::applicationDirPath()), VARKONDA_DATA_FROM_PROGRAM,
                           vk::str(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varkonda");
    QApplication::setStyle(new BoardStyle);
    // Ties the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(VARKONDA_APP_ID);
    QApplication::setWindowIcon(QIcon::fromTheme(VARKONDA_APP_ID));
    // A look at the table or a deck serves the rest of one stretch of the
    // program's work (files/file_system.h); the event loop ends one before
    // it waits, so a change from outside is seen at the next press or tick.
    const vk::FileLookSpan fileLooks;
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, [] { vk::forgetFileLooks(); });

    // The standard buttons of the message boxes speak Hungarian.
    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    vk::installFontSubstitutions();
    // A screen too small for the board draws it and its dialogs smaller.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        vk::setUiScale(vk::Tabla::scaleFor(screen->availableGeometry().size()));

    const vk::Paths paths = programPaths();
    if (!vk::prepareWorkFolder(paths)) {
        vk::QtPrompter prompter;
        prompter.message("VARKONDA",
                         "A játék nem tudja létrehozni a mappát, ahol a táblát és a mentett játszmákat "
                         "tartja:\r\n" +
                             paths.workDir,
                         vk::Icon::Critical, vk::Buttons::Ok);
        return 1;
    }
    const vk::WorkFolderLock lock(paths.workDir);
    if (lock.heldByAnotherCopy()) {
        vk::QtPrompter prompter;
        prompter.message("VARKONDA", vk::alreadyRunningText(paths.workDir), vk::Icon::Exclamation,
                         vk::Buttons::Ok);
        return 1;
    }

    // The install test starts the installed game from outside and needs it to
    // leave by itself once the board is up; the game has no command line, and
    // no player sets this. Leaves the event loop without the exit question.
    if (const QByteArray ms = qgetenv("VARKONDA_QUIT_AFTER_MS"); !ms.isEmpty())
        QTimer::singleShot(ms.toInt(), &app, [] { QCoreApplication::exit(0); });

    // The "keys" measurement rolls dice of its own choosing.
    vk::ProbeDice probeDice;
    const bool keysProbe = vk::probeMode() == "keys";
    vk::Session session(paths, {.random = keysProbe ? &probeDice : nullptr});
    vk::Tabla tabla(session.game, session.turn, session.timers);
    session.setBoardWindow(&tabla);
    tabla.setLogCommand([&session, &tabla] { vk::showLogWindow(session.state, *session.log, &tabla); });
    tabla.setUnsavedCheck([&session] { return session.autosave->changedSinceSave(); });
    vk::ComputerTurns computerTurns(session, &tabla);
    tabla.show();

    // The benchmark's measurements (ui/common/probe.h); "idle-game" sets up
    // two players at once, so that a token blinks while the script watches.
    if (const QByteArray probe = vk::probeMode(); !probe.isEmpty()) {
        if (probe == "idle-game" || probe == "roll" || probe == "keys") {
            vk::resetGame(session.game);
            vk::choosePlayerCount(session.game, 2);
            vk::startGame(session.game, {"Anna", "Béla", "", ""});
        }
        QWidget* board = tabla.findChild<QWidget*>("BoardView");
        if (probe == "roll")
            vk::startRollProbe(session.game, session.turn, board);
        if (keysProbe)
            vk::startKeyProbe(vk::keysProbe(session.game, probeDice, board));
        constexpr int FastestStepMs = 1; // the speed slider's end
        vk::startProbe(probe, &tabla, board, session.timers.timer(vk::TimerId::Step),
                       FastestStepMs);
    } else {
        // The player's own settings; the measurements start from the design.
        vk::rememberSettings(session, tabla);
        // A game the program left unfinished (a crash, a kill, a power cut)
        // is offered once the board is up.
        QTimer::singleShot(0, &tabla, [&session] { vk::offerAutosave(session.game); });
    }
    return app.exec();
}
