#include "ui/board/name_dialog.h"

#include "computer/seats.h"
#include "engine/new_game.h"
#include "game/game.h"
#include "game/game_state.h"
#include "ui/art/token_art.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "ui/common/text_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace vk {

PlayName::PlayName(Game& game, QWidget* board, std::function<void()> onStarted)
    : QDialog(board), m_game(game), m_onStarted(std::move(onStarted)) {
    setObjectName("PlayName");
    makeFixedDialog(this);
    setWindowTitle("Játékosok");
    setModal(false);
    // Wider than the names alone: each row also says whether the computer
    // plays the seat, and how well.
    setFixedSize(twSize(7065, 1920));
    setFont(sansFont(8.25));

    makeLabel(this, "Label2_0", "Kérem a ", twRect(1035, 135, 690, 240));
    m_countLabel = makeLabel(this, "Label3", "", twRect(1755, 135, 195, 240),
                             {.font = sansFont(8.25, true), .colour = 0x0000C0});
    makeLabel(this, "Label2_1", "játékos nevét beírni", twRect(2025, 135, 1545, 240));

    const char* captions[4] = {"1-es játékos:", "2-es játékos:", "3-as játékos:", "4-es játékos:"};
    const char* captionNames[4] = {"Label1_0", "Label1_1", "Label1_2", "Label1_3"};
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = makeLabel(this, captionNames[i], captions[i], twRect(90, 495 + 360 * i, 915, 195));
        auto* box = new QLineEdit(this);
        linkCaption(caption, box);
        box->setObjectName(QString("Text1_%1").arg(i));
        setGeometryTw(box, 1035, 450 + 360 * i, 2445, 285);
        // A saved game keeps 30 characters of a name: longer ones would be cut.
        box->setMaxLength(30);
        acceptOnlyCp1250(box);
        box->setEnabled(false);
        connect(box, &QLineEdit::textChanged, this, [this] { m_okButton->setEnabled(true); });
        m_nameBoxes[i] = box;

        auto* image = new QLabel(this);
        image->setObjectName(QString("Image1_%1").arg(i));
        setGeometryTw(image, 3555, 450 + 360 * i, 210, 300);
        image->setPixmap(art::tokenPixmap(i + 1, image->size(), qApp->devicePixelRatio()));
        nameControl(image, QString("A %1. játékos bábuja").arg(i + 1));
    }

    // After every name box in the Tab order, so the names are typed one
    // after the other as before.
    for (int i = 0; i < 4; ++i) {
        auto* computer = new QCheckBox(QString("&%1 Gép").arg(i + 1), this);
        computer->setObjectName(QString("chk_Gep_%1").arg(i));
        setGeometryTw(computer, 3870, 450 + 360 * i, 855, 285);
        computer->setEnabled(false);
        connect(computer, &QCheckBox::toggled, this, [this, i](bool on) { computerTicked(i, on); });
        m_computerBoxes[i] = computer;

        auto* strength = new QComboBox(this);
        strength->setObjectName(QString("cmb_Erosseg_%1").arg(i));
        setGeometryTw(strength, 4755, 430 + 360 * i, 1110, 320);
        strength->addItem(computer::BeginnerName);
        strength->addItem(computer::AdvancedName);
        strength->setCurrentIndex(1);
        strength->setEnabled(false);
        m_strengthBoxes[i] = strength;
    }

    m_okButton = new QPushButton("&Rendben", this);
    m_okButton->setObjectName("Command1");
    setGeometryTw(m_okButton, 5985, 1395, 1005, 420);
    m_okButton->setEnabled(false);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, [this] { okClicked(); });
}

void PlayName::open(QWidget* board) {
    if (!isVisible())
        placeRelative(this, board, 1500, 4500);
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
    const int boxes = enabledNameBoxes(m_game.state.playerCount);
    if (boxes >= 0) {
        for (int i = 0; i < 4; ++i) {
            m_nameBoxes[i]->setEnabled(i < boxes);
            m_computerBoxes[i]->setEnabled(i < boxes);
            m_strengthBoxes[i]->setEnabled(i < boxes && m_computerBoxes[i]->isChecked());
        }
    }
    m_countLabel->setText(" " + QString::number(m_game.state.playerCount));
}

void PlayName::computerTicked(int seat, bool on) {
    m_strengthBoxes[seat]->setEnabled(on && m_computerBoxes[seat]->isEnabled());
    // A computer seat gets a name at once; the players may change it. A name
    // proposed and left as it was goes again with the tick.
    QLineEdit* box = m_nameBoxes[seat];
    const QString proposed = qs(computer::proposedName(seat + 1));
    if (on && box->text().trimmed().isEmpty())
        box->setText(proposed);
    else if (!on && box->text() == proposed)
        box->clear();
}

PerPlayer<Seat> PlayName::seats() const {
    PerPlayer<Seat> out{};
    for (int i = 0; i < 4; ++i) {
        if (m_nameBoxes[i]->isEnabled() && m_computerBoxes[i]->isChecked())
            out[static_cast<std::size_t>(i + 1)] =
                m_strengthBoxes[i]->currentIndex() == 0 ? Seat::Beginner : Seat::Advanced;
    }
    return out;
}

void PlayName::okClicked() {
    // The seats are known before the game starts, so whoever hears the start
    // knows who plays.
    m_game.state.seats = seats();
    std::array<std::string, 4> names;
    for (int i = 0; i < 4; ++i)
        names[i] = m_nameBoxes[i]->isEnabled() ? str(m_nameBoxes[i]->text()) : std::string();
    if (!startGame(m_game, names)) {
        // The warning's box handed the focus to the board; the names are
        // typed here.
        const int missing = firstMissingName(m_game.state.playerCount, names);
        if (missing >= 0 && isVisible()) {
            raise();
            activateWindow();
            QLineEdit* box = m_nameBoxes[static_cast<std::size_t>(missing)];
            // Blanks alone are no name; the name is typed into an empty box.
            box->clear();
            box->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    close();
    if (m_onStarted)
        m_onStarted();
}

} // namespace vk
