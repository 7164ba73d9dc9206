#include "ui/common/board_scaling.h"

#include <QFont>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vk {

namespace {
// Where a control was made: its place, font size and factor.
constexpr char MadeGeometry[] = "varkondaMadeGeometry";
constexpr char MadeFont[] = "varkondaMadeFont";
constexpr char MadeScale[] = "varkondaMadeScale";
constexpr char BoardOffset[] = "varkondaBoardOffset";
} // namespace

qreal fillingScale(const QSize& area, int widthTwips, int heightTwips, qreal least) {
    if (area.isEmpty() || widthTwips <= 0 || heightTwips <= 0)
        return least;
    const qreal fit = std::min(area.width() * 15.0 / widthTwips, area.height() * 15.0 / heightTwips);
    // Steps of a twentieth keep the one-pixel borders crisp and the factor
    // steady while a window manager sizes the window in small steps.
    return std::max(least, std::floor(fit * 20 + 1e-9) / 20);
}

void rescaleControls(QWidget* root, qreal from, qreal to) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || w->window() != root->window())
            continue;
        if (!w->property(MadeScale).isValid()) {
            w->setProperty(MadeScale, from);
            w->setProperty(MadeGeometry, w->geometry());
            w->setProperty(MadeFont, w->font().pointSizeF());
        }
        const qreal ratio = to / w->property(MadeScale).toReal();
        const QRect made = w->property(MadeGeometry).toRect();
        // Both edges rounded, as twRect does, so neighbours keep meeting.
        const int left = qRound(made.left() * ratio), top = qRound(made.top() * ratio);
        w->setGeometry(left, top, qRound((made.left() + made.width()) * ratio) - left,
                       qRound((made.top() + made.height()) * ratio) - top);
        const qreal points = w->property(MadeFont).toReal();
        if (points > 0 && w->testAttribute(Qt::WA_SetFont)) {
            QFont font = w->font();
            font.setPointSizeF(points * ratio);
            w->setFont(font);
        }
    }
}

void setBoardOffset(QWidget* window, QPoint offset) { window->setProperty(BoardOffset, offset); }

QPoint boardOffset(const QWidget* window) {
    return window ? window->property(BoardOffset).toPoint() : QPoint();
}

} // namespace vk
