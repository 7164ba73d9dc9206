/*
 * Places tokens on the board and moves them one square at a time by adding to their last place, so
 * a token's offset within its box carries on along each side.
 */
#include "game/token_geometry.h"

#include <array>

namespace vk {

namespace {
constexpr int TokenRow = 11250;
constexpr std::array<int, 5> DesignLefts{0, 10500, 10770, 11040, 11310};
constexpr std::array<int, 5> StartLefts{0, 10530, 10770, 11040, 11310};
constexpr std::array<int, 5> GoToJailLefts{0, 0, 270, 540, 810};
constexpr std::array<int, 5> DoublesJailLefts{0, 0, 240, 510, 780};

// Any number outside 1-4 is placed as player 1, so the unused entry 0 is never read.
int slot(int player) { return player >= 1 && player <= 4 ? player : 1; }
} // namespace

TokenPlace designPlace(int player) { return {DesignLefts[slot(player)], TokenRow}; }
TokenPlace startSpot(int player) { return {StartLefts[slot(player)], TokenRow}; }
TokenPlace goToJailSpot(int player) { return {GoToJailLefts[slot(player)], TokenRow}; }
TokenPlace doublesJailSpot(int player) { return {DoublesJailLefts[slot(player)], TokenRow}; }

// Player 1 starts at left 10530; ten steps bring it to 30. The step from 39 sets the START spot
// outright, so no offset carries into the next lap.
TokenPlace stepFrom(int square, TokenPlace place, int player) {
    if (square >= 0 && square <= 9)
        place.left -= 1050;
    else if (square >= 10 && square <= 18)
        place.top -= 1052;
    else if (square == 19)
        place.top -= 1060;
    else if (square >= 20 && square <= 29)
        place.left += 1050;
    else if (square >= 30 && square <= 38)
        place.top += 1052;
    else if (square == 39)
        place = startSpot(player);
    return place;
}

} // namespace vk
