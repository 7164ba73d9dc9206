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
//   roll     (the game only, ui/app/roll_probe.h) counts the pixels one roll repaints;
//   keys     (the game and `bare_window --keys`, see KeyProbe) times Space
//            presses from outside until their change is on the screen.

#include <QByteArray>
#include <QRect>

#include <functional>

class QTimer;
class QWidget;

namespace vk {

QByteArray probeMode();

// Call after the window has been shown, before the event loop runs.
void startProbe(const QByteArray& mode, QWidget* window, QWidget* painted, QTimer& stepTimer, int fastestMs);

// The "keys" measurement: from a Space press reaching the program to the end
// of the first paint of `painted` that meets `patch` and shows the press's
// change. Each press is asked for on stdout ("probe keys ready"), once the
// previous one has settled; the script answers with a real key from outside.
// After `presses` of them it prints the first, the median and the worst time
// and the program ends.
//
// A press counts from the key event's own time stamp, the X server's clock
// when the server stamped it (Xvfb's is the monotonic clock in
// milliseconds): so the time the event waited for the program is counted
// too. Where the stamp is on another clock, from the moment this probe's
// application event filter sees the press. Its paint ends when the event
// loop comes round after it: the backing store is flushed by then.
struct KeyProbe {
    QWidget* painted = nullptr;
    QRect patch{};
    int presses = 10;
    std::function<void()> pressed{}; // before the press is handled
    std::function<bool()> shown{};   // a paint now would show the press's change
    std::function<bool()> settled{}; // the press's work is over: the next may come
};

void startKeyProbe(KeyProbe probe);

} // namespace vk
