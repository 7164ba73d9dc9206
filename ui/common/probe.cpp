#include "ui/common/probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace vk {

namespace {

double msSinceStart() {
    const qint64 t0 = qgetenv("VARKONDA_PROBE_T0").toLongLong();
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return t0 > 0 ? double(now - t0) / 1e6 : -1.0;
}

long peakMemoryKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Notes the first expose of the window and the first paint of the picture.
class StartupProbe : public QObject {
public:
    StartupProbe(QWidget* window, QWidget* painted) : QObject(window), m_painted(painted) {
        window->windowHandle()->installEventFilter(this);
        painted->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_mapped < 0)
            m_mapped = msSinceStart();
        if (watched == m_painted && event->type() == QEvent::Paint && !m_paintSeen) {
            m_paintSeen = true;
            // The paint and its flush to the screen end before the next turn
            // of the event loop.
            QTimer::singleShot(0, this, [this] {
                std::printf("probe startup mapped_ms=%.1f painted_ms=%.1f vmhwm_kb=%ld\n", m_mapped,
                            msSinceStart(), peakMemoryKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_painted;
    double m_mapped = -1;
    bool m_paintSeen = false;
};

void probeSteps(QTimer& stepTimer, int fastestMs) {
    auto* clock = new QElapsedTimer;
    auto* ticks = new std::vector<qint64>;
    ticks->reserve(4096);
    clock->start();
    QObject::connect(&stepTimer, &QTimer::timeout, &stepTimer, [clock, ticks] {
        if (ticks->size() < 4096)
            ticks->push_back(clock->nsecsElapsed());
    });
    stepTimer.setInterval(fastestMs);
    stepTimer.start();
    QTimer::singleShot(2000, &stepTimer, [&stepTimer, clock, ticks, fastestMs] {
        stepTimer.stop();
        std::vector<double> late;
        for (std::size_t i = 1; i < ticks->size(); ++i)
            late.push_back(double((*ticks)[i] - (*ticks)[i - 1]) / 1e6 - fastestMs);
        std::sort(late.begin(), late.end());
        const double median = late.empty() ? -1 : late[late.size() / 2];
        const double worst = late.empty() ? -1 : late.back();
        std::printf("probe steps interval_ms=%d ticks=%zu median_late_ms=%.3f worst_late_ms=%.3f\n", fastestMs,
                    ticks->size(), median, worst);
        std::fflush(stdout);
        delete ticks;
        delete clock;
        QCoreApplication::exit(0);
    });
}

} // namespace

QByteArray probeMode() { return qgetenv("VARKONDA_PROBE"); }

void startProbe(const QByteArray& mode, QWidget* window, QWidget* painted, QTimer& stepTimer, int fastestMs) {
    if (mode == "startup")
        new StartupProbe(window, painted);
    else if (mode == "steps")
        probeSteps(stepTimer, fastestMs);
}

} // namespace vk
