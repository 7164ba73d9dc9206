#pragma once

// The tools every picture of ui/art is painted with. For the painting code
// only: the windows include the parts' headers.

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>

namespace vk::art::detail {

inline constexpr double Pi = 3.14159265358979323846;

QColor rgb(unsigned value, int alpha = 255);
QColor mix(const QColor& a, const QColor& b, double t);
QPen pen(const QColor& colour, qreal width);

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
void fillGround(QPainter& p, const QRectF& rect, const QColor& colour);

QFont serifFont(qreal pixelSize, bool bold, bool italic = false);
QFont sansFont(qreal pixelSize, bool bold);

// Text as a vector outline, scaled to fit `box` and centred in it: letters then
// scale with the picture exactly, whatever size the font engine hints them at.
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box);
// Text as a vector outline at the font's own size, centred on `centre`.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre);

// A falling drop of water, centred on `centre`.
void paintDrop(QPainter& p, QPointF centre, qreal width, qreal height);

// The utilities' parts, shared by their squares and their cards.
void drawBulb(QPainter& p, QPointF c, qreal r, double glow);
QLinearGradient steelVertical(qreal y0, qreal y1);
// A tap fixed to a wall on the right, its spout's mouth centred on `mouth`.
// Designed in units where the whole tap is about 44 wide and 42 high.
void drawTap(QPainter& p, QPointF mouth, qreal unit, QColor handle);

} // namespace vk::art::detail
