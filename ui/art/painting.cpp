/*
 * Shared drawing tools: colour, pen and font makers, text turned into outlines, and the water
 * drop, bulb and tap built with them. Each part is placed from one anchor point and a size in the
 * painter's current units, so the caller's transform decides how large it comes out. The part
 * painters change the pen and the brush and leave them changed, so a caller that needs its old
 * state must save it, for instance by holding a Canvas. Shapes within a part are drawn back to
 * front, so their order matters wherever they overlap.
 */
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
namespace vk::art::detail {
namespace {

// A teardrop standing on its round end, centred on `centre`.
QPainterPath teardrop(QPointF centre, qreal width, qreal height) {
    // The outline is built round the origin and moved to `centre` last. The tip is at -0.55 h and
    // the round end reaches 0.2 h + w / 2, so the drop is exactly h high only when w is half of h:
    // for 10 x 20 it runs from -11 to 9.
    const qreal w = width, h = height;
    QPainterPath path;
    path.moveTo(0, -h * 0.55);
    path.cubicTo(w * 0.12, -h * 0.3, w * 0.5, -h * 0.05, w * 0.5, h * 0.2);
    // The negative sweep goes clockwise on screen, from the right side under the drop to the left
    // side. It starts at (w / 2, 0.2 h), just where the curve before it ended, so no extra joining
    // line appears.
    path.arcTo(QRectF(-w / 2, h * 0.2 - w / 2, w, w), 0, -180);
    path.cubicTo(-w * 0.5, -h * 0.05, -w * 0.12, -h * 0.3, 0, -h * 0.55);
    path.closeSubpath();
    return path.translated(centre);
}

// The stops lie between absolute x positions, not relative to the shape filled, so the caller
// passes the shape's own left and right edges. Beyond them the end colours carry on.
QLinearGradient steel(qreal x0, qreal x1) {
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, rgb(0x6F8499));
    g.setColorAt(0.35, rgb(0xD8E2EC));
    g.setColorAt(1, rgb(0x4F6478));
    return g;
}

} // namespace

// Takes the colour as 0xRRGGBB, so 0x1B2A5A gives 27, 42, 90. Bits above the lowest 24 are
// dropped; opacity comes only from `alpha`, which must be 0 to 255.
QColor rgb(unsigned value, int alpha) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), alpha);
}

// t = 0 gives a and t = 1 gives b; 100 and 200 at 0.25 make 125. t is not clamped, so a value
// outside 0 to 1 can push a channel out of QColor's range.
QColor mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

QPen pen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Fills the whole rectangle without touching the painter's state, so that the
// margins left by uniform scaling match the picture's ground.
void fillGround(QPainter& p, const QRectF& rect, const QColor& colour) {
    if (rect.width() > 0 && rect.height() > 0)
        p.fillRect(rect, colour);
}

QFont serifFont(qreal pixelSize, bool bold, bool italic) {
    QFont font;
    // The families are tried in this order; the style hint guides the substitution where none of
    // them is installed.
    font.setFamilies(QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                                 QStringLiteral("Times New Roman"), QStringLiteral("Georgia")});
    font.setStyleHint(QFont::Serif);
    // Qt wants a whole pixel size above zero, so 0.4, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont sansFont(qreal pixelSize, bool bold) {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                 QStringLiteral("Arial"), QStringLiteral("Verdana")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    return font;
}

// Text as a vector outline, scaled to fit `box` and centred in it: letters then
// scale with the picture exactly, whatever size the font engine hints them at.
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // An empty string or mere blanks have no ink to measure; returning here avoids dividing by a
    // zero width or height.
    if (bounds.isEmpty())
        return path;
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    // The steps act on the points in reverse order: centre the ink on the origin, scale it, then
    // move it to the box. Ink of 20 x 10 in a box of 10 x 10 takes the smaller scale, 0.5, and
    // becomes 10 x 5.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

// Text as a vector outline at the font's own size, centred on `centre`.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.translated(centre - path.boundingRect().center());
}

void paintDrop(QPainter& p, QPointF centre, qreal width, qreal height) {
    QRadialGradient fill(centre + QPointF(-width * 0.2, -height * 0.05), width * 0.75);
    fill.setColorAt(0, rgb(0xB8E0FF));
    fill.setColorAt(0.55, rgb(0x3A8EE6));
    fill.setColorAt(1, rgb(0x1C5CB0));
    // The outline is 8% of the width but at least 0.6, so a drop narrower than 7.5 keeps a visible
    // edge.
    p.setPen(pen(rgb(0x134A8C), std::max<qreal>(0.6, width * 0.08)));
    p.setBrush(fill);
    p.drawPath(teardrop(centre, width, height));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QRectF(centre.x() - width * 0.28, centre.y() + height * 0.0, width * 0.18, height * 0.22));
}

// `c` is the centre of the glass, not of the whole bulb: the base reaches down to about 1.54 r
// below it (0.78 + 3 x 0.2 + 0.16), while the top is only r above. `glow` is a mixing share for
// the colours and has to stay within 0 to 1.
void drawBulb(QPainter& p, QPointF c, qreal r, double glow) {
    // The neck and the screw base below the glass.
    const qreal baseTop = c.y() + r * 0.78;
    QPainterPath neck;
    neck.moveTo(c.x() - r * 0.62, c.y() + r * 0.55);
    neck.cubicTo(c.x() - r * 0.45, baseTop - r * 0.1, c.x() - r * 0.42, baseTop, c.x() - r * 0.42, baseTop);
    neck.lineTo(c.x() + r * 0.42, baseTop);
    neck.cubicTo(c.x() + r * 0.42, baseTop, c.x() + r * 0.45, baseTop - r * 0.1, c.x() + r * 0.62, c.y() + r * 0.55);
    neck.closeSubpath();

    const QColor glassDim = rgb(0x6B6A52), glassLit = rgb(0xFFF3A0);
    const QColor glass = mix(glassDim, glassLit, glow);
    QRadialGradient fill(c + QPointF(-r * 0.3, -r * 0.35), r * 1.3);
    fill.setColorAt(0, mix(glass, QColor(Qt::white), 0.6));
    fill.setColorAt(0.6, glass);
    fill.setColorAt(1, mix(glass, rgb(0xC08A00), 0.35 + 0.15 * glow));
    p.setPen(pen(mix(rgb(0x3A3A2A), rgb(0x8A6400), glow), r * 0.08));
    p.setBrush(fill);
    QPainterPath glassPath;
    glassPath.addEllipse(c, r, r);
    // Glass and neck are joined into one path, so the outline does not cross the bulb where they
    // overlap.
    p.drawPath(glassPath.united(neck));

    // Filament.
    const QColor wire = mix(rgb(0x7A4A22), rgb(0xFFFFFF), glow);
    p.setPen(pen(wire, r * 0.09));
    p.setBrush(Qt::NoBrush);
    QPainterPath filament;
    filament.moveTo(c.x() - r * 0.25, baseTop);
    filament.lineTo(c.x() - r * 0.3, c.y());
    // Five points from -0.3 r to 0.3 r, the odd ones raised by 0.18 r, give a zigzag with two
    // peaks between the two wires.
    for (int i = 0; i <= 4; ++i)
        filament.lineTo(c.x() - r * 0.3 + i * r * 0.15, c.y() + ((i % 2) ? -r * 0.18 : 0));
    filament.lineTo(c.x() + r * 0.25, baseTop);
    p.drawPath(filament);

    // Highlight on the glass.
    p.setPen(pen(QColor(255, 255, 255, 170), r * 0.12));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 110 to 160
    // degrees lies at the upper left.
    p.drawArc(QRectF(c.x() - r * 0.7, c.y() - r * 0.7, r * 1.4, r * 1.4), 110 * 16, 50 * 16);

    // Screw base.
    const qreal bw = r * 0.84, band = r * 0.2;
    QLinearGradient metal(c.x() - bw / 2, 0, c.x() + bw / 2, 0);
    metal.setColorAt(0, rgb(0x8E959E));
    metal.setColorAt(0.4, rgb(0xE8ECF0));
    metal.setColorAt(1, rgb(0x6C737C));
    p.setPen(pen(rgb(0x3C424A), r * 0.06));
    p.setBrush(metal);
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(c.x() - bw / 2, baseTop + i * band, bw, band), band * 0.4, band * 0.4);
    p.setBrush(rgb(0x3C424A));
    p.drawRoundedRect(QRectF(c.x() - bw * 0.25, baseTop + 3 * band, bw * 0.5, band * 0.8), band * 0.3, band * 0.3);
}

QLinearGradient steelVertical(qreal y0, qreal y1) {
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0, rgb(0x6F8499));
    g.setColorAt(0.35, rgb(0xD8E2EC));
    g.setColorAt(1, rgb(0x4F6478));
    return g;
}

// A tap fixed to a wall on the right, its spout's mouth centred on `mouth`.
// Designed in units where the whole tap is about 44 wide and 42 high.
void drawTap(QPainter& p, QPointF mouth, qreal unit, QColor handle) {
    // Turns tap units into painter coordinates with the mouth as origin and negative y above it.
    // With the mouth at (100, 200) and unit 2, at(-9, -32) is (82, 136).
    const auto at = [&](qreal x, qreal y) { return QPointF(mouth.x() + x * unit, mouth.y() + y * unit); };
    const QColor edge = rgb(0x2C3E55);
    const qreal lw = 0.9 * unit;
    // Wall flange.
    p.setPen(pen(edge, lw));
    p.setBrush(steel(at(24, 0).x(), at(30, 0).x()));
    p.drawRoundedRect(QRectF(at(24, -34), at(30, -14)), unit * 1.5, unit * 1.5);
    // Horizontal pipe into the body.
    p.setBrush(steelVertical(at(0, -28).y(), at(0, -20).y()));
    // The pipe runs one unit under the body, which is painted after it and hides its end, so no
    // gap shows at the joint.
    p.drawRect(QRectF(at(8, -28), at(25, -20)));
    // Body.
    p.setBrush(steel(at(-9, 0).x(), at(9, 0).x()));
    p.drawRoundedRect(QRectF(at(-9, -32), at(9, -16)), unit * 3, unit * 3);
    // Spout, slightly flared at the mouth.
    QPainterPath spout;
    spout.moveTo(at(-4.5, -17));
    spout.lineTo(at(-4.5, -4));
    spout.lineTo(at(-6.5, 0));
    spout.lineTo(at(6.5, 0));
    spout.lineTo(at(4.5, -4));
    spout.lineTo(at(4.5, -17));
    spout.closeSubpath();
    p.setBrush(steel(at(-6.5, 0).x(), at(6.5, 0).x()));
    p.drawPath(spout);
    // Handle: stem and cross bar.
    p.setBrush(steel(at(-2, 0).x(), at(2, 0).x()));
    p.drawRect(QRectF(at(-2, -40), at(2, -32)));
    QLinearGradient bar(0, at(0, -44).y(), 0, at(0, -38).y());
    bar.setColorAt(0, handle.lighter(150));
    bar.setColorAt(1, handle);
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(at(-13, -45), at(13, -39)), unit * 3, unit * 3);
    p.setBrush(rgb(0xFFFFFF));
    p.drawEllipse(at(0, -42), unit * 2, unit * 2);
}

} // namespace vk::art::detail
