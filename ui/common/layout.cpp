#include "ui/common/layout.h"

#include "ui/common/board_scaling.h"

#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace vk {

namespace {

qreal g_scale = 1.0;

QRect availableArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window's frame when a window manager has given it one, else its own
// size. A window not shown yet has no frame so far; it will get one like the
// window it belongs to, so that frame is counted in.
QSize outerSize(const QWidget* window) {
    QSize outer = window->frameGeometry().size().expandedTo(window->size());
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!window->isVisible() && owner && owner->isVisible())
        outer = outer.expandedTo(window->size() + owner->frameGeometry().size() - owner->size());
    return outer;
}

// The font at which one line of text fits a width: the given one, or smaller
// where a stand-in face or a small drawing factor makes the text too wide,
// never below 6 points.
QFont fittingFont(QFont font, const QString& text, qreal width, const QPaintDevice* device = nullptr) {
    const qreal smallest = 6.0 * g_scale;
    while (font.pointSizeF() - 0.25 >= smallest &&
           QFontMetricsF(font, device).horizontalAdvance(text) > width)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

// The board paints the same captions into the same boxes again and again:
// the size each fits at is measured once. Keyed by everything the measure
// depends on; bounded, as the texts come from the table and the players.
QFont cachedFittingFont(const QFont& font, const QString& text, qreal width, const QPaintDevice* device) {
    static QHash<QString, qreal> fitted;
    const int dpi = device ? device->logicalDpiX() : 0;
    const QString key = font.key() + QChar(1) + QString::number(width, 'g', 10) + QChar(1)
                        + QString::number(dpi) + QChar(1) + QString::number(g_scale, 'g', 10) + QChar(1) + text;
    if (const auto found = fitted.constFind(key); found != fitted.constEnd()) {
        QFont sized = font;
        sized.setPointSizeF(*found);
        return sized;
    }
    const QFont sized = fittingFont(font, text, width, device);
    if (fitted.size() >= 4096)
        fitted.clear();
    fitted.insert(key, sized.pointSizeF());
    return sized;
}

// A frame's corner moved, where needed, so that the frame lies in the
// available screen area.
QPoint insideArea(const QWidget* window, QPoint topLeft) {
    const QRect area = availableArea(window);
    if (area.isValid()) {
        const QSize outer = outerSize(window);
        // A window larger than the area keeps its top-left corner (title bar
        // and menus) on the screen.
        topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
        topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
    }
    return topLeft;
}

} // namespace

void setUiScale(qreal factor) { g_scale = factor > 0 ? factor : 1.0; }
qreal uiScale() { return g_scale; }

qreal fittingScale(const QSize& available, int widthTwips, int heightTwips) {
    if (available.isEmpty() || widthTwips <= 0 || heightTwips <= 0)
        return 1.0;
    const qreal fit = std::min(available.width() * 15.0 / widthTwips, available.height() * 15.0 / heightTwips);
    // Quarter steps keep lines and one-pixel borders crisp.
    return fit >= 1.0 ? 1.0 : std::max(0.25, std::floor(fit * 20) / 20);
}

qreal tw(int twips) { return twips / 15.0 * g_scale; }
int px(int twips) { return qRound(tw(twips)); }
int twipsOf(qreal pixels) { return static_cast<int>(std::floor(pixels * 15.0 / g_scale)); }

QRectF twRectF(int left, int top, int width, int height) {
    return {tw(left), tw(top), tw(width), tw(height)};
}

QRect twRect(int left, int top, int width, int height) {
    // Both edges rounded, so neighbouring boxes meet without gaps.
    const int l = px(left), t = px(top);
    return QRect(l, t, px(left + width) - l, px(top + height) - t);
}

QSize twSize(int width, int height) { return {px(width), px(height)}; }

void setGeometryTw(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twRect(left, top, width, height));
}

void installFontSubstitutions() {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

QFont namedFont(const QString& family, qreal points, bool bold, bool italic) {
    QFont font(family);
    font.setPointSizeF(points * g_scale);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont paperFont(const QString& family, qreal points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QFont sansFont(qreal points, bool bold, bool underline, bool italic) {
    QFont font = namedFont(QStringLiteral("MS Sans Serif"), points, bold, italic);
    font.setStyleHint(QFont::SansSerif);
    font.setUnderline(underline);
    return font;
}

QColor rgb(std::uint32_t value) { return QColor::fromRgb(value); }

void setColours(QWidget* widget, std::uint32_t text, std::optional<std::uint32_t> background) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, rgb(text));
    pal.setColor(QPalette::Text, rgb(text));
    pal.setColor(QPalette::ButtonText, rgb(text));
    if (background) {
        pal.setColor(QPalette::Window, rgb(*background));
        pal.setColor(QPalette::Base, rgb(*background));
        pal.setColor(QPalette::Button, rgb(*background));
    }
    widget->setPalette(pal);
    widget->setAutoFillBackground(background.has_value());
}

void setWindowBackground(QWidget* window, std::uint32_t background) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, rgb(background));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text, const QRect& place,
                  const LabelStyle& style) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(place);
    label->setFont(style.font);
    label->setAlignment(style.align);
    label->setWordWrap(style.wrap);
    label->setMargin(0);
    setColours(label, style.colour, style.background);
    if (!style.wrap)
        shrinkToFit(label);
    return label;
}

void paintLabel(QPainter& painter, const QRectF& place, const QString& text, const LabelStyle& style) {
    if (style.background)
        painter.fillRect(place, rgb(*style.background));
    if (text.isEmpty())
        return;
    const QPaintDevice* device = painter.device();
    const QFont font = style.wrap ? style.font : cachedFittingFont(style.font, text, place.width(), device);
    const QFontMetricsF metrics(font, device);
    painter.save();
    // The accent of a capital may rise above the font's ascent, so a little
    // room is left above the place; everything else stays inside it.
    painter.setClipRect(place.adjusted(0, -metrics.height() / 4, 0, 0), Qt::IntersectClip);
    painter.setFont(font);
    const QString shown = style.wrap ? text : metrics.elidedText(text, Qt::ElideRight, place.width());
    const int flags = int(style.align) | (style.wrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    if (style.halo) {
        painter.setPen(rgb(*style.halo));
        for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1),
                                     QPointF(-1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(1, -1)})
            painter.drawText(place.translated(offset), flags, shown);
    }
    painter.setPen(rgb(style.colour));
    painter.drawText(place, flags, shown);
    painter.restore();
}

void shrinkToFit(QLabel* label) {
    label->setFont(fittingFont(label->font(), label->text(), label->contentsRect().width()));
}

void ShapeList::addLine(int x1, int y1, int x2, int y2, std::uint32_t colour, int width) {
    m_shapes.push_back({true, QRectF(QPointF(tw(x1), tw(y1)), QPointF(tw(x2), tw(y2))), colour, width});
}

void ShapeList::addRoundedRect(int left, int top, int width, int height, std::uint32_t colour,
                               int borderWidth) {
    m_shapes.push_back({false, twRectF(left, top, width, height), colour, borderWidth});
}

void ShapeList::paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Shape& shape : m_shapes) {
        const qreal width = std::max<qreal>(1.0, shape.width * g_scale);
        painter.setPen(QPen(rgb(shape.colour), width));
        if (shape.line) {
            painter.drawLine(shape.place.topLeft(), shape.place.bottomRight());
            continue;
        }
        // The border lies inside the shape's place.
        const QRectF inside = shape.place.adjusted(width / 2, width / 2, -width / 2, -width / 2);
        const qreal radius = std::min(inside.width(), inside.height()) / 10;
        painter.drawRoundedRect(inside, radius, radius);
    }
    painter.restore();
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption,
                        const QRect& place, const QFont& font) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setGeometry(place);
    button->setFont(font);
    return button;
}

void makeBorderless(QWidget* window) {
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog |
                           Qt::FramelessWindowHint);
}

void makeFixedDialog(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

namespace {

// A frameless window is its own frame; any other has one once the window
// manager has put its frame round it and Qt has learnt its size. Without a
// window manager (or offscreen) no frame ever comes, and there is nothing to
// put right: the first move put the window itself there.
bool frameKnown(const QWidget* window) {
    return (window->windowFlags() & Qt::FramelessWindowHint)
           || window->frameGeometry() != window->geometry();
}

// The one way every window is placed. The place is taken before the first
// showing, when a move is the frame's place (the window manager is asked to
// put the frame's corner there); once the frame is known, at each move of
// the window, the frame's corner is checked and put right where the window
// manager put it elsewhere. After that a window is the player's to move,
// unless it refuses moving: then every move is undone.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget* window, std::function<QPoint()> place, Moving moving)
        : QObject(window), m_window(window), m_place(std::move(place)), m_moving(moving) {
        m_check.setSingleShot(true);
        m_check.setInterval(0);
        connect(&m_check, &QTimer::timeout, this, [this] { check(); });
        window->installEventFilter(this);
    }

    static FramePlacer* of(QWidget* window) {
        for (QObject* child : window->children())
            if (auto* placer = dynamic_cast<FramePlacer*>(child))
                return placer;
        return nullptr;
    }

    void replace(std::function<QPoint()> place, Moving moving) {
        m_place = std::move(place);
        m_moving = moving;
        m_settled = false;
        m_refusedAt.reset();
    }

    QPoint place() const { return m_place(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Move || event->type() == QEvent::Show))
            m_check.start(); // once for a burst of moves
        return false;
    }

private:
    void check() {
        if (m_settled || !m_window->isVisible() || !frameKnown(m_window))
            return;
        const QPoint target = insideArea(m_window, m_place());
        const QPoint now = m_window->frameGeometry().topLeft();
        if (now == target) {
            m_refusedAt.reset();
            m_settled = m_moving == Moving::Free;
            return;
        }
        // Where the window manager puts it back after a move, it wants it:
        // no second try, so the two never take turns for ever.
        if (m_refusedAt == now)
            return;
        m_refusedAt = now;
        m_window->move(target);
    }

    QWidget* m_window;
    std::function<QPoint()> m_place;
    Moving m_moving;
    QTimer m_check;
    bool m_settled = false;
    std::optional<QPoint> m_refusedAt;
};

void placeByFrame(QWidget* window, std::function<QPoint()> place, Moving moving) {
    if (!window->isWindow())
        return;
    FramePlacer* placer = FramePlacer::of(window);
    if (placer)
        placer->replace(std::move(place), moving);
    else
        placer = new FramePlacer(window, std::move(place), moving);
    window->move(insideArea(window, placer->place()));
}

} // namespace

void placeRelative(QWidget* window, const QWidget* board, int leftTwips, int topTwips, Moving moving) {
    QPointer<const QWidget> boardWindow(board);
    placeByFrame(
        window,
        [boardWindow, leftTwips, topTwips] {
            // Beside the board itself, wherever a larger window has put it.
            const QPoint corner = boardWindow ? boardWindow->frameGeometry().topLeft() + boardOffset(boardWindow)
                                              : QPoint();
            return corner + QPoint(px(leftTwips), px(topTwips));
        },
        moving);
}

void centreOnScreen(QWidget* window) {
    placeByFrame(
        window,
        [window] {
            const QRect area = availableArea(window);
            if (!area.isValid())
                return window->frameGeometry().topLeft();
            const QSize outer = outerSize(window);
            return QPoint(area.left() + (area.width() - outer.width()) / 2,
                          area.top() + (area.height() - outer.height()) / 2);
        },
        Moving::Free);
}

void keepOnScreen(QWidget* window) { window->move(insideArea(window, window->frameGeometry().topLeft())); }

Blinker::Blinker(QLabel* label, int intervalMs, Colours first, Colours second)
    : m_label(label), m_first(first), m_second(second) {
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_label.isNull()) {
            m_timer.stop();
            return;
        }
        m_secondShown = !m_secondShown;
        const Colours& c = m_secondShown ? m_second : m_first;
        setColours(m_label, c.text, c.background);
    });
}

void Blinker::start() { m_timer.start(); }

void Blinker::stop() {
    m_timer.stop();
    m_secondShown = false;
    if (!m_label.isNull())
        setColours(m_label, m_first.text, m_first.background);
}

bool Blinker::running() const { return m_timer.isActive(); }

Scroller::Scroller(QLabel* label, int intervalMs, int stepTwips, int reentryLeftTwips)
    : m_label(label), m_step(stepTwips), m_reentry(reentryLeftTwips) {
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void Scroller::start(int leftTwips) {
    m_left = leftTwips;
    if (!m_label.isNull())
        m_label->move(px(m_left), m_label->y());
    m_timer.start();
}

void Scroller::stop() { m_timer.stop(); }

bool Scroller::running() const { return m_timer.isActive(); }

void Scroller::tick() {
    if (m_label.isNull()) {
        m_timer.stop();
        return;
    }
    m_left -= m_step;
    if (px(m_left) < -m_label->width())
        m_left = m_reentry;
    m_label->move(px(m_left), m_label->y());
}

QPixmap loadPicture(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace vk
