#include "ui/art/board_art.h"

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
namespace {

constexpr double Pi = 3.14159265358979323846;

QColor rgb(unsigned value, int alpha = 255) {
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF), alpha);
}

QColor mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()), channel(a.alpha(), b.alpha()));
}

QPen pen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Maps a picture drawn in its own design units onto any rectangle: uniformly
// scaled, centred, clipped to the rectangle, the painter restored afterwards.
class Canvas {
public:
    Canvas(QPainter& painter, const QRectF& rect, QSizeF design) : m_painter(painter) {
        m_painter.save();
        m_valid = rect.width() > 0 && rect.height() > 0 && design.width() > 0 && design.height() > 0;
        if (!m_valid)
            return;
        m_painter.setClipRect(rect, Qt::IntersectClip);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal scale = std::min(rect.width() / design.width(), rect.height() / design.height());
        m_painter.translate(rect.center());
        m_painter.scale(scale, scale);
        m_painter.translate(-design.width() / 2, -design.height() / 2);
    }
    ~Canvas() { m_painter.restore(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return m_valid; }

private:
    QPainter& m_painter;
    bool m_valid = false;
};

// Fills the whole rectangle without touching the painter's state, so that the
// margins left by uniform scaling match the picture's ground.
void fillGround(QPainter& p, const QRectF& rect, const QColor& colour) {
    if (rect.width() > 0 && rect.height() > 0)
        p.fillRect(rect, colour);
}

QFont serifFont(qreal pixelSize, bool bold, bool italic = false) {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif"),
                                 QStringLiteral("Times New Roman"), QStringLiteral("Georgia")});
    font.setStyleHint(QFont::Serif);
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
    if (bounds.isEmpty())
        return path;
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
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

// A teardrop standing on its round end, centred on `centre`.
QPainterPath teardrop(QPointF centre, qreal width, qreal height) {
    const qreal w = width, h = height;
    QPainterPath path;
    path.moveTo(0, -h * 0.55);
    path.cubicTo(w * 0.12, -h * 0.3, w * 0.5, -h * 0.05, w * 0.5, h * 0.2);
    path.arcTo(QRectF(-w / 2, h * 0.2 - w / 2, w, w), 0, -180);
    path.cubicTo(-w * 0.5, -h * 0.05, -w * 0.12, -h * 0.3, 0, -h * 0.55);
    path.closeSubpath();
    return path.translated(centre);
}

void paintDrop(QPainter& p, QPointF centre, qreal width, qreal height) {
    QRadialGradient fill(centre + QPointF(-width * 0.2, -height * 0.05), width * 0.75);
    fill.setColorAt(0, rgb(0xB8E0FF));
    fill.setColorAt(0.55, rgb(0x3A8EE6));
    fill.setColorAt(1, rgb(0x1C5CB0));
    p.setPen(pen(rgb(0x134A8C), std::max<qreal>(0.6, width * 0.08)));
    p.setBrush(fill);
    p.drawPath(teardrop(centre, width, height));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawEllipse(QRectF(centre.x() - width * 0.28, centre.y() + height * 0.0, width * 0.18, height * 0.22));
}

// Pip places of a die on a 100-unit face.
constexpr qreal PipLow = 27, PipMid = 50, PipHigh = 73;

void paintPips(QPainter& p, int face) {
    std::array<QPointF, 6> pips{};
    int count = 0;
    auto add = [&](qreal x, qreal y) { pips[std::size_t(count++)] = QPointF(x, y); };
    switch (face) {
    case 1: add(PipMid, PipMid); break;
    case 2: add(PipHigh, PipLow); add(PipLow, PipHigh); break;
    case 3: add(PipHigh, PipLow); add(PipMid, PipMid); add(PipLow, PipHigh); break;
    case 4: add(PipLow, PipLow); add(PipHigh, PipLow); add(PipLow, PipHigh); add(PipHigh, PipHigh); break;
    case 5:
        add(PipLow, PipLow); add(PipHigh, PipLow); add(PipMid, PipMid);
        add(PipLow, PipHigh); add(PipHigh, PipHigh);
        break;
    case 6:
        add(PipLow, PipLow); add(PipLow, PipMid); add(PipLow, PipHigh);
        add(PipHigh, PipLow); add(PipHigh, PipMid); add(PipHigh, PipHigh);
        break;
    default: break;
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF c = pips[std::size_t(i)];
        QRadialGradient g(c + QPointF(-2.5, -2.5), 10);
        g.setColorAt(0, rgb(0x4A4A4A));
        g.setColorAt(1, rgb(0x0A0A0A));
        p.setBrush(g);
        p.drawEllipse(c, 9, 9);
    }
}

// The die in its 100-unit design space.
void drawDie(QPainter& p, int face) {
    const QRectF body(3, 3, 94, 94);
    QLinearGradient fill(body.topLeft(), body.bottomRight());
    fill.setColorAt(0, rgb(0xFFFFFF));
    fill.setColorAt(1, rgb(0xE4E4E0));
    p.setPen(pen(rgb(0x2A2A2A), 3.2));
    p.setBrush(fill);
    p.drawRoundedRect(body, 15, 15);
    p.setPen(pen(QColor(255, 255, 255, 200), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(4, 4, -4, -4), 11, 11);
    paintPips(p, face);
}

// ---------------------------------------------------------------- the centre

constexpr qreal CentreW = 630, CentreH = 632;

QPainterPath riverPath() {
    QPainterPath path(QPointF(112, -8));
    path.cubicTo(116, 70, 150, 118, 205, 160);
    path.cubicTo(268, 208, 300, 248, 322, 300);
    path.cubicTo(342, 350, 384, 384, 396, 440);
    path.cubicTo(407, 496, 410, 560, 418, 642);
    return path;
}

void drawBlob(QPainter& p, QPointF centre, qreal rx, qreal ry, double seed) {
    QPainterPath path;
    const int n = 10;
    std::array<QPointF, n> pts{};
    for (int i = 0; i < n; ++i) {
        const double a = 2 * Pi * i / n;
        const double wobble = 1 + 0.10 * std::sin(3 * a + seed) + 0.06 * std::cos(5 * a + 2 * seed);
        pts[std::size_t(i)] = centre + QPointF(rx * wobble * std::cos(a), ry * wobble * std::sin(a));
    }
    // A closed smooth curve through the points (Catmull-Rom as cubics).
    path.moveTo(pts[0]);
    for (int i = 0; i < n; ++i) {
        const QPointF p0 = pts[std::size_t((i + n - 1) % n)], p1 = pts[std::size_t(i)];
        const QPointF p2 = pts[std::size_t((i + 1) % n)], p3 = pts[std::size_t((i + 2) % n)];
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    path.closeSubpath();
    p.drawPath(path);
}

void drawPark(QPainter& p, QPointF centre, qreal rx, qreal ry, double seed) {
    p.setPen(pen(rgb(0xB7D39C), 1.2));
    p.setBrush(rgb(0xDCEDC8));
    drawBlob(p, centre, rx, ry, seed);
    // Tree tops, placed by a fixed rule so the picture never changes.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const double a = seed * 1.7 + i * 2.399;
        const double r = 0.25 + 0.5 * std::fmod(0.37 * i + seed * 0.13, 1.0);
        const QPointF t = centre + QPointF(rx * r * std::cos(a), ry * r * std::sin(a));
        p.setBrush(rgb(0xA9CD8C, 220));
        p.drawEllipse(t, 4.2, 4.2);
        p.setBrush(rgb(0xC6E0AE, 220));
        p.drawEllipse(t + QPointF(-1.2, -1.2), 2.0, 2.0);
    }
}

void drawStreet(QPainter& p, const QPainterPath& path, qreal width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0xE2D4B4), width + 1.6));
    p.drawPath(path);
    p.setPen(pen(rgb(0xFFFDF6), width));
    p.drawPath(path);
}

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
    for (int i = 0; i < 32; ++i) {
        const double a = 2 * Pi * i / 32;
        const qreal inner = (i % 4 == 0) ? r * 0.70 : r * 0.74;
        p.drawLine(c + QPointF(inner * std::cos(a), inner * std::sin(a)),
                   c + QPointF(r * 0.78 * std::cos(a), r * 0.78 * std::sin(a)));
    }
    // Eight points: each a kite split along its axis into a light and a dark half.
    auto point = [&](double angle, qreal length, qreal halfWidth, const QColor& dark) {
        const QPointF tip = c + QPointF(length * std::cos(angle), length * std::sin(angle));
        const QPointF left = c + QPointF(halfWidth * std::cos(angle - Pi / 2), halfWidth * std::sin(angle - Pi / 2));
        const QPointF right = c + QPointF(halfWidth * std::cos(angle + Pi / 2), halfWidth * std::sin(angle + Pi / 2));
        p.setPen(pen(ink, 0.8));
        p.setBrush(pale);
        p.drawPolygon(QPolygonF{c, tip, left});
        p.setBrush(dark);
        p.drawPolygon(QPolygonF{c, tip, right});
    };
    for (int i = 0; i < 4; ++i)
        point(Pi / 4 + i * Pi / 2, r * 0.55, r * 0.11, ink);
    for (int i = 0; i < 4; ++i)
        point(-Pi / 2 + i * Pi / 2, r * 0.98, r * 0.16, i == 0 ? rgb(0xA8412F) : navy);
    p.setBrush(pale);
    p.setPen(pen(ink, 0.8));
    p.drawEllipse(c, r * 0.06, r * 0.06);
    // The quarters in Hungarian: észak, kelet, dél, nyugat.
    const QFont f = sansFont(r * 0.30, true);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(centredText(QStringLiteral("É"), f, c + QPointF(0, -r * 1.26)));
    p.drawPath(centredText(QStringLiteral("D"), f, c + QPointF(0, r * 1.22)));
    p.drawPath(centredText(QStringLiteral("K"), f, c + QPointF(r * 1.22, 0)));
    p.drawPath(centredText(QStringLiteral("Ny"), f, c + QPointF(-r * 1.30, 0)));
}

void drawTitle(QPainter& p) {
    const QRectF card(50, 140, 530, 152);
    // Shadow, then the cartouche with a double rule.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 95, 50, 40));
    p.drawRoundedRect(card.translated(3, 4), 16, 16);
    QLinearGradient paper(card.topLeft(), card.bottomLeft());
    paper.setColorAt(0, QColor(255, 254, 249, 245));
    paper.setColorAt(1, QColor(250, 244, 228, 245));
    p.setBrush(paper);
    p.setPen(pen(rgb(0x8C6D3F), 1.8));
    p.drawRoundedRect(card, 16, 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0xB89B68), 0.8));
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
    QLinearGradient ink(0, 156, 0, 234);
    ink.setColorAt(0, rgb(0x2F6790));
    ink.setColorAt(1, rgb(0x173A5C));
    p.setBrush(ink);
    p.setPen(pen(rgb(0x10283F), 0.9));
    p.drawPath(title);

    // A rule with a diamond, then the tagline.
    p.setPen(pen(rgb(0x8C6D3F), 1.1));
    p.drawLine(QPointF(150, 248), QPointF(302, 248));
    p.drawLine(QPointF(328, 248), QPointF(480, 248));
    p.setBrush(rgb(0xC59A3E));
    p.drawPolygon(QPolygonF{QPointF(315, 242), QPointF(322, 248), QPointF(315, 254), QPointF(308, 248)});
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0x6B5533));
    p.drawPath(fittedText(QStringLiteral("Vásárolj, építs, gyarapodj!"), serifFont(40, false, true),
                          QRectF(160, 258, 310, 22)));
}

// ---------------------------------------------------------------- utilities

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
    p.drawPath(glassPath.united(neck));

    // Filament.
    const QColor wire = mix(rgb(0x7A4A22), rgb(0xFFFFFF), glow);
    p.setPen(pen(wire, r * 0.09));
    p.setBrush(Qt::NoBrush);
    QPainterPath filament;
    filament.moveTo(c.x() - r * 0.25, baseTop);
    filament.lineTo(c.x() - r * 0.3, c.y());
    for (int i = 0; i <= 4; ++i)
        filament.lineTo(c.x() - r * 0.3 + i * r * 0.15, c.y() + ((i % 2) ? -r * 0.18 : 0));
    filament.lineTo(c.x() + r * 0.25, baseTop);
    p.drawPath(filament);

    // Highlight on the glass.
    p.setPen(pen(QColor(255, 255, 255, 170), r * 0.12));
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

void drawBolt(QPainter& p, const QRectF& box, const QColor& fill, const QColor& edge) {
    const auto at = [&](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    p.setPen(pen(edge, box.width() * 0.07));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF{at(0.55, 0.0), at(0.05, 0.58), at(0.42, 0.55), at(0.28, 1.0), at(0.95, 0.38),
                            at(0.55, 0.42), at(0.80, 0.0)});
}

QLinearGradient steel(qreal x0, qreal x1) {
    QLinearGradient g(x0, 0, x1, 0);
    g.setColorAt(0, rgb(0x6F8499));
    g.setColorAt(0.35, rgb(0xD8E2EC));
    g.setColorAt(1, rgb(0x4F6478));
    return g;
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
    const auto at = [&](qreal x, qreal y) { return QPointF(mouth.x() + x * unit, mouth.y() + y * unit); };
    const QColor edge = rgb(0x2C3E55);
    const qreal lw = 0.9 * unit;
    // Wall flange.
    p.setPen(pen(edge, lw));
    p.setBrush(steel(at(24, 0).x(), at(30, 0).x()));
    p.drawRoundedRect(QRectF(at(24, -34), at(30, -14)), unit * 1.5, unit * 1.5);
    // Horizontal pipe into the body.
    p.setBrush(steelVertical(at(0, -28).y(), at(0, -20).y()));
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

} // namespace

// ================================================================ public

namespace {

// The lattice's cell, in logical pixels so that the pattern looks the same at
// every window size. Its lines run at 45 degrees, one family through the
// rect's top-left corner shifted by `shift`, the other through the corner
// itself, with a dot in every cell: the whole pattern repeats every cell.
constexpr qreal LatticeCell = 24;

void drawLattice(QPainter& p, const QRectF& area, QPointF origin, qreal shift) {
    p.setPen(pen(rgb(0xAEEFF2), 1));
    const qreal cell = LatticeCell;
    // Lines u - v = shift + k cell and u + v = k cell, u and v measured from
    // `origin`, across the whole area.
    const qreal u0 = area.left() - origin.x(), v0 = area.top() - origin.y();
    const qreal w = area.width(), h = area.height();
    const qreal firstA = std::floor((u0 - (v0 + h) - shift) / cell) * cell + shift;
    for (qreal d = firstA; d <= u0 + w - v0; d += cell)
        p.drawLine(QPointF(origin.x() + v0 + d, area.top()), QPointF(origin.x() + v0 + h + d, area.bottom()));
    const qreal firstB = std::floor((u0 + v0) / cell) * cell;
    for (qreal d = firstB; d <= u0 + w + v0 + h; d += cell)
        p.drawLine(QPointF(origin.x() + d - v0, area.top()), QPointF(origin.x() + d - v0 - h, area.bottom()));
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(0xEAFFFF));
    const qreal firstY = std::floor(v0 / cell) * cell;
    const qreal firstX = std::floor((u0 - cell / 2) / cell) * cell + cell / 2;
    for (qreal y = firstY; y < v0 + h + cell; y += cell)
        for (qreal x = firstX; x < u0 + w + cell; x += cell)
            p.drawEllipse(QPointF(origin.x() + x, origin.y() + y), 1.6, 1.6);
}

// Whether the rect falls on whole device pixels: then one painted cell can be
// repeated instead of drawing a thousand dots and long lines at start-up.
bool onWholePixels(const QPainter& p, const QRectF& rect) {
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    const QRectF device = t.mapRect(rect);
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-6; };
    return whole(device.left()) && whole(device.top()) && whole(device.width()) && whole(device.height());
}

} // namespace

void paintWindowBackground(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(WindowColour));
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    p.save();
    p.setClipRect(rect, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing);
    // The first family of lines starts at the bottom-left corner.
    const qreal shift = std::fmod(LatticeCell - std::fmod(rect.height(), LatticeCell), LatticeCell);
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int tilePixels = qRound(LatticeCell * dpr);
    if (onWholePixels(p, rect) && std::abs(tilePixels - LatticeCell * dpr) < 1e-6) {
        QPixmap tile(tilePixels, tilePixels);
        tile.setDevicePixelRatio(dpr);
        tile.fill(rgb(WindowColour));
        {
            QPainter t(&tile);
            t.setRenderHint(QPainter::Antialiasing);
            // Drawn over a wider area, so that what crosses the cell's edges
            // comes in from its neighbours as it would on the whole window.
            const QRectF cell(0, 0, LatticeCell, LatticeCell);
            drawLattice(t, cell.adjusted(-LatticeCell, -LatticeCell, LatticeCell, LatticeCell), QPointF(0, 0), shift);
        }
        p.drawTiledPixmap(rect, tile);
    } else {
        drawLattice(p, rect, rect.topLeft(), shift);
    }
    p.restore();
}

void paintCentre(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(0xF4EAD2));
    Canvas canvas(p, rect, {CentreW, CentreH});
    if (!canvas.valid())
        return;

    // Parchment, lighter towards the middle.
    QRadialGradient paper(QPointF(315, 290), 470);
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

    const QPainterPath river = riverPath();
    auto riverPoint = [&](qreal t) { return river.pointAtPercent(t); };
    auto riverAngle = [&](qreal t) { return river.angleAtPercent(t); };

    // The hill on the west bank, drawn as contour rings.
    p.setBrush(rgb(0xE9EFD2));
    p.setPen(Qt::NoPen);
    drawBlob(p, QPointF(58, 118), 54, 66, 1.3);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        p.setPen(pen(QColor(150, 125, 80, 70), 0.8));
        drawBlob(p, QPointF(56 + i * 1.5, 116 - i * 2), 50 - i * 11, 60 - i * 13, 1.3 + i * 0.4);
    }

    // Boulevards on the east bank: two half rings round a point of the river
    // and avenues leaving it, all pale.
    const QPointF hub = riverPoint(0.42);
    for (qreal radius : {150.0, 235.0}) {
        QPainterPath ring;
        ring.arcMoveTo(QRectF(hub.x() - radius, hub.y() - radius, 2 * radius, 2 * radius), 128);
        ring.arcTo(QRectF(hub.x() - radius, hub.y() - radius, 2 * radius, 2 * radius), 128, -170);
        drawStreet(p, ring, 2.4);
    }
    for (double deg : {-40.0, -5.0, 30.0}) {
        const double a = deg * Pi / 180;
        QPainterPath avenue(hub + QPointF(30 * std::cos(a), 30 * std::sin(a)));
        avenue.lineTo(hub + QPointF(330 * std::cos(a), 330 * std::sin(a)));
        drawStreet(p, avenue, 2.0);
    }
    // West bank streets following the river.
    {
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
    p.setPen(pen(rgb(0xDCCFA6), 44));
    p.drawPath(river);
    p.setPen(pen(rgb(0xB2E2EE), 38));
    p.drawPath(river);
    p.setPen(pen(rgb(0xC9F4FA), 20));
    p.drawPath(river);
    p.setPen(pen(QColor(255, 255, 255, 150), 1.1));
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
        p.rotate(-riverAngle(t));
        p.setPen(pen(rgb(0xA9C98C), 1.0));
        p.setBrush(rgb(0xD5E8BE));
        p.drawEllipse(QPointF(0, 0), 26, 6.5);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xB5D59A));
        for (int i = -3; i <= 3; ++i)
            p.drawEllipse(QPointF(i * 6.5, (i % 2) ? 1.5 : -1.5), 2.4, 2.4);
        p.restore();
    }

    // Bridges across the river.
    for (qreal t : {0.16, 0.58, 0.68, 0.92}) {
        const QPointF c = riverPoint(t);
        p.save();
        p.translate(c);
        p.rotate(-riverAngle(t) + 90);
        p.setPen(pen(rgb(0x9C8A66), 7.5));
        p.drawLine(QPointF(-27, 0), QPointF(27, 0));
        p.setPen(pen(rgb(0xFBF6EA), 4.5));
        p.drawLine(QPointF(-27, 0), QPointF(27, 0));
        p.setPen(pen(rgb(0x9C8A66), 1.0));
        for (qreal x : {-10.0, 0.0, 10.0})
            p.drawLine(QPointF(x, -4.2), QPointF(x, 4.2));
        p.restore();
    }

    // A small sailing boat downstream.
    {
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

    drawCompass(p, QPointF(92, 420), 50);
    drawTitle(p);

    // Map border: a double sepia rule.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0x9C7F52), 2.0));
    p.drawRect(QRectF(2, 2, CentreW - 4, CentreH - 4));
    p.setPen(pen(rgb(0xC2A878), 0.8));
    p.drawRect(QRectF(6, 6, CentreW - 12, CentreH - 12));
}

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
        QPainterPath path(QPointF(36, 28));
        path.cubicTo(QPointF(36 + sign * 4, 16), QPointF(36 + sign * 16, 14), QPointF(36 + sign * 13, 24));
        path.cubicTo(QPointF(36 + sign * 11, 28), QPointF(36 + sign * 4, 28), QPointF(36, 28));
        p.drawPath(path);
    };
    loop(-1);
    loop(1);
    p.drawEllipse(QPointF(36, 26.5), 3.3, 2.8);
    // Sparkles.
    auto sparkle = [&](QPointF c, qreal r) {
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
        for (int i = 0; i < 4; ++i) {
            const double a = i * Pi / 4;
            p.drawLine(c + QPointF(r * std::cos(a), r * std::sin(a)), c - QPointF(r * std::cos(a), r * std::sin(a)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawEllipse(c, 1.3, 1.3);
    };
    wheel(QPointF(20, 62.5), 4.5);
    wheel(QPointF(35, 60), 7);
    wheel(QPointF(53, 60), 7);
    p.setPen(pen(rgb(0xFF9A3A), 1.6));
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
    for (double deg : {150.0, 180.0, 210.0, 240.0, 270.0, 0.0, 30.0}) {
        const double a = deg * Pi / 180;
        p.drawLine(c + QPointF(20 * std::cos(a), 20 * std::sin(a)), c + QPointF(27 * std::cos(a), 27 * std::sin(a)));
    }
    QRadialGradient halo(c, 26);
    halo.setColorAt(0, QColor(255, 240, 150, 150));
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
    paintDrop(p, QPointF(36, 53), 6, 8);
    paintDrop(p, QPointF(36, 63.5), 5, 7);
    p.setPen(pen(rgb(0x2F80E0), 0.9));
    p.setBrush(rgb(0x9CCAF2));
    p.drawEllipse(QPointF(36, 69.5), 11, 2.2);
}

void paintToken(QPainter& p, const QRectF& rect, int player) {
    fillGround(p, rect, rgb(TokenGround));
    if (player < 1 || player > 4)
        return;
    Canvas canvas(p, rect, {18, 24});
    if (!canvas.valid())
        return;
    struct Style {
        unsigned fill;
        unsigned digit;
    };
    static constexpr std::array<Style, 4> styles{{
        {0xD81E1E, 0xFFFFFF}, // 1 red circle
        {0x1F4FD0, 0xFFFFFF}, // 2 blue square
        {0x14963A, 0xFFFFFF}, // 3 green triangle
        {0xFFC20E, 0x000000}, // 4 yellow diamond
    }};
    const Style& style = styles[std::size_t(player - 1)];
    QPainterPath shape;
    QPointF digitCentre(9, 12);
    qreal digitHeight = 9;
    switch (player) {
    case 1: shape.addEllipse(QPointF(9, 12), 8.3, 8.3); break;
    case 2: shape.addRoundedRect(QRectF(1.2, 4.2, 15.6, 15.6), 1.6, 1.6); break;
    case 3:
        shape.addPolygon(QPolygonF{QPointF(9, 1.0), QPointF(17.4, 22.4), QPointF(0.6, 22.4)});
        shape.closeSubpath();
        digitCentre = QPointF(9, 16.2);
        digitHeight = 8;
        break;
    default:
        shape.addPolygon(QPolygonF{QPointF(9, 0.8), QPointF(17.4, 12), QPointF(9, 23.2), QPointF(0.6, 12)});
        shape.closeSubpath();
        digitHeight = 8.5;
        break;
    }
    const QColor fill = rgb(style.fill);
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill.darker(112));
    p.setPen(pen(rgb(0x161616), 1.1));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(style.digit));
    const qreal w = digitHeight * 0.68;
    p.drawPath(fittedText(QString::number(player), sansFont(40, true),
                          QRectF(digitCentre.x() - w / 2, digitCentre.y() - digitHeight / 2, w, digitHeight)));
}

QPixmap tokenPixmap(int player, QSize logicalSize, qreal devicePixelRatio) {
    if (logicalSize.isEmpty())
        return QPixmap();
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(QSize(int(std::ceil(logicalSize.width() * dpr)), int(std::ceil(logicalSize.height() * dpr))));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintToken(painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)), player);
    return pixmap;
}

void paintRollButtonPicture(QPainter& p, const QRectF& rect) {
    Canvas canvas(p, rect, {59, 73});
    if (!canvas.valid())
        return;
    // Shadows on the table.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(QPointF(21, 35), 11, 3);
    p.drawEllipse(QPointF(41, 45), 11, 2.6);
    // Motion strokes behind the first die.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(rgb(0x7A8A9A), 1.3));
    for (int i = 0; i < 3; ++i) {
        QPainterPath stroke(QPointF(1.5, 8 + i * 7));
        stroke.quadTo(QPointF(4, 6 + i * 7), QPointF(7.5, 7 + i * 7));
        p.drawPath(stroke);
    }
    auto die = [&](QPointF centre, qreal size, qreal angle, int face) {
        p.save();
        p.translate(centre);
        p.rotate(angle);
        p.scale(size / 100, size / 100);
        p.translate(-50, -50);
        drawDie(p, face);
        p.restore();
    };
    die(QPointF(20, 18), 23, -17, 5);
    die(QPointF(40, 30), 22, 14, 3);
}

void paintDie(QPainter& p, const QRectF& rect, int face) {
    Canvas canvas(p, rect, {100, 100});
    if (!canvas.valid())
        return;
    drawDie(p, face);
}

void paintSpeaker(QPainter& p, const QRectF& rect, bool on) {
    Canvas canvas(p, rect, {64, 62});
    if (!canvas.valid())
        return;
    QPainterPath body;
    body.addRoundedRect(QRectF(7, 22, 12, 18), 2, 2);
    QPainterPath cone;
    cone.moveTo(17, 22);
    cone.lineTo(32, 9);
    cone.lineTo(32, 53);
    cone.lineTo(17, 40);
    cone.closeSubpath();
    QLinearGradient g(0, 9, 0, 53);
    g.setColorAt(0, rgb(0x5A6E94));
    g.setColorAt(1, rgb(0x1E2A44));
    p.setPen(pen(rgb(0x0E1628), 1.6));
    p.setBrush(g);
    p.drawPath(body.united(cone));
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(pen(rgb(0x1F6FBF), 3.6));
        for (qreal r : {9.0, 17.0, 25.0})
            p.drawArc(QRectF(33 - r, 31 - r, 2 * r, 2 * r), -48 * 16, 96 * 16);
    } else {
        p.setPen(pen(rgb(0xD0202A), 5.0));
        p.drawLine(QPointF(39, 20), QPointF(59, 42));
        p.drawLine(QPointF(59, 20), QPointF(39, 42));
    }
}

void paintPowerStation(QPainter& p, const QRectF& rect) {
    fillGround(p, rect, rgb(PowerSkyColour));
    Canvas canvas(p, rect, {232, 400});
    if (!canvas.valid())
        return;
    // Sky: flat at the top where the glowing light is laid over it, warmer
    // towards the horizon.
    p.fillRect(QRectF(0, 0, 232, 400), rgb(PowerSkyColour));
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
    const std::array<std::pair<qreal, qreal>, 2> arms{{{150.0, 26.0}, {186.0, 36.0}}};
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(200, 206, 220, 200), 0.9));
    for (const auto& [y, half] : arms) {
        for (qreal side : {-1.0, 1.0}) {
            const QPointF tip(pylonTop.x() + side * half, y + 6);
            const QPointF end = side < 0 ? QPointF(-2, y + 34) : QPointF(234, y + 16);
            QPainterPath wire(tip);
            wire.quadTo((tip + end) / 2 + QPointF(0, 16), end);
            p.drawPath(wire);
        }
    }

    // Smoke drifting right from the chimneys.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(200, 196, 220, 110 - i * 16));
        p.drawEllipse(QPointF(48 + i * 11, 124 - i * 6), 7 + i * 2.5, 5 + i * 1.5);
        p.drawEllipse(QPointF(78 + i * 11, 124 - i * 5), 6 + i * 2.5, 4.5 + i * 1.5);
    }
    // Chimneys with red and white bands.
    auto chimney = [&](qreal cx) {
        QPolygonF shaft{QPointF(cx - 6, 130), QPointF(cx + 6, 130), QPointF(cx + 8.5, 240), QPointF(cx - 8.5, 240)};
        QLinearGradient brick(cx - 9, 0, cx + 9, 0);
        brick.setColorAt(0, rgb(0xC9C2BC));
        brick.setColorAt(1, rgb(0x8A8480));
        p.setPen(pen(rgb(0x1A1A2A), 1));
        p.setBrush(brick);
        p.drawPolygon(shaft);
        p.setPen(Qt::NoPen);
        p.setBrush(rgb(0xC0392B));
        for (qreal y : {134.0, 152.0})
            p.drawRect(QRectF(cx - 6.3 - (y - 130) * 0.023, y, 12.6 + (y - 130) * 0.046, 7));
    };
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
            const bool lit = (row * 6 + col) % 5 != 3;
            if (lit) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 214, 90, 60));
                p.drawRoundedRect(w.adjusted(-3, -3, 3, 3), 4, 4);
            }
            p.setPen(pen(rgb(0x2A1810), 0.8));
            p.setBrush(lit ? rgb(0xFFD54A) : rgb(0x2E2440));
            p.drawRoundedRect(w, 4, 4);
        }
    }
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
        const double t0 = i / 8.0, t1 = (i + 1) / 8.0;
        const QPointF l0 = topL + (footL - topL) * t0, r0 = topR + (footR - topR) * t0;
        const QPointF l1 = topL + (footL - topL) * t1, r1 = topR + (footR - topR) * t1;
        p.drawLine(l0, r1);
        p.drawLine(r0, l1);
        p.drawLine(l1, r1);
    }
    p.setPen(pen(metal, 1.5));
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
    p.drawRect(QRectF(146, 122, 90, 12));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(148, 134, 84, 266), rgb(WaterWallColour));
    p.fillRect(QRectF(148, 134, 3, 266), rgb(0xCFC8B8));
    // The main pipe from the tower into the wall.
    p.setPen(pen(rgb(0x2C3E55), 1));
    p.setBrush(steelVertical(340, 350));
    p.drawRect(QRectF(cx + 17, 340, 148 - cx - 17, 10));
    drawTap(p, QPointF(197, 240), 1.0, rgb(0x2A6EBB));
}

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
        p.restore();
        // Rays, longest sideways where the strip has room.
        p.setPen(pen(QColor(255, 240, 170, int(255 * glow)), 1.6));
        const qreal reachX = 18 + 50 * glow, reachY = 15 + 8 * glow;
        for (int i = 0; i < 12; ++i) {
            const double a = i * Pi / 6 + Pi / 12;
            p.drawLine(centre + QPointF(18 * std::cos(a), 15 * std::sin(a)),
                       centre + QPointF(reachX * std::cos(a), reachY * std::sin(a)));
        }
    }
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
    p.setPen(pen(QColor(255, 255, 255, int(200 * (1 - phase))), 1.1));
    p.drawEllipse(QPointF(29, 148), 5 + 12 * phase, 1.4 + 3 * phase);

    // The drop forming at the spout.
    const qreal bead = 2.5 + 3.0 * phase;
    paintDrop(p, QPointF(29, bead * 0.9), bead * 1.6, bead * 2.0);

    // Falling drops, drawn above the puddle only.
    p.save();
    p.setClipRect(QRectF(0, 0, 58, puddleTop + 4), Qt::IntersectClip);
    for (int n = 0; n < 4; ++n) {
        const qreal y = 26 + (n + phase) * spacing;
        paintDrop(p, QPointF(29, y), 10, 14);
    }
    p.restore();
}

} // namespace vk::art
