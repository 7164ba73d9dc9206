#pragma once

// The jail dialog's rules: what a jailed player may do this turn, the texts
// of the dialog and the three answers. The turn cycle lowers JailTurns before
// the dialog opens and reads JailChoice when it has closed.

#include <cstdint>
#include <string>

namespace vk {

struct GameState;

// The values of JailChoice.
enum class JailAnswer : std::int16_t { PaidFine = 1, UsedCard = 2, Stays = 3 };

struct JailOffer {
    int rounds = 0;          // rounds still to sit out, this one included
    bool canPay = false;     // cash of at least the fine
    bool canUseCard = false; // a get-out-of-jail card in hand
    bool wayOut() const { return canPay || canUseCard; }
};

// The current player's offer, worked out afresh at each opening.
JailOffer jailOffer(const GameState& state);

// Label1(0) to Label1(2): with a way out only the heading, otherwise the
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

// The answers, each recorded in JailChoice. Paying takes the fine and using
// a card takes one card; both are refused (false, nothing changes) when the
// offer does not allow them, so neither the cash nor the cards can be driven
// below what the dialog promised.
bool payJailFine(GameState& state);
bool useJailCard(GameState& state);
void stayInJail(GameState& state);

} // namespace vk
