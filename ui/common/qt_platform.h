#pragma once

// The Qt side of the seams: message and input boxes, sound cues, timers, and
// the modal windows of the game.

#include "game/game.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class QSoundEffect;

namespace vk {

QString qs(const std::string& utf8);
std::string str(const QString& text);

class QtPrompter : public Prompter {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    Answer message(const std::string& title, const std::string& text, Icon icon,
                   Buttons buttons) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText) override;

private:
    QPointer<QWidget> m_parent;
};

// One effect per cue, made at its first use so that start-up stays quick; a new
// cue stops the one still playing. A missing file or sound device is silence.
class QtSounds : public Sounds {
public:
    explicit QtSounds(std::string programDir);
    ~QtSounds() override;
    void play(Cue cue) override;

private:
    std::string m_programDir;
    std::array<QSoundEffect*, 7> m_effects{};
    QSoundEffect* m_playing = nullptr;
};

class QtTimers : public QObject, public Timers {
    Q_OBJECT
public:
    explicit QtTimers(QObject* parent = nullptr);
    void setEnabled(TimerId id, bool on) override;
    bool enabled(TimerId id) const override;
    void setInterval(TimerId id, int ms) override;
    int interval(TimerId id) const override;
    QTimer& timer(TimerId id);
    // A held timer keeps the state the game gave it but does not run, so it
    // does not wake the program: the blink while no token is shown has
    // nothing to blink. Releasing it lets an enabled timer run again.
    void setHeld(TimerId id, bool held);

private:
    void apply(TimerId id);

    std::array<QTimer, 3> m_timers;
    std::array<bool, 3> m_enabled{};
    std::array<bool, 3> m_held{};
};

} // namespace vk
