/*
 * Lays out the railway variant of the works card and fills in its rents and station owners. The
 * constructor passes a fixed design to the base class, adds its own labels and picture, and only
 * then calls showOpening(). Owner names go through the label pointers kept in m_stationOwners,
 * which a later refresh writes to again.
 */
#include "ui/property/railway_card.h"

#include "game/board_layout.h"
#include "text/money.h"
#include "ui/art/board_art.h"
#include "ui/common/qt_platform.h"

#include <QLabel>
#include <QPainter>

namespace vk {

namespace {

constexpr std::uint32_t Navy = 0x000080;
constexpr std::uint32_t Green = 0x00FF00;

// The rent frame runs from 1755 to 3255 twips, so it encloses the four rent rows set below, the
// last of which ends at 2880 + 240 = 3120.
const WorksCard::Design Railway{"frm_vasut",     "Vasút",      Navy,
                                17.25,           "A vasút tulajdonosa:",
                                "A vasút értéke:", Yellow,     QRect(225, 1755, 2445, 1500)};

// The locomotive picture, on the card's own ground.
class Locomotive : public QWidget {
public:
    explicit Locomotive(QWidget* parent) : QWidget(parent) {
        setObjectName("Image1");
        // Clicks on the picture pass through to the card beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        art::paintTrain(painter, rect());
    }
};

} // namespace

frm_vasut::frm_vasut(Game& game, const CardOpening& card, QWidget* board)
    : WorksCard(game, board, Railway, card) {
    LabelStyle caption;
    caption.font = sansFont(8.25);
    caption.colour = Yellow;
    caption.align = Qt::AlignRight | Qt::AlignTop;
    LabelStyle rent = caption;
    rent.font = sansFont(8.25, true);
    LabelStyle owner;
    owner.font = sansFont(8.25, true);
    owner.colour = Green;
    owner.background = Navy;

    static const char* const Counts[] = {"1 vasút esetén:", "2 vasút esetén:", "3 vasút esetén:",
                                         "4 vasút esetén:"};
    static const char* const Stations[] = {"Déli vasút:", "Nyugati vasút:", "Északi vasút:",
                                           "Keleti vasút:"};
    static const char* const OwnerNames[] = {"lb_DeliPu", "lb_NyugatiPu", "lb_EszakiPu",
                                             "lb_KeletiPu"};
    // Rents and owners share the index but not the spacing: for k = 3 the rent row is at 2880 and
    // the owner row at 2610.
    for (int k = 0; k < 4; ++k) {
        const int rentTop = 1935 + 315 * k;
        const int ownerTop = 1935 + 225 * k;
        addLabel(qPrintable(QString("Label1_%1").arg(5 + k)), QString::fromUtf8(Counts[k]), 315,
                 rentTop, 1365, 240, caption);
        // Without a table in use there is no record to quote, so the rent stays blank.
        addLabel(qPrintable(QString("lb_berlet_%1").arg(k)),
                 m_card.tableInUse
                     ? qs(formatMoney(m_card.record.rent[static_cast<std::size_t>(k)]))
                     : QString(),
                 1575, rentTop, 960, 240, rent);
        addLabel(qPrintable(QString("Label1_%1").arg(9 + k)), QString::fromUtf8(Stations[k]), 2790,
                 ownerTop, 1050, 240, caption);
        m_stationOwners[static_cast<std::size_t>(k)] =
            addLabel(OwnerNames[k], {}, 3870, ownerTop, 2400, 240, owner);
    }
    auto* picture = new Locomotive(this);
    setGeometryTw(picture, 3465, 2925, 1800, 1170);
    // Puts the picture at the bottom of its siblings, so a label or button that overlaps it stays
    // visible.
    picture->lower();

    // Has to come after the loop: showOtherRailways() writes through m_stationOwners without a
    // null test.
    showOpening();
}

void frm_vasut::showOtherRailways() {
    // Names are matched to labels by position alone, so railwayOwners() must keep the order of
    // Stations and return no more than four.
    const auto owners = railwayOwners(m_game);
    for (std::size_t k = 0; k < owners.size(); ++k)
        m_stationOwners[k]->setText(qs(owners[k]));
}

} // namespace vk
