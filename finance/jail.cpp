/*
 * Works out what a jailed player may do, words the dialog and applies the answer. jailOffer is the
 * single source of the conditions: the payment functions ask it again before taking anything, so
 * an answer is checked against the state as it is then. Nothing here changes jailTurnsLeft; acting
 * on the returned answer is up to the caller.
 */
#include "finance/jail.h"

#include "game/game_state.h"
#include "game/purse.h"

namespace vk {

namespace {

bool validPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

} // namespace

JailOffer jailOffer(const GameState& state) {
    const int me = state.currentPlayer;
    if (!validPlayer(me))
        return {};
    JailOffer offer;
    // The counter has already been lowered for this turn, so the current round is added back: 2
    // left reads as 3.
    offer.rounds = state.jailTurnsLeft[me] + 1;
    offer.canPay = state.playerCash[me] >= rules::JailFine;
    offer.canUseCard = state.jailFreeCards[me] > 0;
    return offer;
}

JailHeadings jailHeadings(const JailOffer& offer) {
    if (offer.wayOut())
        return {"Válassz az alábbi lehetőségek közül.", "", ""};
    return {"Sajnos még maradnod kell", std::to_string(offer.rounds), "kört a börtönben."};
}

// At most one caption is in the first person; with None all three are in the second. The & marks
// the button's access key in Windows.
JailCaptions jailCaptions(int rounds, JailButton underMouse) {
    const std::string number = std::to_string(rounds);
    return {
        underMouse == JailButton::Pay ? "&Fizetek 500 forintot és tovább megyek"
                                      : "&Fizetsz 500 forintot és tovább mehetsz",
        underMouse == JailButton::Card ? "&Szabaduló kártyával tovább megyek"
                                       : "&Szabaduló kártyával tovább mehetsz",
        (underMouse == JailButton::Stay ? "&Kimaradok még  " : "&Kimaradsz még  ") + number +
            "  körből",
    };
}

bool payJailFine(GameState& state) {
    if (!jailOffer(state).canPay)
        return false;
    // addCash can still refuse the change, and then the fine counts as unpaid.
    if (!addCash(state, state.currentPlayer, -rules::JailFine))
        return false;
    return true;
}

bool useJailCard(GameState& state) {
    if (!jailOffer(state).canUseCard)
        return false;
    // The check above guarantees at least one card, so the count cannot fall below 0.
    state.jailFreeCards[state.currentPlayer] -= 1;
    return true;
}

JailAnswer applyJailAnswer(GameState& state, JailAnswer answer) {
    switch (answer) {
    case JailAnswer::PaidFine:
        return payJailFine(state) ? answer : JailAnswer::Stays;
    case JailAnswer::UsedCard:
        return useJailCard(state) ? answer : JailAnswer::Stays;
    case JailAnswer::Stays:
        break;
    }
    return JailAnswer::Stays;
}

} // namespace vk
