#pragma once

// What the program remembers for the player between runs, in his own
// settings (QSettings, organisation and application "Varkonda"): the sound,
// typed dice, the speed sliders, the board's place, and the log window's
// place, size and whether it was open. Nothing of it goes into a game file,
// and a value that is missing or cannot be (a speed off its slider, a place
// off every screen) leaves what the program starts with.

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace vk {

struct RememberedSettings {
    std::optional<bool> soundOn;
    std::optional<bool> typedDice;
    std::optional<int> diceSpeed; // 1-100, the dice slider
    std::optional<int> stepSpeed; // 1-1000, the step slider
    QByteArray boardGeometry;     // QWidget::saveGeometry
    QByteArray logGeometry;
    bool logOpen = false;
    friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

// Read once at the start; values out of range come back empty.
RememberedSettings readRememberedSettings();
// Written whole, and on the disk when it returns.
void writeRememberedSettings(const RememberedSettings& settings);

// A window put back where it was; false (the window as it is) when the
// geometry is empty, damaged, or would leave the window off every screen.
bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry);

} // namespace vk
