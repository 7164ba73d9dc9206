#pragma once

// The board window drawn larger than designed: maximised or full screen, the
// board and the controls on it are drawn at the largest factor that fits,
// each control keeping its place and size in twips; the windows placed
// beside the board keep their places relative to it (placeRelative reads
// the board's offset inside its window from here).

#include <QPoint>
#include <QSize>

class QWidget;

namespace vk {

// The largest factor, in steps of 0.05 and never below `least`, at which a
// client area of the given twips fits into an area of pixels.
qreal fillingScale(const QSize& area, int widthTwips, int heightTwips, qreal least);

// Puts every control under `root` (not the windows it owns) at `to`: its
// place and font as made, scaled from the factor it was made at. A control
// seen here for the first time was made at `from`.
void rescaleControls(QWidget* root, qreal from, qreal to);

// How far the board lies inside its window beyond the place it has at its
// designed size (the board is centred in a larger window).
void setBoardOffset(QWidget* window, QPoint offset);
QPoint boardOffset(const QWidget* window);

} // namespace vk
