#pragma once

// The board's artwork, painted in code so that it stays crisp at any screen
// scale: the background, the centre and the squares' pictures. The cards'
// pictures are in card_art.h, the tokens, dice and buttons in token_art.h.
// Every function paints into the given rectangle, keeps the picture's own
// proportions (uniformly scaled and centred), paints nothing outside the
// rectangle and leaves the painter as it found it.

#include <QRectF>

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
void paintLuck(QPainter& painter, const QRectF& rect);
void paintSurprise(QPainter& painter, const QRectF& rect);
void paintTrain(QPainter& painter, const QRectF& rect);       // railway; top left free for the name
void paintElectricity(QPainter& painter, const QRectF& rect); // electricity works
void paintWater(QPainter& painter, const QRectF& rect);       // water works

// A street's buildings in a row across the rectangle: 1-4 small houses, or
// for 5 one hotel; nothing for any other count. Designed for a strip about
// three times as wide as it is high; the ground is left as it is.
void paintBuildings(QPainter& painter, const QRectF& rect, int houses);

// The flat colour the window and the generated pictures are laid on, so that
// they blend.
inline constexpr unsigned WindowColour = 0xC0FFFF;

} // namespace vk::art
