/*
 * Paints the players' tokens, the dice, the roll button's picture and the speaker switch. Each
 * public painter opens a Canvas with its own design size, draws in those units and stops if the
 * Canvas is not valid; the painter's state comes back when the Canvas goes out of scope. One die
 * drawing on a 100-unit face serves both the single die and the two tilted ones on the button. The
 * token pixmap is made by the same painting code as a token painted directly, so the two look
 * alike.
 */
#include "ui/art/token_art.h"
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

// Indexed by player number minus one and read both for the tokens and by tokenColour, so a colour
// changed here changes in both. Users must check for 1 to 4 before indexing.
constexpr std::array<unsigned, 4> TokenFills{0xD81E1E, 0x1F4FD0, 0x14963A, 0xFFC20E};

// Pip places of a die on a 100-unit face.
constexpr qreal PipLow = 27, PipMid = 50, PipHigh = 73;

// Collects the centres first, then paints them all alike. A face outside 1 to 6 adds none, which
// leaves the die blank; six places are just enough for the largest face.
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
        // The light spot sits up and to the left of the pip. The far edge of the pip is beyond the
        // gradient's radius and so takes its last, darkest colour.
        QRadialGradient g(c + QPointF(-2.5, -2.5), 10);
        g.setColorAt(0, rgb(0x4A4A4A));
        g.setColorAt(1, rgb(0x0A0A0A));
        p.setBrush(g);
        p.drawEllipse(c, 9, 9);
    }
}

// The die in its 100-unit design space.
void drawDie(QPainter& p, int face) {
    // The inset leaves room for the outline: half of the 3.2 pen reaches out to 1.4 and 98.6,
    // still inside the 100 units that paintDie's Canvas clips to.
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

} // namespace

unsigned tokenColour(int player) {
    return player >= 1 && player <= 4 ? TokenFills[std::size_t(player - 1)] : 0x000000;
}

void paintToken(QPainter& p, const QRectF& rect, int player) {
    // Filled before the Canvas is opened, since that keeps the 18 x 24 proportion and leaves
    // margins: in a 36 x 24 rectangle the picture covers only the middle 18.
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
        {TokenFills[0], 0xFFFFFF}, // 1 red circle
        {TokenFills[1], 0xFFFFFF}, // 2 blue square
        {TokenFills[2], 0xFFFFFF}, // 3 green triangle
        {TokenFills[3], 0x000000}, // 4 yellow diamond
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
        // The triangle is too narrow at mid-height for the digit, so it sits lower. It then spans
        // 12.2 to 20.2, and at 12.2 the triangle is about 8.8 wide against a digit box of 5.4.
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
    // fittedText scales the digit into this box, so the font size of 40 does not decide how large
    // it appears. A height of 9 gives a box 6.12 wide.
    const qreal w = digitHeight * 0.68;
    p.drawPath(fittedText(QString::number(player), sansFont(40, true),
                          QRectF(digitCentre.x() - w / 2, digitCentre.y() - digitHeight / 2, w, digitHeight)));
}

QPixmap tokenPixmap(int player, QSize logicalSize, qreal devicePixelRatio) {
    if (logicalSize.isEmpty())
        return QPixmap();
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded up so that the last partial pixel has room: 18 x 24 at a ratio of 1.25 needs 22.5 x
    // 30 and gets 23 x 30.
    QPixmap pixmap(QSize(int(std::ceil(logicalSize.width() * dpr)), int(std::ceil(logicalSize.height() * dpr))));
    // Set before the painter is opened, so that the painting below can use logical sizes.
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, and the rounded-up edge may be covered only in part.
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
    // Read the transforms from the bottom up: the face's middle goes to the origin, is scaled
    // (size 23 is 0.23), turned, then moved to `centre`. Its own save and restore keep one die's
    // tilt from the next.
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
    // Twice the 32 x 31 named in the header. The proportion is the same, so the picture fits alike
    // and only the numbers below are finer.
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
    // Box and cone overlap from 17 to 19; united, they get one outline without a line across the
    // joint.
    p.drawPath(body.united(cone));
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(pen(rgb(0x1F6FBF), 3.6));
        // Each arc is centred on (33, 31) and sweeps 96 degrees from 48 below the horizontal to 48
        // above it, open to the right. The largest reaches x = 58, within the 64 units even with
        // half its pen.
        for (qreal r : {9.0, 17.0, 25.0})
            p.drawArc(QRectF(33 - r, 31 - r, 2 * r, 2 * r), -48 * 16, 96 * 16);
    } else {
        p.setPen(pen(rgb(0xD0202A), 5.0));
        p.drawLine(QPointF(39, 20), QPointF(59, 42));
        p.drawLine(QPointF(59, 20), QPointF(39, 42));
    }
}

} // namespace vk::art
