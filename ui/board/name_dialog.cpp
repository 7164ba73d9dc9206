#include "ui/board/name_dialog.h"

#include "ui/board/board_art.h"
#include "game/game.h"
#include "game/game_state.h"
#include "engine/new_game.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace vk {

namespace {

QFont dialogFont(bool bold = false) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QLabel* plainLabel(const QString& text, QRectF place, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place.toRect());
    label->setFont(dialogFont());
    return label;
}

} // namespace

PlayName::PlayName(Game& game, QWidget* board, std::function<void()> onStarted)
    : QDialog(board, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_game(game),
      m_onStarted(std::move(onStarted)) {
    setObjectName("PlayName");
    setWindowTitle("Játékosok");
    setModal(false);
    setFixedSize(qRound(tw(5145)), qRound(tw(1920)));
    setFont(dialogFont());

    plainLabel("Kérem a ", QRectF(tw(1035), tw(135), tw(690), tw(240)), this)->setObjectName("Label2_0");
    m_countLabel = plainLabel("", QRectF(tw(1755), tw(135), tw(195), tw(240)), this);
    m_countLabel->setObjectName("Label3");
    m_countLabel->setFont(dialogFont(true));
    QPalette pal = m_countLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
    m_countLabel->setPalette(pal);
    plainLabel("játékos nevét beírni", QRectF(tw(2025), tw(135), tw(1545), tw(240)), this)
        ->setObjectName("Label2_1");

    const char* captions[4] = {"1-es játékos:", "2-es játékos:", "3-as játékos:", "4-es játékos:"};
    for (int i = 0; i < 4; ++i) {
        plainLabel(captions[i], QRectF(tw(90), tw(495 + 360 * i), tw(915), tw(195)), this)
            ->setObjectName(QString("Label1_%1").arg(i));
        auto* box = new QLineEdit(this);
        box->setObjectName(QString("Text1_%1").arg(i));
        box->setGeometry(QRectF(tw(1035), tw(450 + 360 * i), tw(2445), tw(285)).toRect());
        // A saved game keeps 30 characters of a name: longer ones would be cut.
        box->setMaxLength(30);
        box->setEnabled(false);
        connect(box, &QLineEdit::textChanged, this, [this] { m_okButton->setEnabled(true); });
        m_nameBoxes[i] = box;

        auto* image = new QLabel(this);
        image->setObjectName(QString("Image1_%1").arg(i));
        image->setGeometry(QRectF(tw(3555), tw(450 + 360 * i), tw(210), tw(300)).toRect());
        image->setPixmap(art::tokenPixmap(i + 1, image->size(), qApp->devicePixelRatio()));
    }

    m_okButton = new QPushButton("&Rendben", this);
    m_okButton->setObjectName("Command1");
    m_okButton->setGeometry(QRectF(tw(4095), tw(1395), tw(1005), tw(420)).toRect());
    m_okButton->setEnabled(false);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { rendben(); });
}

void PlayName::open(QWidget* board) {
    if (!isVisible())
        move(board->frameGeometry().topLeft() + QPoint(qRound(tw(1500)), qRound(tw(4500))));
    show();
    raise();
    activateWindow();
    activated();
    // Straight to the first name still missing, so the keyboard can do it all.
    for (QLineEdit* box : m_nameBoxes) {
        if (box->isEnabled() && box->text().isEmpty()) {
            box->setFocus();
            break;
        }
    }
}

bool PlayName::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QDialog::event(event);
}

void PlayName::activated() {
    const int boxes = enabledNameBoxes(m_game.state.PlayerCount);
    if (boxes >= 0) {
        for (int i = 0; i < 4; ++i)
            m_nameBoxes[i]->setEnabled(i < boxes);
    }
    m_countLabel->setText(" " + QString::number(m_game.state.PlayerCount));
}

void PlayName::rendben() {
    std::array<std::string, 4> names;
    for (int i = 0; i < 4; ++i)
        names[i] = m_nameBoxes[i]->isEnabled() ? str(m_nameBoxes[i]->text()) : std::string();
    if (!startGame(m_game, names))
        return;
    close();
    if (m_onStarted)
        m_onStarted();
}

} // namespace vk
