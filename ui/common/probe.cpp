/*
 * Measures the running program from inside and prints the results as "probe" lines on standard
 * output, then ends the process. The mode read from the environment picks between start-up times
 * and the regularity of a timer; the key probe is started by a call of its own. The start-up and
 * key probes are event filters that watch without swallowing anything, so the windows behave as
 * usual. Both take a picture's end time in a zero timer started from its paint event, when the
 * painting is over.
 */
#include "ui/common/probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vk {

namespace {

// The start moment comes from the environment in nanoseconds since the epoch, so the wall clock is
// read here: a steady clock has no such fixed origin. A start 250000000 ns ago gives 250.0; an
// unset or unreadable variable reads as 0 and gives -1.
double msSinceStart() {
    const qint64 t0 = qgetenv("VARKONDA_PROBE_T0").toLongLong();
    const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    return t0 > 0 ? double(now - t0) / 1e6 : -1.0;
}

// Peak resident memory as the Linux kernel reports it: "VmHWM:   51200 kB" loses its six-character
// label and the blanks, and the first word gives 51200. Where there is no such file or line the
// result is -1.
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
    // The window must already have its native handle, as after being shown; before that
    // windowHandle() is null. Expose events go to that handle and paint events to the widget,
    // hence two filters.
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

// Measures for two seconds how far the gaps between timer ticks stray from the interval. The clock
// and the list live on the heap because the lambdas outlast this call; the last one frees them
// after stopping the timer.
void probeSteps(QTimer& stepTimer, int fastestMs) {
    auto* clock = new QElapsedTimer;
    auto* ticks = new std::vector<qint64>;
    // Room is taken beforehand and never exceeded, so no reallocation disturbs the measured ticks.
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
        // Each gap needs two ticks, so fewer than two leave the list empty and -1 is printed. At
        // 10 ms, ticks at 10.0, 20.5 and 30.4 give 0.5 and -0.1: an early tick counts as negative.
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

std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Spread {
    double first = -1, median = -1, worst = -1;
};

// The first value is taken before sorting destroys the order of the presses. For 9, 4, 6, 5 the
// first is 9, the median (5 + 6) / 2 = 5.5 and the worst 9.
Spread spreadOf(std::vector<double> ms) {
    if (ms.empty())
        return {};
    Spread s;
    s.first = ms.front();
    std::sort(ms.begin(), ms.end());
    s.median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    s.worst = ms.back();
    return s;
}

// Times Space presses until their effect is painted, one at a time: a "ready" line asks for a
// press, the filter notes it, a matching paint ends it, and the next is asked for until enough are
// measured.
class KeyLatencyProbe : public QObject {
public:
    explicit KeyLatencyProbe(KeyProbe probe) : QObject(probe.painted), m_probe(std::move(probe)) {
        // Installed after the window's own filters, so it sees a key before them.
        QCoreApplication::instance()->installEventFilter(this);
        // The window's first pictures are drawn before the first press.
        QTimer::singleShot(1000, this, [this] { askWhenSettled(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_asked && watched->isWidgetType()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat() &&
                static_cast<QWidget*>(watched)->window() == m_probe.painted->window()) {
                // Cleared at once, because the application-wide filter sees the same press again
                // if it is passed on to a parent widget.
                m_asked = false;
                m_waiting = true;
                // Taken before the callback runs, so the callback's own time is part of the
                // latency.
                m_pressNs = monotonicNs();
                m_stampMs = key->timestamp();
                if (m_probe.pressed)
                    m_probe.pressed();
            }
        } else if (event->type() == QEvent::Paint && m_waiting && watched == m_probe.painted &&
                   static_cast<QPaintEvent*>(event)->region().intersects(m_probe.patch) &&
                   (!m_probe.shown || m_probe.shown())) {
            // Later paints of the same press are ignored, so each press yields one measurement.
            m_waiting = false;
            QTimer::singleShot(0, this, [this] { noteShown(); });
        }
        return false;
    }

private:
    void noteShown() {
        const std::int64_t endNs = monotonicNs();
        m_fromFilter.push_back(double(endNs - m_pressNs) / 1e6);
        // The stamp is whole milliseconds of a 32-bit clock: compared modulo
        // 2^32, and trusted only if it lies just before the filter saw it.
        const auto wrapped = [this](std::int64_t ns) { return std::uint32_t(ns / 1000000) - std::uint32_t(m_stampMs); };
        // A stamp later than the filter's time wraps round to a huge number and fails here too.
        // One failure switches the whole report to the filter's times.
        if (wrapped(m_pressNs) > 1000)
            m_stampOnOurClock = false;
        // The fraction of the end time is added back: a stamp of 5000 and an end at 5012400000 ns
        // give 12 + 0.4 = 12.4 ms.
        m_fromStamp.push_back(double(wrapped(endNs)) + double(endNs % 1000000) / 1e6);
        if (int(m_fromFilter.size()) >= m_probe.presses)
            report();
        else
            askWhenSettled();
    }

    void askWhenSettled() {
        // Without a callback the window counts as settled; otherwise it is asked again every 50
        // ms, with no limit.
        if (m_probe.settled && !m_probe.settled()) {
            QTimer::singleShot(50, this, [this] { askWhenSettled(); });
            return;
        }
        // The last repaints of the press are over before the next comes.
        QTimer::singleShot(300, this, [this] {
            m_asked = true;
            std::printf("probe keys ready %zu\n", m_fromFilter.size() + 1);
            std::fflush(stdout);
        });
    }

    void report() {
        const Spread stamp = spreadOf(m_fromStamp), filter = spreadOf(m_fromFilter);
        const Spread& chosen = m_stampOnOurClock ? stamp : filter;
        std::printf("probe keys presses=%zu from=%s first_ms=%.2f median_ms=%.2f worst_ms=%.2f "
                    "from_filter_ms=%.2f/%.2f/%.2f\n",
                    m_fromFilter.size(), m_stampOnOurClock ? "stamp" : "filter", chosen.first, chosen.median,
                    chosen.worst, filter.first, filter.median, filter.worst);
        // _Exit does not flush the standard streams, so the report would be lost in a pipe without
        // this.
        std::fflush(stdout);
        // A window may still be open in a loop of its own, which a polite
        // exit would not end.
        std::_Exit(0);
    }

    KeyProbe m_probe;
    bool m_asked = false;
    bool m_waiting = false;
    std::int64_t m_pressNs = 0;
    quint64 m_stampMs = 0;
    bool m_stampOnOurClock = true;
    std::vector<double> m_fromStamp;
    std::vector<double> m_fromFilter;
};

} // namespace

// The probe belongs to the painted widget and is deleted with it.
void startKeyProbe(KeyProbe probe) { new KeyLatencyProbe(std::move(probe)); }

QByteArray probeMode() { return qgetenv("VARKONDA_PROBE"); }

// An empty or unknown mode starts nothing. The timer is used by "steps" alone, which changes its
// interval and stops it at the end.
void startProbe(const QByteArray& mode, QWidget* window, QWidget* painted, QTimer& stepTimer, int fastestMs) {
    if (mode == "startup")
        new StartupProbe(window, painted);
    else if (mode == "steps")
        probeSteps(stepTimer, fastestMs);
}

} // namespace vk
