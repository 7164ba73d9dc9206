/*
 * Loads and stores the player's settings through QSettings, and puts a saved window geometry back
 * only where a screen can show it. A missing or unusable optional value is read as empty, and an
 * empty one is written by removing its key, so "not set" survives a round trip. Reading and
 * writing share the key constants and the same organisation and application names; if the two
 * sides differed, saved values would no longer be found.
 */
#include "ui/common/remembered_settings.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace vk {

namespace {

// The game's own keys; a value of another type or out of range is ignored.
constexpr const char* SoundKey = "sound/on";
constexpr const char* TypedDiceKey = "dice/typed";
constexpr const char* DiceSpeedKey = "speed/dice";
constexpr const char* StepSpeedKey = "speed/step";
constexpr const char* BoardGeometryKey = "board/geometry";
constexpr const char* LogGeometryKey = "log/geometry";
constexpr const char* LogOpenKey = "log/open";

// Compares the text itself, since QVariant::toBool would take other non-empty text, such as
// "maybe", for true. Here that counts as no value.
std::optional<bool> readBool(const QSettings& s, const char* key) {
    const QVariant v = s.value(key);
    if (!v.isValid())
        return std::nullopt;
    const QString text = v.toString();
    if (text == "true" || text == "1")
        return true;
    if (text == "false" || text == "0")
        return false;
    return std::nullopt;
}

// toInt also clears ok for a missing key, so absent, non-numeric and out-of-range values all come
// back empty. Nothing is clamped: with 1 to 100, both 0 and 101 are refused.
std::optional<int> readInt(const QSettings& s, const char* key, int lowest, int highest) {
    bool ok = false;
    const int value = s.value(key).toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

RememberedSettings readRememberedSettings() {
    const QSettings s("Varkonda", "Varkonda");
    RememberedSettings out;
    out.soundOn = readBool(s, SoundKey);
    out.typedDice = readBool(s, TypedDiceKey);
    out.diceSpeed = readInt(s, DiceSpeedKey, 1, 100);
    out.stepSpeed = readInt(s, StepSpeedKey, 1, 1000);
    out.boardGeometry = s.value(BoardGeometryKey).toByteArray();
    out.logGeometry = s.value(LogGeometryKey).toByteArray();
    out.logOpen = readBool(s, LogOpenKey).value_or(false);
    return out;
}

void writeRememberedSettings(const RememberedSettings& settings) {
    QSettings s("Varkonda", "Varkonda");
    // The test asks whether the optional holds something, not what it holds: a soundOn of false is
    // stored as false. Without the remove, an emptied setting would come back from an earlier run.
    const auto put = [&s](const char* key, const auto& value) {
        if (value)
            s.setValue(key, *value);
        else
            s.remove(key);
    };
    put(SoundKey, settings.soundOn);
    put(TypedDiceKey, settings.typedDice);
    put(DiceSpeedKey, settings.diceSpeed);
    put(StepSpeedKey, settings.stepSpeed);
    s.setValue(BoardGeometryKey, settings.boardGeometry);
    s.setValue(LogGeometryKey, settings.logGeometry);
    s.setValue(LogOpenKey, settings.logOpen);
    s.sync();
}

bool restoreWindowGeometry(QWidget* window, const QByteArray& geometry) {
    if (!window || geometry.isEmpty())
        return false;
    // restoreGeometry has already moved the window by the time the screens are checked, so the way
    // back must be noted first.
    const QRect before = window->geometry();
    if (!window->restoreGeometry(geometry))
        return false;
    // A screen that is gone since (a second monitor unplugged) must not keep
    // the window where nobody can reach it.
    const QRect now = window->frameGeometry();
    // Any overlap with one screen's available area is enough; the window need not fit on it whole.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(now))
            return true;
    window->setGeometry(before);
    return false;
}

} // namespace vk
