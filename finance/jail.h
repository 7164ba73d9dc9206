#pragma once

// The jail dialog's rules: what a jailed player may do this turn, the texts
// of the dialog and the three answers. The turn cycle lowers jailTurnsLeft, hands
// the dialog the offer and applies the answer it returns.

#include "game/window_views.h"

#include <cstdint>
#include <string>

namespace vk {

struct GameState;

// The current player's offer, worked out afresh at each opening.
JailOffer jailOffer(const GameState& state);

// The dialog's three labels: with a way out only the heading, otherwise the
// heading, the rounds and the words after them.
struct JailHeadings {
    std::string heading;
    std::string rounds;
    std::string roundsText;
};
JailHeadings jailHeadings(const JailOffer& offer);

// The button under the mouse speaks in the first person, the others in the
// second; None is the window itself.
enum class JailButton { None, Pay, Card, Stay };
struct JailCaptions {
    std::string pay;
    std::string card;
    std::string stay;
    friend bool operator==(const JailCaptions&, const JailCaptions&) = default;
};
JailCaptions jailCaptions(int rounds, JailButton underMouse);

// The answers. Paying takes the fine and using a card takes one card; both
// are refused (false, nothing changes) when the offer does not allow them, so
// neither the cash nor the cards can be driven below what the dialog promised.
bool payJailFine(GameState& state);
bool useJailCard(GameState& state);

// The dialog's answer applied for the current player: the fine or the card
// taken, and the answer that stands, an answer the offer refuses being a stay.
JailAnswer applyJailAnswer(GameState& state, JailAnswer answer);

} // namespace vk
