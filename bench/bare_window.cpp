// The yardstick of the benchmark: a bare Qt window of the board window's
// size, linked against the same Qt modules as the game, with the same
// opt-in measurements and nothing else.

#include "ui/common/probe.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.setFixedSize(772, 802);
    window.show();
    QTimer stepTimer;
    stepTimer.setTimerType(Qt::PreciseTimer);
    if (const QByteArray probe = vk::probeMode(); !probe.isEmpty())
        vk::startProbe(probe, &window, &window, stepTimer, 1);
    return app.exec();
}
