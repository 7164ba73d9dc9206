#pragma once

// Places, sizes, fonts and colours of every window. The windows are laid out
// in twips, 15 to a pixel; where the board window would not fit the screen,
// the board and every window placed beside it are drawn at one smaller
// factor, so each place stays written in twips as it is designed.

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class QPushButton;
class QWidget;

namespace vk {

// The drawing factor: 1 unless the screen is too small for the board. Set it
// once at start, before the first window is built.
void setUiScale(qreal factor);
qreal uiScale();
// The largest factor (at most 1) at which an outer size in twips fits into an
// available area in pixels.
qreal fittingScale(const QSize& available, int widthTwips, int heightTwips);

// Twips to logical pixels at the drawing factor.
qreal tw(int twips);
int px(int twips);
// Logical pixels back to twips, for a point a pointer gives.
int twipsOf(qreal pixels);
QRectF twRectF(int left, int top, int width, int height);
QRect twRect(int left, int top, int width, int height);
QSize twSize(int width, int height);
// Sets a widget's place and size, given in twips of its parent.
void setGeometryTw(QWidget* widget, int left, int top, int width, int height);

// The windows' classic sans-serif face ("MS Sans Serif", mapped to its
// nearest metric twin) at a point size, scaled with the drawing factor.
QFont sansFont(qreal points, bool bold = false, bool underline = false, bool italic = false);
// Any other face by name, scaled the same way.
QFont namedFont(const QString& family, qreal points, bool bold = false, bool italic = false);
// A face for paper: its true point size, whatever the drawing factor.
QFont paperFont(const QString& family, qreal points);
// Registers the stand-ins for the faces the windows name; once, at start.
void installFontSubstitutions();

// A colour written as RGB in hexadecimal (0xRRGGBB).
QColor rgb(std::uint32_t value);
// Text colour, and background colour when given (an opaque widget);
// without one the widget is transparent over its parent.
void setColours(QWidget* widget, std::uint32_t text, std::optional<std::uint32_t> background = {});
// A window's own background colour; its buttons and text boxes keep theirs.
void setWindowBackground(QWidget* window, std::uint32_t background);

struct LabelStyle {
    QFont font = sansFont(8.25);
    std::uint32_t colour = 0x000000;
    std::optional<std::uint32_t> background = std::nullopt; // none: transparent
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false; // one-line labels never wrap: see shrinkToFit
    // A thin outline in this colour, for a text laid over a picture.
    std::optional<std::uint32_t> halo = std::nullopt;
};
// A label of plain text (never markup) at a place in twips of its parent. A
// one-line label's text, as given here, is fitted with shrinkToFit.
QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text, const QRect& place,
                  const LabelStyle& style = {});

// Paints a label's text into its place as a transparent label shows it: plain
// text, clipped to the place. A one-line label never wraps: its text is
// drawn smaller to fit, as shrinkToFit does, and what still does not fit
// ends in an ellipsis.
void paintLabel(QPainter& painter, const QRectF& place, const QString& text, const LabelStyle& style);
// Lowers a one-line label's point size until its text fits its width, where
// the stand-in face, or a small drawing factor, makes it wider than the place
// it was measured for; never below 6 points (at the drawing factor). For a
// label whose text is set after makeLabel.
void shrinkToFit(QLabel* label);

// The lines and rounded-rectangle shapes of a window, placed in twips and
// painted by the window's paintEvent beneath its controls.
class ShapeList {
public:
    void addLine(int x1, int y1, int x2, int y2, std::uint32_t colour, int width = 1);
    void addRoundedRect(int left, int top, int width, int height, std::uint32_t colour,
                        int borderWidth = 1);
    void paint(QPainter& painter) const;

private:
    struct Shape {
        bool line;
        QRectF place; // a line runs from its top-left to its bottom-right
        std::uint32_t colour;
        int width;
    };
    std::vector<Shape> m_shapes;
};

// A push button at a place in pixels of its parent, with the game's control
// name as its object name.
QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption,
                        const QRect& place, const QFont& font);

// A window without title bar or frame (the cards).
void makeBorderless(QWidget* window);
// A dialog with a title bar and a close box but no minimise or maximise box.
void makeFixedDialog(QWidget* window);
// How a placed window takes the player's moving it: free to move, or put
// back at its place whenever it is moved (the windows that cannot be moved).
enum class Moving { Free, Refused };
// Places a window so that its frame's top-left corner lies at an offset in
// twips from the board window's frame's top-left corner (the screen's without
// a board), kept inside the available screen area. Called before the window
// is shown, once for each place; the place is checked, and put right, when
// the window manager has framed the window, so a title bar never shifts it.
void placeRelative(QWidget* window, const QWidget* board, int leftTwips, int topTwips,
                   Moving moving = Moving::Free);
// Centres a window's frame on its screen, kept inside the available area,
// the same way.
void centreOnScreen(QWidget* window);

// A picture of the game folder, read in the format its name says (".bmp",
// ".jpg"). Left to guess, Qt would load every image plugin it has to ask
// each of them, which costs the start-up time and memory. A missing or
// unreadable file gives a null picture, which the windows draw for.
QPixmap loadPicture(const QString& path);
// Moves a window (its frame) back inside the available screen area.
void keepOnScreen(QWidget* window);

// Switches a label between two text and background colour pairs at an
// interval, as the landing messages and the jail rounds blink. Stops when
// its label is gone.
class Blinker {
public:
    struct Colours {
        std::uint32_t text;
        std::optional<std::uint32_t> background;
    };
    Blinker(QLabel* label, int intervalMs, Colours first, Colours second);
    Blinker(const Blinker&) = delete;
    Blinker& operator=(const Blinker&) = delete;
    void start();
    void stop(); // leaves the first colours
    bool running() const;

private:
    QPointer<QLabel> m_label;
    QTimer m_timer;
    Colours m_first;
    Colours m_second;
    bool m_secondShown = false;
};

// Moves a label leftwards by a step at an interval, as the names on the
// bankruptcy and game-end windows scroll: once the whole label has left its
// window on the left it comes back in with its left edge at `reentryLeft`.
// Places are twips of the label's parent. Stops when its label is gone.
class Scroller {
public:
    Scroller(QLabel* label, int intervalMs, int stepTwips, int reentryLeftTwips);
    Scroller(const Scroller&) = delete;
    Scroller& operator=(const Scroller&) = delete;
    // Puts the label's left edge at `leftTwips` and starts moving it.
    void start(int leftTwips);
    void stop();
    bool running() const;
    void tick();
    int leftTwips() const { return m_left; }

private:
    QPointer<QLabel> m_label;
    QTimer m_timer;
    int m_step;
    int m_reentry;
    int m_left = 0;
};

} // namespace vk
