#pragma once

// The utility card's pictures (the files the card loads are generated from
// these; the card may also use them when a file is missing). Painted like the
// board's art (board_art.h): into the rectangle, in proportion, the painter
// left as found.

#include <QRectF>

class QPainter;

namespace vk::art {

// Power station at dusk, designed for 232 x 400; its sky is flat where the
// glowing light lies over it (36,30 to 200,88).
void paintPowerStation(QPainter& painter, const QRectF& rect);
// Water tower and a tap on a wall, designed for 232 x 400; the tap's spout
// ends at the top of the drop strip (168,240 to 226,396), whose wall is flat.
void paintWaterWorks(QPainter& painter, const QRectF& rect);
// The glowing light, designed for 164 x 58: frame 0 dim, 1-3 growing glow.
void paintGlow(QPainter& painter, const QRectF& rect, int frame);
// Falling drops, designed for 58 x 156; frames shown 1, 2, 0 fall on smoothly.
void paintDrops(QPainter& painter, const QRectF& rect, int frame);

// The flat colours the glow and the drops are laid on, so that they blend
// with the card's pictures.
inline constexpr unsigned PowerSkyColour = 0x1B2A5A;
inline constexpr unsigned WaterWallColour = 0xE8E4DA;

} // namespace vk::art
