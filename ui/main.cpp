#include "ui/board/board_window.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/common/session.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Varkonda");

    // The standard buttons of the message boxes speak Hungarian.
    QTranslator qtTranslator;
    if (qtTranslator.load("qtbase_hu", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    vk::installFontSubstitutions();

    vk::Session session(
        vk::Paths{vk::str(QCoreApplication::applicationDirPath()), vk::str(QDir::currentPath())});
    vk::Tabla tabla(session.game, session.turn, session.timers);
    session.setBoardWindow(&tabla);
    tabla.show();
    return app.exec();
}
