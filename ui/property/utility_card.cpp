/*
 * Builds the card for the two utility squares and runs its small animation. The square picks the
 * main picture, the set of frames and the one timer that is started; the other overlay is hidden.
 * Each tick goes through animate(), which advances m_frame and hands the next pixmap to a
 * PictureBox. A box without a loaded pixmap paints its design instead, so the card does not depend
 * on the picture files.
 */
#include "ui/property/utility_card.h"

#include "game/board_layout.h"
#include "game/game.h"
#include "game/game_state.h"
#include "ui/art/card_art.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QDir>
#include <QLabel>
#include <QPainter>

namespace vk {

namespace {

constexpr std::uint32_t Grey = 0x808080;
constexpr std::uint32_t Green = 0x00FF00;

const WorksCard::Design Utility{"frm_elektro",    "Elektromos művek", Grey,
                                13.5,             "Gyár tulajdonosa:",
                                "A gyár értéke:", Green,              QRect(225, 1755, 4110, 870)};

} // namespace

PictureBox::PictureBox(QWidget* parent, const char* objectName, Painter design)
    : QWidget(parent), m_design(std::move(design)) {
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QPixmap& picture) {
    if (picture.isNull())
        return;
    m_picture = picture;
    // Only schedules the repaint; paintEvent() draws the new pixmap later.
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    else if (m_design)
        m_design(painter, QRectF(rect()));
}

frm_elektro::frm_elektro(Game& game, const CardOpening& card, QWidget* board)
    : WorksCard(game, board, Utility, card), m_lightTimer(this),
      m_dropTimer(this) {
    LabelStyle caption;
    caption.colour = Yellow;
    caption.align = Qt::AlignRight | Qt::AlignTop;
    LabelStyle rent;
    rent.font = sansFont(8.25, true);
    rent.colour = Yellow;
    LabelStyle owner = rent;
    owner.colour = Green;
    owner.background = Grey;

    addLabel("Label1_5", QStringLiteral("1 közmű esetén:"), 315, 1935, 1365, 240, caption);
    addLabel("Label1_6", QStringLiteral("2 közmű esetén:"), 315, 2250, 1365, 240, caption);
    // These texts are fixed, as the rent depends on the dice: a throw of 7 costs 700 with one
    // works and 1400 with both.
    addLabel("lb_berlet_0", QStringLiteral("A dobott érték 100 szorosa"), 1800, 1935, 2490, 240,
             rent);
    addLabel("lb_berlet_1", QStringLiteral("A dobott érték 200 szorosa"), 1800, 2250, 2445, 240,
             rent);
    addLabel("Label1_9", QStringLiteral("Elektromos művek:"), 225, 2745, 1365, 240, caption);
    addLabel("Label1_10", QStringLiteral("Vízművek:"), 225, 2970, 1365, 240, caption);
    m_worksOwners[0] = addLabel("lb_DeliPu", {}, 1620, 2745, 2085, 240, owner);
    m_worksOwners[1] = addLabel("lb_NyugatiPu", {}, 1620, 2970, 2130, 240, owner);

    const bool electricity = m_card.square == rules::ElectricitySquare;
    // Without its picture file a works is still itself, painted.
    m_works = new PictureBox(this, "Image1", electricity ? art::paintPowerStation : art::paintWaterWorks);
    setGeometryTw(m_works, 4500, 1080, 1740, 3000);
    m_light = new PictureBox(this, "Image2", [](QPainter& p, const QRectF& r) { art::paintGlow(p, r, 1); });
    setGeometryTw(m_light, 4770, 1305, 1230, 435);
    m_drops = new PictureBox(this, "Image3", [](QPainter& p, const QRectF& r) { art::paintDrops(p, r, 0); });
    setGeometryTw(m_drops, 5760, 2880, 435, 1170);

    // A light cycle takes about 4 x 50 = 200 ms and a drop cycle about 3 x 200 = 600 ms.
    m_lightTimer.setObjectName("Timer3");
    m_lightTimer.setInterval(50);
    m_dropTimer.setObjectName("Timer4");
    m_dropTimer.setInterval(200);
    connect(&m_lightTimer, &QTimer::timeout, this, &frm_elektro::lightTick);
    connect(&m_dropTimer, &QTimer::timeout, this, &frm_elektro::dropTick);

    // Starting just one of the timers is what lets both animations share m_frame.
    if (electricity) {
        m_works->setPicture(load(QStringLiteral("Elektro.jpg")));
        // A file that fails to load still takes its place in the list, so the rhythm is kept and
        // the previous picture stays for that tick.
        for (const char* file : {"izzo1.jpg", "izzo2.jpg", "izzo3.jpg", "izzo0.jpg"})
            m_lightFrames.push_back(load(QString::fromLatin1(file)));
        m_lightTimer.start();
        m_drops->hide();
    } else {
        m_works->setPicture(load(QString::fromUtf8("vizmü.jpg")));
        for (const char* file : {"csepp1.jpg", "csepp2.jpg", "csepp0.jpg"})
            m_dropFrames.push_back(load(QString::fromLatin1(file)));
        m_dropTimer.start();
        m_light->hide();
    }

    // Comes last because showUtilityOwners() writes through m_worksOwners, which must be filled by
    // then.
    showOpening();
}

QPixmap frm_elektro::load(const QString& file) const {
    return loadPicture(QDir(qs(m_game.paths.programDir)).filePath(file));
}

// Shows the next frame and wraps round. With three frames the counter goes 1, 2, 3, showing
// indexes 0, 1, 2, and is then set back to 0. The timer is stopped meanwhile, so the next interval
// starts only after the work is done.
void frm_elektro::animate(QTimer& timer, PictureBox* box, const std::vector<QPixmap>& frames) {
    timer.stop();
    ++m_frame;
    // With an empty list the counter reaches 1, nothing is shown and the test below resets it.
    if (m_frame >= 1 && m_frame <= static_cast<int>(frames.size()))
        box->setPicture(frames[static_cast<std::size_t>(m_frame - 1)]);
    if (m_frame >= static_cast<int>(frames.size()))
        m_frame = 0;
    timer.start();
}

void frm_elektro::lightTick() { animate(m_lightTimer, m_light, m_lightFrames); }
void frm_elektro::dropTick() { animate(m_dropTimer, m_drops, m_dropFrames); }

void frm_elektro::showUtilityOwners() {
    // Matched by position: the electricity works first, then the water works, and no more than two
    // names.
    const auto owners = utilityOwners(m_game);
    for (std::size_t k = 0; k < owners.size(); ++k)
        m_worksOwners[k]->setText(qs(owners[k]));
}

} // namespace vk
