#pragma once

// The board's artwork, painted in code so that it stays crisp at any screen
// scale. Every function paints into the given rectangle, keeps the picture's
// own proportions (uniformly scaled and centred), paints nothing outside the
// rectangle and leaves the painter as it found it.

#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace vk::art {

// The window background: light cyan with a quiet lattice. Fills the whole rect.
void paintWindowBackground(QPainter& painter, const QRectF& rect);

// The central picture inside the ring (designed for 630 x 632). The window
// writes its labels over the light corners and the lower band; the title and
// the strongest shapes stay between them.
void paintCentre(QPainter& painter, const QRectF& rect);

// Square pictures on a transparent background: the window fills the box colour
// first. Designed for a square box.
void paintLuck(QPainter& painter, const QRectF& rect);        // Szerencse
void paintSurprise(QPainter& painter, const QRectF& rect);    // Meglepetés
void paintTrain(QPainter& painter, const QRectF& rect);       // railway; top left free for the name
void paintElectricity(QPainter& painter, const QRectF& rect); // electricity works
void paintWater(QPainter& painter, const QRectF& rect);       // water works

// A player's token (1-4) on its grey ground, designed for 18 x 24: each player
// has his own shape as well as his own colour, and his digit. Any other number
// paints the grey ground only.
void paintToken(QPainter& painter, const QRectF& rect, int player);
QPixmap tokenPixmap(int player, QSize logicalSize, qreal devicePixelRatio);

// The picture of the roll button (designed for 59 x 73): two tumbling dice in
// the upper part, the lower part left free for the caption.
void paintRollButtonPicture(QPainter& painter, const QRectF& rect);

// A die face; a face outside 1-6 is painted blank. Transparent corners.
void paintDie(QPainter& painter, const QRectF& rect, int face);

// The sound switch (designed for 32 x 31), transparent background.
void paintSpeaker(QPainter& painter, const QRectF& rect, bool on);

// The utility card's pictures (the files the card loads are generated from
// these; the card may also use them when a file is missing).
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

// The flat colours the generated pictures are laid on, so that the window and
// the cards blend with them.
inline constexpr unsigned WindowColour = 0xC0FFFF;
inline constexpr unsigned TokenGround = 0xC0C0C0;
inline constexpr unsigned PowerSkyColour = 0x1B2A5A;
inline constexpr unsigned WaterWallColour = 0xE8E4DA;

} // namespace vk::art
