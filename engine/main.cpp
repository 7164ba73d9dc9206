/*
 * Starts Qt, with its Hungarian texts when found, and shows the board window.
 */
#include "engine/board_window.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Qt keeps only a pointer to it, so it must outlive the event loop.
    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    vk::Tabla board;
    board.show();
    return app.exec();
}
