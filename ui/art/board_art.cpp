/*
 * Paints the board's pictures from vector shapes: the window's ground, the map in the centre, the
 * card, train and utility squares, and the houses. Apart from the ground, which works in logical
 * pixels, each picture is drawn in fixed design units on a Canvas laid over the target rect, and
 * gives up if that canvas is not valid. Shapes go down from back to front, so the order of the
 * steps decides what covers what. Pen and brush are shared state that the helpers change and do
 * not put back, so a step has to set what it relies on. Nothing is random: wobbles and scattered
 * details come from fixed seeds and formulas.
 */
#include "ui/art/board_art.h"
#include "ui/art/painting.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
namespace vk::art {
using namespace detail;
namespace {

// ---------------------------------------------------------------- the centre

constexpr qreal CentreW = 630, CentreH = 632;

// Runs from top to bottom, and that direction matters: callers place things by a fraction of its
// length, 0 at the top and 1 at the bottom. Both ends lie off the 632-unit sheet, at y -8 and 642.
// The handles on either side of a joint are nearly in line, such as (55, 42) into (205, 160) and
// (63, 48) out of it, which keeps the bends smooth.
QPainterPath riverPath() {
    QPainterPath path(QPointF(112, -8));
    path.cubicTo(116, 70, 150, 118, 205, 160);
    path.cubicTo(268, 208, 300, 248, 322, 300);
    path.cubicTo(342, 350, 384, 384, 396, 440);
    path.cubicTo(407, 496, 410, 560, 418, 642);
    return path;
}

// Draws an uneven ellipse with the caller's pen and brush. Ten points are taken round the ellipse,
// each pushed in or out by a factor between 0.84 and 1.16, so the shape can reach past rx and ry.
// The same seed gives the same outline.
void drawBlob(QPainter& p, QPointF centre, qreal rx, qreal ry, double seed) {
    QPainterPath path;
    const int n = 10;
    std::array<QPointF, n> pts{};
    for (int i = 0; i < n; ++i) {
        const double a = 2 * Pi * i / n;
        // At ten points 5a grows by pi a step, so the second wave simply alternates in sign from
        // point to point, while the first makes three broad bulges.
        const double wobble = 1 + 0.10 * std::sin(3 * a + seed) + 0.06 * std::cos(5 * a + 2 * seed);
        pts[std::size_t(i)] = centre + QPointF(rx * wobble * std::cos(a), ry * wobble * std::sin(a));
    }
    // A closed smooth curve through the points (Catmull-Rom as cubics).
    path.moveTo(pts[0]);
    // The indices wrap round: for i = 0 the point before is number 9 (adding n keeps the value
    // from going negative), and for i = 9 the curve ends on point 0, where it began.
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = pts[std::size_t((i + n - 1) % n)], p1 = pts[std::size_t(i)];
        const QPointF p2 = pts[std::size_t((i + 1) % n)], p3 = pts[std::size_t((i + 2) % n)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    path.closeSubpath();
    p.drawPath(path);
}

// The seed shapes the outline and also places the trees. Tree sizes are fixed, so a smaller park
// has the same trees standing closer together.
void drawPark(QPainter& p, QPointF centre, qreal rx, qreal ry, double seed) {
    p.setPen(pen(rgb(0xB7D39C), 1.2));
    p.setBrush(rgb(0xDCEDC8));
    drawBlob(p, centre, rx, ry, seed);
    // Tree tops, placed by a fixed rule so the picture never changes.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        // Each tree is turned about 137 degrees from the last, which spreads them round the park.
        const double a = seed * 1.7 + i * 2.399;
        // The distance stays from 0.25 up to 0.75 of the radii, inside the 0.84 that the outline's
        // points keep to. With seed 2.1 the first three trees come out at about 0.39, 0.57 and
        // 0.26.
        const double r = 0.25 + 0.5 * std::fmod(0.37 * i + seed * 0.13, 1.0);
        const QPointF t = centre + QPointF(rx * r * std::cos(a), ry * r * std::sin(a));
        p.setBrush(rgb(0xA9CD8C, 220));
        p.drawEllipse(t, 4.2, 4.2);
        // A lighter spot, up and to the left of the tree's middle, gives it a lit side.
        p.setBrush(rgb(0xC6E0AE, 220));
        p.drawEllipse(t + QPointF(-1.2, -1.2), 2.0, 2.0);
    }
}

// Strokes the path twice: the darker pass is 1.6 wider, so 0.8 of it shows along each side. The
// brush is cleared first because drawPath would otherwise fill the area an open path encloses.
void drawStreet(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0xE2D4B4), width + 1.6));
    p.drawPath(path);
    p.setPen(pen(rgb(0xFFFDF6), width));
    p.drawPath(path);
}

// All sizes are fractions of r, but the pen widths are fixed. The letters stand outside the ring,
// at 1.22 to 1.30 r, so the compass needs more room than its radius suggests.
void drawCompass(QPainter& p, QPointF c, qreal r) {
    const QColor ink = rgb(0x6E5634);
    const QColor navy = rgb(0x2B5577);
    const QColor pale = rgb(0xFBF4E2);
    p.setBrush(QColor(255, 253, 245, 170));
    p.setPen(pen(ink, 1.3));
    p.drawEllipse(c, r * 0.88, r * 0.88);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(ink, 0.7));
    p.drawEllipse(c, r * 0.78, r * 0.78);
    // A tick every 11.25 degrees; each fourth one, at 45-degree steps, is twice as long (0.08 r
    // against 0.04 r).
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * Pi * i / 32;
        const qreal inner = (i % 4 == 0) ? r * 0.70 : r * 0.74;
        p.drawLine(c + QPointF(inner * std::cos(a), inner * std::sin(a)),
                   c + QPointF(r * 0.78 * std::cos(a), r * 0.78 * std::sin(a)));
    }
    // Eight points: each a kite split along its axis into a light and a dark half.
    auto point = [&](double angle, qreal length, qreal halfWidth, const QColor& dark) {
        // Angles are in radians and y grows downwards, so -Pi / 2 points up. The dark half is the
        // one on the clockwise side of the axis.
        const QPointF tip = c + QPointF(length * std::cos(angle), length * std::sin(angle));
        const QPointF left = c + QPointF(halfWidth * std::cos(angle - Pi / 2), halfWidth * std::sin(angle - Pi / 2));
        const QPointF right = c + QPointF(halfWidth * std::cos(angle + Pi / 2), halfWidth * std::sin(angle + Pi / 2));
        p.setPen(pen(ink, 0.8));
        p.setBrush(pale);
        p.drawPolygon(QPolygonF{c, tip, left});
        p.setBrush(dark);
        p.drawPolygon(QPolygonF{c, tip, right});
    };
    // The short diagonal points go first, so that the four long ones lie over their bases.
    for (int i = 0; i < 4; ++i)
        point(Pi / 4 + i * Pi / 2, r * 0.55, r * 0.11, ink);
    // Starts at the top and goes clockwise; i == 0 is therefore north, the one red point.
    for (int i = 0; i < 4; ++i)
        point(-Pi / 2 + i * Pi / 2, r * 0.98, r * 0.16, i == 0 ? rgb(0xA8412F) : navy);
    // Covers the spot where all eight points meet.
    p.setBrush(pale);
    p.setPen(pen(ink, 0.8));
    p.drawEllipse(c, r * 0.06, r * 0.06);
    // The quarters in Hungarian: észak, kelet, dél, nyugat.
    const QFont f = sansFont(r * 0.30, true);
    // The letters are filled paths, so an outline pen would thicken them.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(centredText(QStringLiteral("É"), f, c + QPointF(0, -r * 1.26)));
    p.drawPath(centredText(QStringLiteral("D"), f, c + QPointF(0, r * 1.22)));
    p.drawPath(centredText(QStringLiteral("K"), f, c + QPointF(r * 1.22, 0)));
    p.drawPath(centredText(QStringLiteral("Ny"), f, c + QPointF(-r * 1.30, 0)));
}

// Works in the centre's design units. The card, the rules and the tagline are all centred on x =
// 315, the middle of the 630-unit width, so moving one means moving the others.
void drawTitle(QPainter& p) {
    const QRectF card(50, 140, 530, 152);
    // Shadow, then the cartouche with a double rule.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 95, 50, 40));
    p.drawRoundedRect(card.translated(3, 4), 16, 16);
    QLinearGradient paper(card.topLeft(), card.bottomLeft());
    // Alpha 245 is just short of opaque, so the river and streets beneath show through very
    // faintly.
    paper.setColorAt(0, QColor(255, 254, 249, 245));
    paper.setColorAt(1, QColor(250, 244, 228, 245));
    p.setBrush(paper);
    p.setPen(pen(rgb(0x8C6D3F), 1.8));
    p.drawRoundedRect(card, 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0xB89B68), 0.8));
    // Clears the brush beforehand so that the inner rule does not paint over the paper.
    p.drawRoundedRect(card.adjusted(6, 6, -6, -6), 11, 11);
    // Small diamonds in the corners of the inner rule.
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xB89B68));
    for (QPointF corner : {QPointF(card.left() + 18, card.top() + 18), QPointF(card.right() - 18, card.top() + 18),
                           QPointF(card.left() + 18, card.bottom() - 18), QPointF(card.right() - 18, card.bottom() - 18)}) {
        p.drawPolygon(QPolygonF{corner + QPointF(0, -4), corner + QPointF(4, 0), corner + QPointF(0, 4),
                                corner + QPointF(-4, 0)});
    }

    QFont titleFont = serifFont(100, true);
    titleFont.setLetterSpacing(QFont::PercentageSpacing, 112);
    const QPainterPath title = fittedText(QStringLiteral("VARKONDA"), titleFont, QRectF(84, 156, 462, 78));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 150, 100, 110));
    p.drawPath(title.translated(2.2, 2.6));
    // The gradient spans y 156 to 234, exactly the title's box (156 + 78), and has to move with
    // it.
    QLinearGradient ink(0, 156, 0, 234);
    ink.setColorAt(0, rgb(0x2F6790));
    ink.setColorAt(1, rgb(0x173A5C));
    p.setBrush(ink);
    p.setPen(pen(rgb(0x10283F), 0.9));
    p.drawPath(title);

    // A rule with a diamond, then the tagline.
    p.setPen(pen(rgb(0x8C6D3F), 1.1));
    // The two halves stop at 302 and 328, leaving 6 units of space on each side of the diamond,
    // which spans 308 to 322.
    p.drawLine(QPointF(150, 248), QPointF(302, 248));
    p.drawLine(QPointF(328, 248), QPointF(480, 248));
    p.setBrush(rgb(0xC59A3E));
    p.drawPolygon(QPolygonF{QPointF(315, 242), QPointF(322, 248), QPointF(315, 254), QPointF(308, 248)});
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x6B5533));
    p.drawPath(fittedText(QStringLiteral("Vásárolj, építs, gyarapodj!"), serifFont(40, false, true),
                          QRectF(160, 258, 310, 22)));
}

// The outline is given in fractions of the box, so the bolt stretches with it. The edge is 7
// percent of the box's width, about 1 unit for a box 15 wide, and half of it falls outside the
// shape.
void drawBolt(QPainter& p, const QRectF& box, const QColor& fill, const QColor& edge) {
    const auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    p.setPen(pen(edge, box.width() * 0.07));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF{at(0.55, 0.0), at(0.05, 0.58), at(0.42, 0.55), at(0.28, 1.0), at(0.95, 0.38),
                            at(0.55, 0.42), at(0.80, 0.0)});
}

// The lattice's cell, in logical pixels so that the pattern looks the same at
// every window size. Its lines run at 45 degrees, one family through the
// rect's top-left corner shifted by `shift`, the other through the corner
// itself, with a dot in every cell: the whole pattern repeats every cell.
constexpr qreal LatticeCell = 24;

// Lines run from the area's top edge to its bottom edge and may start or end beyond its sides, so
// the caller has to clip them. `origin` fixes where the pattern begins, independent of which area
// is being covered.
void drawLattice(QPainter& p, const QRectF& area, QPointF origin, qreal shift) {
    p.setPen(pen(rgb(0xAEEFF2), 1));
    const qreal cell = LatticeCell;
    // Lines u - v = shift + k cell and u + v = k cell, u and v measured from
    // `origin`, across the whole area.
    const qreal u0 = area.left() - origin.x(), v0 = area.top() - origin.y();
    const qreal w = area.width(), h = area.height();
    // u - v is smallest at the bottom-left corner, so the first line is the last lattice value not
    // above that. For an area 72 wide and 48 high at the origin with shift 0, the lines run from
    // -48 to 72 in steps of 24, six in all.
    const qreal firstA = std::floor((u0 - (v0 + h) - shift) / cell) * cell + shift;
    for (qreal d = firstA; d <= u0 + w - v0; d += cell)
        p.drawLine(QPointF(origin.x() + v0 + d, area.top()), QPointF(origin.x() + v0 + h + d, area.bottom()));
    // The same for u + v, which is smallest at the top-left corner and largest at the bottom
    // right: 0 to 120 in that example.
    const qreal firstB = std::floor((u0 + v0) / cell) * cell;
    for (qreal d = firstB; d <= u0 + w + v0 + h; d += cell)
        p.drawLine(QPointF(origin.x() + d - v0, area.top()), QPointF(origin.x() + d - v0 - h, area.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xEAFFFF));
    // Dots sit on rows at whole cells and on columns half a cell along. Both loops begin at or
    // before the area's edge and run up to a cell past it, so that a dot cut by the edge is still
    // drawn.
    const qreal firstY = std::floor(v0 / cell) * cell;
    const qreal firstX = std::floor((u0 - cell / 2) / cell) * cell + cell / 2;
    for (qreal y = firstY; y < v0 + h + cell; y += cell)
        for (qreal x = firstX; x < u0 + w + cell; x += cell)
            p.drawEllipse(QPointF(origin.x() + x, origin.y() + y), 1.6, 1.6);
}

// Whether the rect falls on whole device pixels: then one painted cell can be
// repeated instead of drawing a thousand dots and long lines at start-up.
bool onWholePixels(const QPainter& p, const QRectF& rect) {
    // Only an unchanged or shifted painter passes; scaling or rotation would resample the repeated
    // cell.
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    const QRectF device = t.mapRect(rect);
    // The small tolerance absorbs rounding error in the mapped coordinates.
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    return whole(device.left()) && whole(device.top()) && whole(device.width()) && whole(device.height());
}

} // namespace


// Fills the rect, then lays the lattice over it, either from one repeated cell or line by line.
// The shift is the height's distance to the next whole cell: at height 100 it is 20, and the
// bottom-left corner, where u - v is -100, then lies on a line because -100 = 20 - 5 x 24. The
// outer fmod turns a full 24 into 0 when the height is already a multiple.
void paintWindowBackground(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(WindowColour));
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    p.save();
    // Intersecting keeps the clip the caller may already have set, such as the part of a window
    // being repainted.
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    // The first family of lines starts at the bottom-left corner.
    const qreal shift = std::fmod(LatticeCell - std::fmod(rect.height(), LatticeCell), LatticeCell);
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int tilePixels = qRound(LatticeCell * dpr);
    // A cell must also come out as a whole number of pixels. At a ratio of 1 it is 24; at 1.1 it
    // would be 26.4, and a rounded tile would drift further from the true pattern with each
    // repeat.
    if (onWholePixels(p, rect) && std::abs(tilePixels - LatticeCell * dpr) < 1e-6) {
        QPixmap tile(tilePixels, tilePixels);
        tile.setDevicePixelRatio(dpr);
        // A new pixmap has undefined content, so the ground colour goes in first.
        tile.fill(rgb(WindowColour));
        {
            // The inner block ends this painter before the tile is drawn from.
            QPainter t(&tile);
            t.setRenderHint(QPainter::Antialiasing);
            // Drawn over a wider area, so that what crosses the cell's edges
            // comes in from its neighbours as it would on the whole window.
            const QRectF cell(0, 0, LatticeCell, LatticeCell);
            // Measuring from (0, 0) matches the other branch, because the tiling starts at the
            // rect's top-left corner.
            drawLattice(t, cell.adjusted(-LatticeCell, -LatticeCell, LatticeCell, LatticeCell), QPointF(0, 0), shift);
        }
        p.drawTiledPixmap(rect, tile);
    } else {
        drawLattice(p, rect, rect.topLeft(), shift);
    }
    p.restore();
}

// Paints the map from the ground up: paper, grid, hill, streets and parks, then the river over
// them, and the island, bridges, boat, dice panel, compass and title on top. The ground is filled
// before the canvas is checked, so the rect is covered even if nothing else can be drawn.
void paintCentre(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(0xF4EAD2));
    Canvas canvas(p, rect, {CentreW, CentreH});
    if (!canvas.valid())
        return;

    // Parchment, lighter towards the middle.
    QRadialGradient paper(QPointF(315, 290), 470);
    // The paper stays light to about 305 units from the middle (0.65 x 470) and darkens beyond
    // that. The furthest corners are about 465 away, so they get nearly the full edge colour.
    paper.setColorAt(0, rgb(0xFFFCF3));
    paper.setColorAt(0.65, rgb(0xFAF2DF));
    paper.setColorAt(1, rgb(0xEFE2C3));
    p.fillRect(QRectF(0, 0, CentreW, CentreH), paper);

    // Faint graticule, as on an old map.
    p.setPen(pen(QColor(180, 150, 100, 34), 0.8));
    for (qreal x = 70; x < CentreW; x += 70)
        p.drawLine(QPointF(x, 0), QPointF(x, CentreH));
    for (qreal y = 70; y < CentreH; y += 70)
        p.drawLine(QPointF(0, y), QPointF(CentreW, y));

    // Both helpers take a fraction of the river's length. The angle comes back in degrees, counted
    // anticlockwise, while the painter turns clockwise, which is why it is negated wherever it is
    // used.
    const QPainterPath river = riverPath();
    auto riverPoint = [&](qreal t) { return river.pointAtPercent(t); };
    auto riverAngle = [&](qreal t) { return river.angleAtPercent(t); };

    // The hill on the west bank, drawn as contour rings.
    p.setBrush(rgb(0xE9EFD2));
    p.setPen(Qt::NoPen);
    drawBlob(p, QPointF(58, 118), 54, 66, 1.3);
    p.setBrush(Qt::NoBrush);
    // Each ring is smaller than the last, down to radii 17 and 21, and shifts slightly up and to
    // the right. The seed changes too, so the rings are not scaled copies of one another.
    for (int i = 0; i < 4; ++i) {
        p.setPen(pen(QColor(150, 125, 80, 70), 0.8));
        drawBlob(p, QPointF(56 + i * 1.5, 116 - i * 2), 50 - i * 11, 60 - i * 13, 1.3 + i * 0.4);
    }

    // Boulevards on the east bank: two half rings round a point of the river
    // and avenues leaving it, all pale.
    const QPointF hub = riverPoint(0.42);
    for (qreal radius : {150.0, 235.0}) {
        QPainterPath ring;
        // Without this move the arc would be joined to the path's start at (0, 0) by a straight
        // line. The sweep of -170 runs clockwise from 128 degrees, at the upper left, over the top
        // to -42, at the lower right.
        ring.arcMoveTo(QRectF(hub.x() - radius, hub.y() - radius, 2 * radius, 2 * radius), 128);
        ring.arcTo(QRectF(hub.x() - radius, hub.y() - radius, 2 * radius, 2 * radius), 128, -170);
        drawStreet(p, ring, 2.4);
    }
    // Unlike the arc's angles, these go through cos and sin with y downwards, so -40 leads up and
    // to the right. Each avenue starts 30 units from the hub, beyond the river's 22-unit half
    // width, and crosses both rings.
    for (double deg : {-40.0, -5.0, 30.0}) {
        const double a = deg * Pi / 180;
        QPainterPath avenue(hub + QPointF(30 * std::cos(a), 30 * std::sin(a)));
        avenue.lineTo(hub + QPointF(330 * std::cos(a), 330 * std::sin(a)));
        drawStreet(p, avenue, 2.0);
    }
    // West bank streets following the river.
    {
        // Reuses the river's own curve, shifted, so the street keeps following it if the river is
        // reshaped.
        QPainterPath bankStreet = river.translated(-34, 10);
        drawStreet(p, bankStreet, 1.8);
        QPainterPath westRoad(QPointF(0, 300));
        westRoad.cubicTo(60, 290, 120, 300, 190, 350);
        westRoad.cubicTo(240, 385, 300, 395, 345, 390);
        drawStreet(p, westRoad, 2.0);
    }

    // Parks.
    drawPark(p, QPointF(262, 452), 44, 24, 2.1);
    drawPark(p, QPointF(500, 124), 30, 16, 4.7);
    drawPark(p, QPointF(536, 352), 34, 22, 0.6);

    // The river: sandy banks, water, a lighter current.
    p.setBrush(Qt::NoBrush);
    // Three strokes on one centre line, each narrower than the last: 44, 38 and 20. That leaves 3
    // units of sand and 9 of darker water on each side, and covers the streets that reach into the
    // river.
    p.setPen(pen(rgb(0xDCCFA6), 44));
    p.drawPath(river);
    p.setPen(pen(rgb(0xB2E2EE), 38));
    p.drawPath(river);
    p.setPen(pen(rgb(0xC9F4FA), 20));
    p.drawPath(river);
    p.setPen(pen(QColor(255, 255, 255, 150), 1.1));
    // Fourteen short ripples from 0.04 to 0.95 of the length. (i % 3) - 1 gives -1, 0 and 1 in
    // turn, placing them 9 units to one side, in the middle, or 9 to the other, within the water's
    // half width of 19.
    for (int i = 0; i < 14; ++i) {
        const qreal t = 0.04 + i * 0.07;
        const QPointF c = riverPoint(t);
        const double a = -riverAngle(t) * Pi / 180;
        const QPointF side(std::cos(a + Pi / 2) * ((i % 3) - 1) * 9, std::sin(a + Pi / 2) * ((i % 3) - 1) * 9);
        const QPointF along(std::cos(a) * 5, std::sin(a) * 5);
        p.drawLine(c + side - along, c + side + along);
    }

    // The long island.
    {
        const qreal t = 0.80;
        const QPointF c = riverPoint(t);
        p.save();
        p.translate(c);
        // From here x runs along the river, so the island's 26 by 6.5 radii lie lengthwise in the
        // current.
        p.rotate(-riverAngle(t));
        p.setPen(pen(rgb(0xA9C98C), 1.0));
        p.setBrush(rgb(0xD5E8BE));
        p.drawEllipse(QPointF(0, 0), 26, 6.5);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xB5D59A));
        // Seven trees in a zigzag. For negative odd i the remainder is -1, which still counts as
        // true, so the alternation holds on both sides of zero.
        for (int i = -3; i <= 3; ++i)
            p.drawEllipse(QPointF(i * 6.5, (i % 2) ? 1.5 : -1.5), 2.4, 2.4);
        p.restore();
    }

    // Bridges across the river.
    for (qreal t : {0.16, 0.58, 0.68, 0.92}) {
        const QPointF c = riverPoint(t);
        p.save();
        p.translate(c);
        // The extra 90 degrees make x run across the river. A deck from -27 to 27 is 54 long
        // against 44 of sand and water, so it rests 5 units on each bank.
        p.rotate(-riverAngle(t) + 90);
        p.setPen(pen(rgb(0x9C8A66), 7.5));
        p.drawLine(QPointF(-27, 0), QPointF(27, 0));
        // The lighter stroke leaves 1.5 units of the darker one along each edge as a railing.
        p.setPen(pen(rgb(0xFBF6EA), 4.5));
        p.drawLine(QPointF(-27, 0), QPointF(27, 0));
        p.setPen(pen(rgb(0x9C8A66), 1.0));
        for (qreal x : {-10.0, 0.0, 10.0})
            p.drawLine(QPointF(x, -4.2), QPointF(x, 4.2));
        p.restore();
    }

    // A small sailing boat downstream.
    {
        // Anchored near the river's end and then lifted 30 units. It is not rotated, so the mast
        // stays upright whatever the current's direction.
        const QPointF c = riverPoint(0.985) + QPointF(-2, -30);
        p.setPen(pen(rgb(0x6E5634), 0.9));
        p.setBrush(rgb(0xA8412F));
        QPainterPath hull(c + QPointF(-7, 0));
        hull.lineTo(c + QPointF(7, 0));
        hull.lineTo(c + QPointF(4.5, 3.5));
        hull.lineTo(c + QPointF(-4.5, 3.5));
        hull.closeSubpath();
        p.drawPath(hull);
        p.setBrush(rgb(0xFFFDF6));
        p.drawPolygon(QPolygonF{c + QPointF(0, -1), c + QPointF(0, -15), c + QPointF(6.5, -1)});
    }

    // The panel under the dice, in the window's own colour so that the die
    // pictures' corners disappear into it.
    {
        const QRectF tray(466, 427, 140, 190);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 95, 50, 35));
        p.drawRoundedRect(tray.translated(2, 3), 12, 12);
        p.setBrush(rgb(WindowColour));
        p.setPen(pen(rgb(0x86BFC8), 1.2));
        p.drawRoundedRect(tray, 12, 12);
    }

    // These come after the whole map because they lie across it; the title card covers part of the
    // river.
    drawCompass(p, QPointF(92, 420), 50);
    drawTitle(p);

    // Map border: a double sepia rule.
    p.setBrush(Qt::NoBrush);
    // The brush has to be empty here, or drawRect would fill over the finished map.
    p.setPen(pen(rgb(0x9C7F52), 2.0));
    p.drawRect(QRectF(2, 2, CentreW - 4, CentreH - 4));
    p.setPen(pen(rgb(0xC2A878), 0.8));
    p.drawRect(QRectF(6, 6, CentreW - 12, CentreH - 12));
}

// Paints no ground of its own, so whatever lies behind shows round the card and the clover. The
// card is drawn about its own middle in a shifted frame tilted 9 degrees anticlockwise, and
// restore() ends that frame before the clover is placed in plain canvas units.
void paintLuck(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {72, 72});
    if (!canvas.valid())
        return;
    p.save();
    p.translate(34, 36);
    p.rotate(-9);
    const QRectF card(-18, -25, 36, 50);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 0, 10, 70));
    p.drawRoundedRect(card.translated(2, 2.5), 4, 4);
    QLinearGradient paper(card.topLeft(), card.bottomRight());
    paper.setColorAt(0, rgb(0xFFFFFF));
    paper.setColorAt(1, rgb(0xFBEFD8));
    p.setBrush(paper);
    p.setPen(pen(rgb(0x8E1A2C), 1.3));
    p.drawRoundedRect(card, 4, 4);
    p.setPen(pen(rgb(0xD9A441), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(2.5, 2.5, -2.5, -2.5), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xB3122E));
    p.drawPath(fittedText(QStringLiteral("?"), serifFont(60, true), QRectF(-12, -19, 24, 36)));
    p.restore();

    // A four-leaf clover over the card's corner.
    const QPointF c(55, 55);
    p.setPen(pen(rgb(0x1E6B2E), 0.9));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem(c);
    stem.quadTo(c + QPointF(4, 8), c + QPointF(9, 11));
    p.drawPath(stem);
    // One leaf is described pointing up, with a notch at its tip, and turned to the four
    // diagonals. Saving and restoring round each leaf keeps the rotations from adding up; the
    // gradient is set in the leaf's own frame and turns with it.
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(c);
        p.rotate(45 + i * 90);
        QPainterPath leaf(QPointF(0, 0));
        leaf.cubicTo(QPointF(-7, -3), QPointF(-6, -11), QPointF(0, -7.5));
        leaf.cubicTo(QPointF(6, -11), QPointF(7, -3), QPointF(0, 0));
        QLinearGradient g(0, 0, 0, -10);
        g.setColorAt(0, rgb(0x2E8B3E));
        g.setColorAt(1, rgb(0x57C46A));
        p.setBrush(g);
        p.drawPath(leaf);
        p.restore();
    }
}

// Built round x = 36, the middle of the 72-unit canvas. The lid juts out 3 units past the body on
// each side and overlaps its top by 1, so no gap shows between them.
void paintSurprise(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {72, 72});
    if (!canvas.valid())
        return;
    const QColor edge = rgb(0x5A0A18);
    const QColor ribbon = rgb(0xFFD23F);
    // Shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 60, 0, 70));
    p.drawRoundedRect(QRectF(18, 40, 38, 26), 2, 2);
    // Body and lid.
    QLinearGradient red(16, 0, 56, 0);
    red.setColorAt(0, rgb(0xE8404E));
    red.setColorAt(1, rgb(0xB01828));
    p.setPen(pen(edge, 1.1));
    p.setBrush(red);
    p.drawRect(QRectF(17, 37, 38, 26));
    p.setBrush(rgb(0xF0505C));
    p.drawRect(QRectF(14, 28, 44, 10));
    // Ribbons.
    p.setBrush(ribbon);
    p.setPen(pen(rgb(0x9A6A00), 0.8));
    p.drawRect(QRectF(32.5, 37, 7, 26));
    p.drawRect(QRectF(32, 28, 8, 10));
    // Bow: two loops and two tails.
    auto loop = [&](qreal sign) {
        // `sign` mirrors the loop about x = 36. It draws with the ribbon's pen and brush, which
        // therefore have to be set beforehand.
        QPainterPath path(QPointF(36, 28));
        path.cubicTo(QPointF(36 + sign * 4, 16), QPointF(36 + sign * 16, 14), QPointF(36 + sign * 13, 24));
        path.cubicTo(QPointF(36 + sign * 11, 28), QPointF(36 + sign * 4, 28), QPointF(36, 28));
        p.drawPath(path);
    };
    loop(-1);
    loop(1);
    // The knot hides the point where both loops start.
    p.drawEllipse(QPointF(36, 26.5), 3.3, 2.8);
    // Sparkles.
    auto sparkle = [&](QPointF c, qreal r) {
        // Each side is a curve pulled towards the centre, which leaves four thin points.
        QPainterPath star(c + QPointF(0, -r));
        star.quadTo(c, c + QPointF(r, 0));
        star.quadTo(c, c + QPointF(0, r));
        star.quadTo(c, c + QPointF(-r, 0));
        star.quadTo(c, c + QPointF(0, -r));
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xFFFFFF));
        p.drawPath(star);
    };
    sparkle(QPointF(12, 18), 5);
    sparkle(QPointF(61, 15), 4);
    sparkle(QPointF(63, 44), 3.5);
    sparkle(QPointF(8, 50), 3);
}

// Drawn facing left. The wheels follow the body so that they overlap it, and the coupling rod
// follows the wheels.
void paintTrain(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {72, 72});
    if (!canvas.valid())
        return;
    const QColor yellow = rgb(0xFFD23F);
    const QColor light = rgb(0xFFF4B8);
    const QColor white = rgb(0xFFFFFF);
    const QColor navy = rgb(0x000080);
    const QColor edge = rgb(0x0A0A3A);

    // Rails and sleepers.
    p.setPen(pen(rgb(0x7F86B8), 1.0));
    for (qreal x = 6; x <= 66; x += 6)
        p.drawLine(QPointF(x - 1.5, 69), QPointF(x + 1.5, 69));
    p.setPen(pen(rgb(0xC8CCE8), 1.4));
    p.drawLine(QPointF(2, 67.5), QPointF(70, 67.5));

    // Boiler.
    QLinearGradient boiler(0, 37, 0, 52);
    // The gradient covers y 37 to 52, the boiler's height, and is used again for the cab. Beyond
    // that range the end colours simply continue, so the cab's upper part is plain light yellow.
    boiler.setColorAt(0, light);
    boiler.setColorAt(0.35, yellow);
    boiler.setColorAt(1, rgb(0xD9A400));
    p.setPen(pen(edge, 0.9));
    p.setBrush(boiler);
    p.drawRoundedRect(QRectF(12, 37, 34, 15), 3, 3);
    p.setPen(pen(rgb(0xA07800), 0.8));
    for (qreal x : {22.0, 32.0})
        p.drawLine(QPointF(x, 37.6), QPointF(x, 51.4));
    // Smoke box front and lamp.
    p.setPen(pen(edge, 0.9));
    p.setBrush(rgb(0xE3E6F4));
    p.drawRoundedRect(QRectF(8, 38.5, 6, 12), 2, 2);
    p.setBrush(light);
    p.drawEllipse(QPointF(9.5, 35), 2.3, 2.3);
    // Chimney and dome.
    p.setBrush(white);
    p.drawPolygon(QPolygonF{QPointF(15.5, 27), QPointF(24.5, 27), QPointF(22, 37), QPointF(18, 37)});
    p.setBrush(yellow);
    p.drawRect(QRectF(15, 26, 10, 2.5));
    p.setBrush(white);
    // Angles here are in sixteenths of a degree, so this is the upper half of a circle whose flat
    // side lies at y = 37, on top of the boiler.
    p.drawChord(QRectF(28, 33, 8, 8), 0, 180 * 16);
    // Cab.
    p.setBrush(boiler);
    p.drawRect(QRectF(45, 29, 17, 24));
    p.setBrush(white);
    p.drawRoundedRect(QRectF(43, 26, 21, 3.5), 1.2, 1.2);
    p.setBrush(navy);
    p.setPen(pen(white, 1.2));
    p.drawRoundedRect(QRectF(49, 32.5, 9, 8), 1.2, 1.2);
    // Footplate and buffer beam.
    p.setPen(pen(edge, 0.8));
    p.setBrush(white);
    p.drawRect(QRectF(6, 52, 58, 3));
    p.setBrush(rgb(0xE05050));
    p.drawRect(QRectF(4, 50.5, 3, 5));
    // Cowcatcher.
    p.setBrush(light);
    p.drawPolygon(QPolygonF{QPointF(8, 55), QPointF(14, 55), QPointF(14, 64), QPointF(3, 64)});

    // Wheels: navy discs with white rims and a coupling rod.
    auto wheel = [&](QPointF c, qreal r) {
        p.setPen(pen(white, 1.6));
        p.setBrush(navy);
        p.drawEllipse(c, r, r);
        p.setPen(pen(white, 0.6));
        // Four lines through the hub make eight spokes.
        for (int i = 0; i < 4; ++i) {
            const double a = i * Pi / 4;
            p.drawLine(c + QPointF(r * std::cos(a), r * std::sin(a)), c - QPointF(r * std::cos(a), r * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(c, 1.3, 1.3);
    };
    // The small and the large wheels both reach down to y = 67 (62.5 + 4.5 and 60 + 7), so they
    // stand on the same rail. A change of radius needs a matching change of centre.
    wheel(QPointF(20, 62.5), 4.5);
    wheel(QPointF(35, 60), 7);
    wheel(QPointF(53, 60), 7);
    p.setPen(pen(rgb(0xFF9A3A), 1.6));
    // Joins the two large wheels 3 units below their hubs.
    p.drawLine(QPointF(35, 63), QPointF(53, 63));

    // A little steam, kept low so the station's name stays clear.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(27, 23), 3.6, 2.6);
    p.drawEllipse(QPointF(33, 21), 3, 2.2);
    p.setBrush(QColor(255, 255, 255, 100));
    p.drawEllipse(QPointF(38.5, 19.5), 2.4, 1.8);
}

void paintElectricity(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {72, 72});
    if (!canvas.valid())
        return;
    const QPointF c(32, 30);
    // Rays, none towards the top right where the owner's digit stands.
    p.setPen(pen(rgb(0xFFE45C), 2.2));
    // With y downwards, 270 is straight up. The steps are 30 degrees, leaving out 300 and 330 at
    // the upper right and also 60 to 120 below the bulb.
    for (double deg : {150.0, 180.0, 210.0, 240.0, 270.0, 0.0, 30.0}) {
        const double a = deg * Pi / 180;
        p.drawLine(c + QPointF(20 * std::cos(a), 20 * std::sin(a)), c + QPointF(27 * std::cos(a), 27 * std::sin(a)));
    }
    QRadialGradient halo(c, 26);
    halo.setColorAt(0, QColor(255, 240, 150, 150));
    // Fades to the same colour at alpha 0, so only the strength of the glow changes, not its hue.
    halo.setColorAt(1, QColor(255, 240, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 26, 26);
    drawBulb(p, c, 14.5, 1.0);
    drawBolt(p, QRectF(50, 42, 15, 26), rgb(0xFFE03A), rgb(0x3A2A00));
}

void paintWater(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {72, 72});
    if (!canvas.valid())
        return;
    // The tap on the right, clear of the owner's digit at the top left.
    drawTap(p, QPointF(36, 44), 0.95, rgb(0x2A6EBB));
    // Two drops, the lower one smaller, fall in line with the puddle at x = 36.
    paintDrop(p, QPointF(36, 53), 6, 8);
    paintDrop(p, QPointF(36, 63.5), 5, 7);
    p.setPen(pen(rgb(0x2F80E0), 0.9));
    p.setBrush(rgb(0x9CCAF2));
    p.drawEllipse(QPointF(36, 69.5), 11, 2.2);
}

// Draws one to four small houses, or a single large building for five. Any other count, zero
// included, leaves the rect untouched.
void paintBuildings(QPainter& p, const QRectF& rect, int houses) {
    if (houses < 1 || houses > 5)
        return;
    Canvas canvas(p, rect, {32, 10});
    if (!canvas.valid())
        return;
    const QColor edge = rgb(0x1E1E1E);
    // A house: a front with a pitched roof, lit from the left like the
    // board's other pictures.
    const auto house = [&](qreal left, qreal width, const QColor& wall, const QColor& roof) {
        const qreal eaves = 4.2, ground = 9.6, top = 0.6;
        QLinearGradient front(left, 0, left + width, 0);
        front.setColorAt(0, mix(wall, QColor(Qt::white), 0.35));
        front.setColorAt(1, wall);
        p.setPen(pen(edge, 0.6));
        p.setBrush(front);
        // The front is 0.8 narrower than the roof on each side, which forms the eaves; the roof's
        // base sits 0.4 lower than the wall's top so that the two overlap.
        p.drawRect(QRectF(left + 0.8, eaves, width - 1.6, ground - eaves));
        p.setBrush(roof);
        p.drawPolygon(QPolygonF{QPointF(left, eaves + 0.4), QPointF(left + width / 2, top),
                                QPointF(left + width, eaves + 0.4)});
        // The door.
        p.setPen(Qt::NoPen);
        p.setBrush(mix(roof, edge, 0.4));
        p.drawRect(QRectF(left + width / 2 - 0.9, ground - 2.8, 1.8, 2.8));
    };
    if (houses == 5) {
        // 18 units wide from x = 7 puts the building in the middle of the 32-unit strip.
        house(7, 18, rgb(0xE0393E), rgb(0x8E1B1F));
        // A row of lit windows either side of the door.
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xFFF4B8));
        for (qreal x : {10.0, 13.0, 19.0, 22.0})
            p.drawRect(QRectF(x - 0.8, 5.2, 1.6, 1.4));
        return;
    }
    // Up to four in a row, centred.
    const qreal width = 7.4, gap = 0.8;
    // Four houses fill the strip exactly (4 x 7.4 + 3 x 0.8 = 32) and start at 0; two take 15.6
    // and start at 8.2. Wider houses or gaps would push a row of four over the edges.
    const qreal row = houses * width + (houses - 1) * gap;
    for (int i = 0; i < houses; ++i)
        house((32 - row) / 2 + i * (width + gap), width, rgb(0x2FA84F), rgb(0x17602C));
}

} // namespace vk::art
