/*
 * Paints two tall pictures, a power station at dusk and a water tower beside a wall with a tap,
 * and two small animated strips, a glowing bulb and falling drops, to lay over them. Each function
 * first puts one flat colour on the given rectangle, then opens a Canvas and works in fixed design
 * units, 232 x 400 for the pictures. A strip takes its ground from the same colour constant as the
 * flat area of its picture, so that its edges vanish there. Painting runs from back to front, so
 * the order of the steps decides what covers what. No animation state is kept between calls: the
 * frame number alone selects the phase.
 */
#include "ui/art/card_art.h"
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

void paintPowerStation(QPainter& p, const QRectF& rect) {
    // The flat ground comes before the canvas is checked, so the early return does not skip it.
    fillGround(p, rect, rgb(PowerSkyColour));
    Canvas canvas(p, rect, {232, 400});
    if (!canvas.valid())
        return;
    // Sky: flat at the top where the glowing light is laid over it, warmer
    // towards the horizon.
    p.fillRect(QRectF(0, 0, 232, 400), rgb(PowerSkyColour));
    // The first stop repeats the sky colour, so no seam shows at y 100 where the gradient begins.
    // The middle stop lies at 100 + 0.55 * 220 = 221.
    QLinearGradient dusk(0, 100, 0, 320);
    dusk.setColorAt(0, rgb(PowerSkyColour));
    dusk.setColorAt(0.55, rgb(0x4A5592));
    dusk.setColorAt(1, rgb(0xE29A6C));
    p.fillRect(QRectF(0, 100, 232, 220), dusk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240, 220));
    for (QPointF star : {QPointF(14, 14), QPointF(22, 62), QPointF(214, 20), QPointF(224, 72), QPointF(12, 108),
                         QPointF(206, 104), QPointF(118, 12), QPointF(64, 100), QPointF(168, 96), QPointF(28, 36),
                         QPointF(150, 16), QPointF(96, 104)})
        p.drawEllipse(star, 1.1, 1.1);

    // Far hills.
    QPainterPath hills(QPointF(0, 300));
    hills.cubicTo(40, 280, 80, 292, 120, 286);
    hills.cubicTo(160, 280, 200, 272, 232, 284);
    // The hills reach down to y 330, 8 units below the top of the ground painted next, which hides
    // their lower edge.
    hills.lineTo(232, 330);
    hills.lineTo(0, 330);
    hills.closeSubpath();
    p.setBrush(rgb(0x3A3F6A));
    p.drawPath(hills);
    // Ground.
    QLinearGradient ground(0, 322, 0, 400);
    ground.setColorAt(0, rgb(0x2E3A34));
    ground.setColorAt(1, rgb(0x1C2420));
    p.fillRect(QRectF(0, 322, 232, 78), ground);

    // Conductors sag from the pylon's arms out of the picture, behind the
    // station.
    const QPointF pylonTop(187, 118);
    // Each pair is an arm's height and its half width; the wires here and the pylon below both
    // read it, so they stay together. The upper arm runs from x 161 to 213.
    const std::array<std::pair<qreal, qreal>, 2> arms{{{150.0, 26.0}, {186.0, 36.0}}};
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(200, 206, 220, 200), 0.9));
    for (const auto& [y, half] : arms) {
        for (qreal side : {-1.0, 1.0}) {
            const QPointF tip(pylonTop.x() + side * half, y + 6);
            // Both ends lie 2 units outside the 232 wide picture, so no wire is seen to stop short
            // of the edge.
            const QPointF end = side < 0 ? QPointF(-2, y + 34) : QPointF(234, y + 16);
            QPainterPath wire(tip);
            // A quadratic curve passes halfway between its chord and its control point, so the 16
            // units here give a sag of 8 in the middle.
            wire.quadTo((tip + end) / 2 + QPointF(0, 16), end);
            p.drawPath(wire);
        }
    }

    // Smoke drifting right from the chimneys.
    p.setPen(Qt::NoPen);
    // The puffs grow and fade as they drift: alpha runs 110, 94, 78, 62, 46. An eighth puff would
    // make it negative, which is not a valid colour.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(200, 196, 220, 110 - i * 16));
        p.drawEllipse(QPointF(48 + i * 11, 124 - i * 6), 7 + i * 2.5, 5 + i * 1.5);
        p.drawEllipse(QPointF(78 + i * 11, 124 - i * 5), 6 + i * 2.5, 4.5 + i * 1.5);
    }
    // Chimneys with red and white bands.
    auto chimney = [&](qreal cx) {
        QPolygonF shaft{QPointF(cx - 6, 130), QPointF(cx + 6, 130), QPointF(cx + 8.5, 240), QPointF(cx - 8.5, 240)};
        // The gradient is in picture coordinates, not relative to the shape, so each chimney needs
        // its own, placed around cx.
        QLinearGradient brick(cx - 9, 0, cx + 9, 0);
        brick.setColorAt(0, rgb(0xC9C2BC));
        brick.setColorAt(1, rgb(0x8A8480));
        p.setPen(pen(rgb(0x1A1A2A), 1));
        p.setBrush(brick);
        p.drawPolygon(shaft);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xC0392B));
        // The shaft's half width grows from 6 to 8.5 over 110 units, about 0.023 per unit. The
        // bands follow that slope and start at 6.3, so they stand out slightly on both sides.
        for (qreal y : {134.0, 152.0})
            p.drawRect(QRectF(cx - 6.3 - (y - 130) * 0.023, y, 12.6 + (y - 130) * 0.046, 7));
    };
    // Both chimneys must come before the hall, whose roof covers their feet at y 240.
    chimney(48);
    chimney(80);

    // The hall.
    QLinearGradient wall(0, 236, 0, 326);
    wall.setColorAt(0, rgb(0x8C5A44));
    wall.setColorAt(1, rgb(0x5E3A2C));
    p.setPen(pen(rgb(0x2A1810), 1));
    p.setBrush(wall);
    p.drawRect(QRectF(22, 240, 124, 86));
    p.setBrush(rgb(0x4A2C22));
    p.drawPolygon(QPolygonF{QPointF(18, 242), QPointF(84, 222), QPointF(150, 242)});
    // Lit windows, a few dark ones for life.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 6; ++col) {
            const QRectF w(32 + col * 18.5, 254 + row * 30, 9, 20);
            // Counting row by row from 0, windows 3 and 8 stay dark: the fourth in the upper row
            // and the third in the lower.
            const bool lit = (row * 6 + col) % 5 != 3;
            if (lit) {
                // The halo reaches 3 units beyond the window and goes first, so the window covers
                // its middle. It switches the pen off, which is why the outline pen is set again
                // for every window.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 214, 90, 60));
                p.drawRoundedRect(w.adjusted(-3, -3, 3, 3), 4, 4);
            }
            p.setPen(pen(rgb(0x2A1810), 0.8));
            p.setBrush(lit ? rgb(0xFFD54A) : rgb(0x2E2440));
            p.drawRoundedRect(w, 4, 4);
        }
    }
    // The door is outlined with the pen left by the last window.
    p.setBrush(rgb(0x2A1810));
    p.drawRect(QRectF(76, 306, 16, 20));

    // The pylon with its lines.
    const QColor metal = rgb(0xC9CED8);
    p.setPen(pen(metal, 1.6));
    const QPointF apex = pylonTop;
    const QPointF footL(162, 330), footR(212, 330);
    const QPointF topL(182, 140), topR(192, 140);
    p.drawLine(apex, topL);
    p.drawLine(apex, topR);
    p.drawLine(topL, footL);
    p.drawLine(topR, footR);
    p.setPen(pen(metal, 0.9));
    for (int i = 0; i < 8; ++i) {
        // The legs are cut into eight equal parts, each 190 / 8 = 23.75 units high. Every part
        // gets two crossing diagonals and a bar at its lower end, so the last bar joins the feet.
        const double t0 = i / 8.0, t1 = (i + 1) / 8.0;
        const QPointF l0 = topL + (footL - topL) * t0, r0 = topR + (footR - topR) * t0;
        const QPointF l1 = topL + (footL - topL) * t1, r1 = topR + (footR - topR) * t1;
        p.drawLine(l0, r1);
        p.drawLine(r0, l1);
        p.drawLine(l1, r1);
    }
    p.setPen(pen(metal, 1.5));
    // The braces end at x 183 and 191, just inside the legs, so each arm appears to be carried by
    // the lattice.
    for (const auto& [y, half] : arms) {
        p.drawLine(QPointF(187 - half, y), QPointF(187 + half, y));
        p.drawLine(QPointF(187 - half, y), QPointF(183, y + 8));
        p.drawLine(QPointF(187 + half, y), QPointF(191, y + 8));
    }
    // Road lamps along the front.
    for (qreal x : {12.0, 160.0, 222.0}) {
        p.setPen(pen(rgb(0x9A9AAA), 1));
        p.drawLine(QPointF(x, 360), QPointF(x, 340));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 90, 90));
        p.drawEllipse(QPointF(x, 339), 5, 5);
        p.setBrush(rgb(0xFFE58A));
        p.drawEllipse(QPointF(x, 339), 1.8, 1.8);
    }
    p.setPen(pen(QColor(255, 214, 90, 60), 2));
    p.drawLine(QPointF(0, 372), QPointF(232, 372));
}

void paintWaterWorks(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(WaterWallColour));
    Canvas canvas(p, rect, {232, 400});
    if (!canvas.valid())
        return;
    // The gradient ends at y 330 and keeps its last colour below that, where grass and wall cover
    // it.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0, rgb(0x86C6EC));
    sky.setColorAt(1, rgb(0xE2F5FC));
    p.fillRect(QRectF(0, 0, 232, 400), sky);
    // Clouds.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (QPointF c : {QPointF(150, 40), QPointF(166, 34), QPointF(182, 42), QPointF(30, 190), QPointF(44, 186)})
        p.drawEllipse(c, 14, 9);
    // Hills and grass.
    QPainterPath hills(QPointF(0, 300));
    hills.cubicTo(50, 280, 100, 296, 150, 290);
    hills.lineTo(150, 330);
    hills.lineTo(0, 330);
    hills.closeSubpath();
    p.setBrush(rgb(0xA8D392));
    p.drawPath(hills);
    QLinearGradient grass(0, 326, 0, 400);
    grass.setColorAt(0, rgb(0x86B86A));
    grass.setColorAt(1, rgb(0x5E9A4A));
    // Grass and hills run to x 150, 2 units under the wall that is painted later from x 148, so no
    // sky shows between them.
    p.fillRect(QRectF(0, 326, 150, 74), grass);

    // The water tower: a shaft, a round tank and a teal roof.
    const qreal cx = 64;
    QLinearGradient stone(cx - 16, 0, cx + 16, 0);
    stone.setColorAt(0, rgb(0xF2EADA));
    stone.setColorAt(1, rgb(0xC9BCA2));
    p.setPen(pen(rgb(0x6E6250), 1));
    p.setBrush(stone);
    p.drawPolygon(QPolygonF{QPointF(cx - 12, 140), QPointF(cx + 12, 140), QPointF(cx + 17, 336), QPointF(cx - 17, 336)});
    p.setPen(pen(rgb(0xB8AA8E), 0.8));
    // The joints follow the widening shaft, 5 units per side over 196, about 0.026 per unit. At y
    // 320 the half width is 12 + 180 * 0.026 = 16.7.
    for (qreal y = 170; y < 330; y += 30)
        p.drawLine(QPointF(cx - 12 - (y - 140) * 0.026, y), QPointF(cx + 12 + (y - 140) * 0.026, y));
    for (qreal y : {200.0, 260.0}) {
        p.setPen(pen(rgb(0x6E6250), 0.8));
        p.setBrush(rgb(0x5A86A8));
        p.drawRoundedRect(QRectF(cx - 3.5, y, 7, 14), 3.5, 3.5);
    }
    p.setPen(pen(rgb(0x6E6250), 0.8));
    p.setBrush(rgb(0x6E5A44));
    p.drawRoundedRect(QRectF(cx - 7, 316, 14, 20), 6, 6);
    QPainterPath tank;
    tank.moveTo(cx - 46, 74);
    tank.lineTo(cx + 46, 74);
    tank.lineTo(cx + 46, 124);
    // With both control points at y 146 the curve gets only three quarters of the way down from
    // 124, to 140.5. That just meets the top of the shaft at 140, so moving either one opens a
    // gap.
    tank.cubicTo(cx + 40, 146, cx - 40, 146, cx - 46, 124);
    tank.closeSubpath();
    QLinearGradient tankFill(cx - 46, 0, cx + 46, 0);
    tankFill.setColorAt(0, rgb(0xF8F2E4));
    tankFill.setColorAt(1, rgb(0xCDBFA4));
    p.setPen(pen(rgb(0x6E6250), 1));
    p.setBrush(tankFill);
    p.drawPath(tank);
    p.setPen(pen(rgb(0xB8AA8E), 1));
    p.drawLine(QPointF(cx - 46, 88), QPointF(cx + 46, 88));
    p.drawLine(QPointF(cx - 46, 118), QPointF(cx + 46, 118));
    p.setPen(pen(rgb(0x6E6250), 0.8));
    p.setBrush(rgb(0x5A86A8));
    for (int i = -2; i <= 2; ++i)
        p.drawRoundedRect(QRectF(cx + i * 15 - 3, 95, 6, 14), 3, 3);
    QLinearGradient roof(cx - 50, 0, cx + 50, 0);
    roof.setColorAt(0, rgb(0x4C9A9E));
    roof.setColorAt(1, rgb(0x245A5E));
    p.setPen(pen(rgb(0x1A3C3E), 1));
    p.setBrush(roof);
    // The eaves stand 6 units out from the tank on each side and lie 2 units below its top edge,
    // which they hide.
    p.drawPolygon(QPolygonF{QPointF(cx - 52, 76), QPointF(cx, 28), QPointF(cx + 52, 76)});
    p.setBrush(rgb(0xD9B24A));
    p.drawEllipse(QPointF(cx, 26), 3, 3);
    // Bushes at the foot of the tower.
    p.setPen(Qt::NoPen);
    for (QPointF b : {QPointF(34, 336), QPointF(44, 340), QPointF(92, 338), QPointF(102, 342)}) {
        p.setBrush(rgb(0x4E8A3C));
        p.drawEllipse(b, 9, 7);
        p.setBrush(rgb(0x6AA852));
        p.drawEllipse(b + QPointF(-2, -2), 5, 4);
    }

    // The wall with the tap; flat where the drops fall.
    p.setBrush(rgb(0xC9C1B0));
    p.setPen(pen(rgb(0x8A8270), 1));
    // The coping runs on to x 236, so its right outline falls beyond the picture's edge and the
    // wall seems to continue.
    p.drawRect(QRectF(146, 122, 90, 12));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(148, 134, 84, 266), rgb(WaterWallColour));
    p.fillRect(QRectF(148, 134, 3, 266), rgb(0xCFC8B8));
    // The main pipe from the tower into the wall.
    p.setPen(pen(rgb(0x2C3E55), 1));
    p.setBrush(steelVertical(340, 350));
    // The width is worked out so that the pipe starts at the side of the shaft's foot, x 81, and
    // ends exactly at the wall, x 148. It passes in front of the right-hand bushes.
    p.drawRect(QRectF(cx + 17, 340, 148 - cx - 17, 10));
    drawTap(p, QPointF(197, 240), 1.0, rgb(0x2A6EBB));
}

// Frame 0 is the unlit bulb, without halo or rays; frames 1 to 3 grow brighter. Other numbers are
// clamped to the nearest frame, so the table is never read out of bounds.
void paintGlow(QPainter& p, const QRectF& rect, int frame) {
    fillGround(p, rect, rgb(PowerSkyColour));
    Canvas canvas(p, rect, {164, 58});
    if (!canvas.valid())
        return;
    static constexpr std::array<double, 4> levels{0.0, 0.45, 0.75, 1.0};
    const double glow = levels[std::size_t(std::clamp(frame, 0, 3))];
    p.fillRect(QRectF(0, 0, 164, 58), rgb(PowerSkyColour));
    const QPointF c(82, 22);
    if (glow > 0) {
        // The halo is an ellipse that fades out before the strip's edges, so
        // no straight cut shows where the picture ends.
        const QPointF centre(82, 25);
        // At full glow the radius is 22 + 54 = 76, giving x 6 to 158 in the 164 wide strip. The
        // scale below flattens it to 24, giving y 1 to 49 of 58. Raising either number can bring
        // back a visible cut.
        const qreal radius = 22 + 54 * glow;
        p.save();
        p.translate(centre);
        p.scale(1, 24.0 / 76.0);
        QRadialGradient halo(QPointF(0, 0), radius);
        halo.setColorAt(0, QColor(255, 236, 140, int(230 * glow)));
        halo.setColorAt(0.45, QColor(255, 210, 90, int(110 * glow)));
        halo.setColorAt(1, QColor(255, 200, 80, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(0, 0), radius, radius);
        // The squashed coordinates must end here, or the rays and the bulb would be flattened too.
        p.restore();
        // Rays, longest sideways where the strip has room.
        p.setPen(pen(QColor(255, 240, 170, int(255 * glow)), 1.6));
        // The rays start on an 18 x 15 ellipse and end on one that grows with the glow, 68 x 23 at
        // full light.
        const qreal reachX = 18 + 50 * glow, reachY = 15 + 8 * glow;
        for (int i = 0; i < 12; ++i) {
            // The half step of 15 degrees keeps the rays off the exact horizontal and vertical.
            const double a = i * Pi / 6 + Pi / 12;
            p.drawLine(centre + QPointF(18 * std::cos(a), 15 * std::sin(a)),
                       centre + QPointF(reachX * std::cos(a), reachY * std::sin(a)));
        }
    }
    // The bulb comes last so that it lies over the halo and the inner ends of the rays; it is
    // drawn in the unlit frame as well.
    drawBulb(p, c, 13, glow);
}

void paintDrops(QPainter& p, const QRectF& rect, int frame) {
    fillGround(p, rect, rgb(WaterWallColour));
    Canvas canvas(p, rect, {58, 156});
    if (!canvas.valid())
        return;
    p.fillRect(QRectF(0, 0, 58, 156), rgb(WaterWallColour));
    // Frames are shown in the order 1, 2, 0: frame 1 is phase 0.
    const double phase = double((std::clamp(frame, 0, 2) + 2) % 3) / 3.0;
    const qreal spacing = 48;
    const qreal puddleTop = 142;

    // The puddle, with a ring that widens as a drop arrives.
    p.setPen(pen(rgb(0x2F6FB8), 0.9));
    p.setBrush(rgb(0x8EC0EE));
    p.drawEllipse(QPointF(29, 148), 20, 5);
    p.setBrush(Qt::NoBrush);
    // Over the three phases the ring's half width goes 5, 9, 13 while its alpha falls 200, 133,
    // 66, so it has nearly faded before it starts again.
    p.setPen(pen(QColor(255, 255, 255, int(200 * (1 - phase))), 1.1));
    p.drawEllipse(QPointF(29, 148), 5 + 12 * phase, 1.4 + 3 * phase);

    // The drop forming at the spout.
    const qreal bead = 2.5 + 3.0 * phase;
    paintDrop(p, QPointF(29, bead * 0.9), bead * 1.6, bead * 2.0);

    // Falling drops, drawn above the puddle only.
    p.save();
    // The clip cuts the drops at y 146, just inside the puddle, so they seem to sink in.
    // Intersecting keeps any clip already set instead of replacing it.
    p.setClipRect(QRectF(0, 0, 58, puddleTop + 4), Qt::IntersectClip);
    for (int n = 0; n < 4; ++n) {
        // Each frame moves a drop by a third of the spacing, 16 units. After three frames it
        // stands where the next one was, so the loop has no jump: the third drop goes 122, 138,
        // 154, then the cycle restarts.
        const qreal y = 26 + (n + phase) * spacing;
        paintDrop(p, QPointF(29, y), 10, 14);
    }
    p.restore();
}

} // namespace vk::art
