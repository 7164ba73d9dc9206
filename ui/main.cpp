#include "game/board_model.h"
#include "ui/board/board_window.h"
#include "engine/clock_random.h"
#include "game/game_state.h"
#include "ui/common/game_windows.h"
#include "ui/common/qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varkonda");

    // The standard buttons of the message boxes speak Hungarian.
    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});

    vk::Paths paths{vk::str(QCoreApplication::applicationDirPath()), vk::str(QDir::currentPath())};
    vk::GameState state;
    vk::BoardModel board(state);
    vk::QtPrompter prompter;
    vk::QtSounds sounds(paths.programDir);
    vk::ClockRandom random;
    vk::GameWindows windows(state, board, prompter);

    vk::Tabla tabla(state, board, windows, prompter, sounds, random, paths);
    prompter.setParentWidget(&tabla);
    windows.setParentWidget(&tabla);
    tabla.show();
    return app.exec();
}
