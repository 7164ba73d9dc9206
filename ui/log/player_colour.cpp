/*
 * Turns a player number into a drawing colour; numbers outside 1 to MaxPlayers never reach the
 * token palette.
 */
#include "ui/log/player_colour.h"

#include "game/game_state.h"
#include "ui/art/token_art.h"
#include "ui/common/layout.h"

namespace vk {

QColor playerLineColour(int player) {
    if (player < 1 || player > MaxPlayers)
        return QColor(0x40, 0x40, 0x40);
    QColor c = rgb(art::tokenColour(player));
    return c.lightness() > 120 ? c.darker(160) : c;
}

} // namespace vk
