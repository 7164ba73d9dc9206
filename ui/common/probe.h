#pragma once

// Measurements for the benchmark script, switched on by the environment
// variable VARKONDA_PROBE; no player sets it, and without it nothing here
// runs. Shared by the game and the bare window it is measured against.
//
//   startup  prints when the window was first mapped and first painted
//            (milliseconds after VARKONDA_PROBE_T0, nanoseconds since the
//            epoch, taken by the script just before the start) and the peak
//            memory, then quits;
//   steps    runs `stepTimer` at `fastestMs` for two seconds and prints how
//            late its ticks came (median and worst), then quits;
//   idle     changes nothing: the script watches the program from outside;
//   roll     (the game only, ui/app/roll_probe.h) counts the pixels one roll repaints.

#include <QByteArray>

#include <functional>

class QTimer;
class QWidget;

namespace vk {

QByteArray probeMode();

// Call after the window has been shown, before the event loop runs.
void startProbe(const QByteArray& mode, QWidget* window, QWidget* painted, QTimer& stepTimer, int fastestMs);

} // namespace vk
