#include "ui/common/qt_platform.h"

#include <QAbstractButton>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>

namespace vk {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string str(const QString& text) { return text.toStdString(); }

namespace {

// The game writes its lines with CR LF; a label wants plain line feeds.
QString lines(const std::string& text) {
    QString out = qs(text);
    out.replace("\r\n", "\n");
    out.replace('\r', '\n');
    return out;
}

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Answer QtPrompter::message(const std::string& title, const std::string& text, Icon icon,
                           Buttons buttons) {
    QMessageBox box(m_parent);
    box.setWindowTitle(qs(title));
    // Names typed by players end up in these texts: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(lines(text));
    box.setIcon(boxIcon(icon));
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    box.exec();
    // A program that is closing ends every modal loop at once, before anyone
    // could press a button.
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed)
        return Answer::None;
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return pressed == box.button(QMessageBox::Yes) ? Answer::Yes : Answer::No;
}

std::string QtPrompter::input(const std::string& prompt, const std::string& title,
                              const std::string& defaultText) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(qs(title));
    dialog.setLabelText(lines(prompt));
    dialog.setTextValue(qs(defaultText));
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return str(dialog.textValue());
}

QtSounds::QtSounds(std::string programDir) : m_programDir(std::move(programDir)) {}

QtSounds::~QtSounds() {
    for (QSoundEffect* effect : m_effects)
        delete effect;
}

void QtSounds::play(Cue cue) {
    const auto index = static_cast<std::size_t>(cue);
    if (index >= m_effects.size())
        return;
    QSoundEffect*& effect = m_effects[index];
    if (!effect) {
        const QString path = QDir(qs(m_programDir)).filePath(QString::fromUtf8(cueFile(cue)));
        if (!QFile::exists(path))
            return;
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (m_playing && m_playing != effect)
        m_playing->stop();
    effect->stop();
    effect->play();
    m_playing = effect;
}

QtTimers::QtTimers(QObject* parent) : QObject(parent) {
    // Design values: the dice and step timers wait for a roll, the blink runs.
    m_timers[static_cast<int>(TimerId::Dice)].setInterval(100);
    m_timers[static_cast<int>(TimerId::Step)].setInterval(500);
    m_timers[static_cast<int>(TimerId::Blink)].setInterval(200);
    for (QTimer& t : m_timers)
        t.setTimerType(Qt::PreciseTimer);
}

QTimer& QtTimers::timer(TimerId id) { return m_timers[static_cast<int>(id)]; }

void QtTimers::apply(TimerId id) {
    const auto i = static_cast<std::size_t>(id);
    QTimer& t = m_timers[i];
    const bool run = m_enabled[i] && !m_held[i];
    if (run && !t.isActive())
        t.start();
    else if (!run)
        t.stop();
}

void QtTimers::setEnabled(TimerId id, bool on) {
    m_enabled[static_cast<std::size_t>(id)] = on;
    apply(id);
}

void QtTimers::setHeld(TimerId id, bool held) {
    m_held[static_cast<std::size_t>(id)] = held;
    apply(id);
}

bool QtTimers::enabled(TimerId id) const { return m_enabled[static_cast<std::size_t>(id)]; }

// 0 is Qt's zero timer: it fires once the events already queued are handled,
// without the event loop going to sleep first, which on a busy machine can
// cost a press several milliseconds before its first pair of dice. A timer
// is never fired again while its own tick is still running (a window opened
// from a tick), and every dice tick sets the next interval, so a zero
// interval does not spin.
void QtTimers::setInterval(TimerId id, int ms) { timer(id).setInterval(ms < 0 ? 0 : ms); }

int QtTimers::interval(TimerId id) const { return m_timers[static_cast<int>(id)].interval(); }

} // namespace vk
