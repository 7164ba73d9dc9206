#pragma once

// The computer's own offers. Before the first roll of its turn the computer
// to move may offer another player one sale (what it would buy or sell is
// ComputerPlayer::proposal): a person answers "Elfogadod?" with yes or no,
// another computer by its own valuation, so a table of computers trades too
// and its game comes to an end. At most one offer a turn, so a person is
// never held up by a string of them, and an offer once declined is not made
// again while the square and the price stay the same: the computer does not
// nag.

#include "computer/computer_player.h"
#include "game/events.h"

#include <vector>

namespace vk::computer {

// What the person is asked about the offer of `offerer`, line by line.
TradeOfferView tradeOfferView(const GameState& state, const Records& all, const SaleOffer& offer, int offerer);

class TradeOffers {
public:
    // Listens to the game for the turn passing and for a game set up,
    // loaded or cleared, which forgets every declined offer.
    explicit TradeOffers(Game& game);
    ~TradeOffers();
    TradeOffers(const TradeOffers&) = delete;
    TradeOffers& operator=(const TradeOffers&) = delete;

    // The computer to move makes this turn's offer, if it has one: a
    // person's answer comes from Windows::tradeOffer, and a yes is carried
    // out by the hands. True when an offer was made.
    bool offer(Hands& hands = plainHands(), const Narrator& narrate = {});

private:
    Game& m_game;
    GameEvents::ListenerId m_listener{};
    bool m_offeredThisTurn = false;
    std::vector<SaleOffer> m_declined;
};

} // namespace vk::computer
