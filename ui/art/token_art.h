#pragma once

// The tokens, the dice and the board's buttons. Painted like the board's art
// (board_art.h): into the rectangle, in proportion, the painter left as found.

#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace vk::art {

// A player's token (1-4) on its grey ground, designed for 18 x 24: each player
// has his own shape as well as his own colour, and his digit. Any other number
// paints the grey ground only.
void paintToken(QPainter& painter, const QRectF& rect, int player);
QPixmap tokenPixmap(int player, QSize logicalSize, qreal devicePixelRatio);
// The colour of a player's token (RGB), black for any other number.
unsigned tokenColour(int player);

// The picture of the roll button (designed for 59 x 73): two tumbling dice in
// the upper part, the lower part left free for the caption.
void paintRollButtonPicture(QPainter& painter, const QRectF& rect);

// A die face; a face outside 1-6 is painted blank. Transparent corners.
void paintDie(QPainter& painter, const QRectF& rect, int face);

// The sound switch (designed for 32 x 31), transparent background.
void paintSpeaker(QPainter& painter, const QRectF& rect, bool on);

// The grey ground of a token, so that the window's token boxes blend with it.
inline constexpr unsigned TokenGround = 0xC0C0C0;

} // namespace vk::art
