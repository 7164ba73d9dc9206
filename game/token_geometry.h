#pragma once

// Where the tokens stand on the board, in twips from the board's top-left
// corner. A token keeps the offset at which it entered a side, so four tokens
// on one box stand side by side rather than on top of each other.

namespace vk {

struct TokenPlace {
    int left = 0;
    int top = 0;
    friend bool operator==(const TokenPlace&, const TokenPlace&) = default;
};

inline constexpr int TokenWidth = 270;
inline constexpr int TokenHeight = 360;

TokenPlace designPlace(int player);     // before any game is set up
TokenPlace startSpot(int player);       // on the START box
TokenPlace goToJailSpot(int player);    // sent to jail from square 30
TokenPlace doublesJailSpot(int player); // jailed for three doubles

// One step forward from `square`; from square 39 the token goes to its START
// spot. A square outside 0-39 leaves the place unchanged.
TokenPlace stepFrom(int square, TokenPlace place, int player);

} // namespace vk
