// The yardstick of the benchmark: a bare Qt window of the board window's
// size, linked against the same Qt modules as the game, with the same
// opt-in measurements and nothing else. With --text it also carries what
// any window with words and controls needs (a menu bar, a label and two
// buttons in the game's fonts, a line of serif text painted), so that Qt's
// share of the game's start-up can be told from the game's own (with
// --text --blink, of the game's blink too). With --blink
// it is the least a blinking token can cost in Qt: a plain window whose
// token-sized patch changes colour five times a second, each change
// repainting only that patch; with --blink --picture the patch is copied from
// one of two small pictures instead of filled, as the game copies its token's
// place, so that what Qt's copy of a picture costs is told apart; with
// --blink --now each change is painted at once, as the game paints its blink,
// rather than left to the event loop's next turn. With --keys
// a Space press changes a dice-sized patch, repainting only that: the least a
// key can take to reach the screen in Qt.

#include "ui/common/probe.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstring>

namespace {

// A plain area with one line of serif text, as the board writes its title;
// blinking, a token-sized patch in it changes colour five times a second.
class TextArea : public QWidget {
public:
    void blink() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_shown = !m_shown;
            update(Patch);
        });
        m_timer.start(200);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(0xF4, 0xEA, 0xD2));
        const QRect title(0, height() / 2 - 40, width(), 80);
        if (event->rect().intersects(title)) {
            QFont serif(QStringLiteral("DejaVu Serif"), 28, QFont::Bold);
            p.setFont(serif);
            p.drawText(title, Qt::AlignCenter, QStringLiteral("VARKONDA"));
        }
        if (m_shown && event->rect().intersects(Patch))
            p.fillRect(Patch, QColor(0xD8, 0x1E, 0x1E));
    }

private:
    static constexpr QRect Patch{700, 710, 18, 24};
    QTimer m_timer;
    bool m_shown = false;
};

// The minimal blinker: one patch the size of a token, shown and hidden,
// filled or copied from a picture of each look.
class Blinker : public QWidget {
public:
    Blinker(bool picture, bool now) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        if (picture) {
            // Opaque, as the game's pictures of a token's place are, so the
            // copy is the same plain one.
            for (int shown = 0; shown < 2; ++shown) {
                QPixmap& look = m_looks[static_cast<std::size_t>(shown)];
                look = QPixmap(m_patch.size());
                look.fill(Ground);
                if (shown) {
                    QPainter p(&look);
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setBrush(Token);
                    p.drawEllipse(QRectF(look.rect()).adjusted(1, 1, -1, -1));
                }
            }
        }
        QObject::connect(&m_timer, &QTimer::timeout, this, [this, now] {
            m_shown = !m_shown;
            if (now)
                repaint(m_patch);
            else
                update(m_patch);
        });
        m_timer.start(200);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        if (!m_looks[0].isNull()) {
            // A blink repaints the patch alone: one copy, as the game's.
            if (!m_patch.contains(event->rect()))
                p.fillRect(rect(), Ground);
            p.drawPixmap(m_patch.topLeft(), m_looks[m_shown ? 1 : 0]);
            return;
        }
        p.fillRect(rect(), Ground);
        if (m_shown)
            p.fillRect(m_patch, Token);
    }

private:
    static constexpr QColor Ground{0xC0, 0xFF, 0xFF};
    static constexpr QColor Token{0xD8, 0x1E, 0x1E};
    QTimer m_timer;
    QRect m_patch{700, 710, 18, 24};
    std::array<QPixmap, 2> m_looks;
    bool m_shown = true;
};

// The minimal answer to a key: one dice-sized patch changes colour.
class KeyPatch : public QWidget {
public:
    static constexpr QRect Patch{538, 530, 131, 67}; // where the board shows its dice

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Space)
            return QWidget::keyPressEvent(event);
        m_shown = !m_shown;
        update(Patch);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xFF, 0xFF));
        p.fillRect(Patch, m_shown ? QColor(0xD8, 0x1E, 0x1E) : QColor(0x1E, 0x1E, 0xD8));
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTimer stepTimer;
    stepTimer.setTimerType(Qt::PreciseTimer);
    const QByteArray probe = vk::probeMode();
    if (argc >= 2 && std::strcmp(argv[1], "--blink") == 0) {
        const auto given = [&](const char* option) {
            for (int i = 2; i < argc; ++i)
                if (std::strcmp(argv[i], option) == 0)
                    return true;
            return false;
        };
        Blinker window(given("--picture"), given("--now"));
        window.setWindowTitle("bare");
        window.setFixedSize(772, 802);
        window.show();
        return app.exec();
    }
    if (argc >= 2 && std::strcmp(argv[1], "--keys") == 0) {
        KeyPatch window;
        window.setWindowTitle("bare");
        window.setFixedSize(772, 802);
        window.show();
        if (probe == "keys")
            vk::startKeyProbe({.painted = &window, .patch = KeyPatch::Patch});
        return app.exec();
    }
    const bool text = argc >= 2 && std::strcmp(argv[1], "--text") == 0;
    if (!text) {
        QWidget window;
        window.setWindowTitle("bare");
        window.setFixedSize(772, 802);
        window.show();
        if (!probe.isEmpty())
            vk::startProbe(probe, &window, &window, stepTimer, 1);
        return app.exec();
    }

    QMainWindow window;
    window.setWindowTitle("bare");
    auto* area = new TextArea;
    area->setFixedSize(772, 802);
    window.setCentralWidget(area);
    QFont sans(QStringLiteral("Liberation Sans"));
    sans.setPointSizeF(8.25);
    window.menuBar()->setFont(sans);
    for (const char* title : {"&Fájl", "&Beállítások", "&Játékosok", "&Help"})
        window.menuBar()->addMenu(QString::fromUtf8(title));
    auto* label = new QLabel(QStringLiteral("Aktuális játékos:"), area);
    label->setFont(sans);
    label->move(20, 20);
    auto* button = new QPushButton(QStringLiteral("&Zálog"), area);
    button->setFont(sans);
    button->move(20, 60);
    auto* tool = new QToolButton(area);
    tool->setText(QStringLiteral("DOBÁS"));
    sans.setBold(true);
    tool->setFont(sans);
    tool->move(20, 100);
    if (argc >= 3 && std::strcmp(argv[2], "--blink") == 0)
        area->blink();
    window.show();
    if (!probe.isEmpty())
        vk::startProbe(probe, &window, area, stepTimer, 1);
    return app.exec();
}
