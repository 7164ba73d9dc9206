/*
 * Once a turn, takes a sale proposal from the computer to move, puts it to the other party and has
 * the hands carry out a yes. Offers that led to no sale gather in m_declined, which is passed to
 * each later proposal. The event listener reopens the chance to offer, and empties that list only
 * when the game itself changes.
 */
#include "computer/trade_offers.h"

#include <type_traits>
#include <variant>

namespace vk::computer {

namespace {

bool isTurnOrGameChange(const GameEvent& e) {
    return std::holds_alternative<TurnPassed>(e) || std::holds_alternative<GameStarted>(e)
           || std::holds_alternative<GameLoaded>(e) || std::holds_alternative<GameCleared>(e);
}

} // namespace

TradeOfferView tradeOfferView(const GameState& state, const Records& all, const SaleOffer& offer, int offerer) {
    // The person is whichever side of the sale the offerer is not: with offerer 2, buyer 2 and
    // seller 1, the computer buys and the person is 1.
    const bool computerBuys = offer.buyer == offerer;
    const int computer = offerer;
    const int person = computerBuys ? offer.seller : offer.buyer;
    const PropertyRecord& r = all[static_cast<std::size_t>(offer.record)];
    TradeOfferView view;
    view.to = nameOf(state, person) + ", " + nameOf(state, computer) + " ajánlata:";
    view.deal = std::string(computerBuys ? "Megvenné tőled: " : "Eladná neked: ") + squareName(all, offer.record)
                + (r.mortgaged ? " (zálogban)" : "");
    view.price = "Ár: " + money(offer.price);
    // Cash 500 and price 200 read 700 when the computer buys from the person, 300 when it sells.
    const std::int64_t cash = state.playerCash[person];
    view.cashAfter = "Pénzed utána: " + money(computerBuys ? cash + offer.price : cash - offer.price);
    return view;
}

TradeOffers::TradeOffers(Game& game) : m_game(game) {
    m_listener = m_game.events.subscribe([this](const GameEvent& e) {
        if (!isTurnOrGameChange(e))
            return;
        m_offeredThisTurn = false;
        // A passed turn keeps the declined offers, or the same one would come back a turn later.
        if (!std::holds_alternative<TurnPassed>(e))
            m_declined.clear();
    });
}

// The listener holds this object's address, so it must go first; the game has to outlive this
// object.
TradeOffers::~TradeOffers() { m_game.events.unsubscribe(m_listener); }

bool TradeOffers::offer(Hands& hands, const Narrator& narrate) {
    const GameState& s = m_game.state;
    // This is 0 before a game is set up, so the range is checked before it indexes the seats.
    const int offerer = s.currentPlayer;
    // A person's turn looks at nothing.
    if (m_offeredThisTurn || offerer < 1 || offerer > MaxPlayers || !isComputer(s.seats[static_cast<std::size_t>(offerer)]))
        return false;
    const Records all = snapshot(m_game);
    const std::optional<SaleOffer> offer = ComputerPlayer(m_game, hands).proposal(m_declined, all);
    if (!offer)
        return false;
    // Set before the answer is asked for, so a refusal uses up the turn's offer as well.
    m_offeredThisTurn = true;
    const int partner = offer->buyer == offerer ? offer->seller : offer->buyer;
    const std::string what = squareName(all, offer->record) + ", " + money(offer->price);

    // A person answers in a window, another computer by its own valuation.
    const bool accepted =
        isComputer(s.seats[static_cast<std::size_t>(partner)])
            ? ComputerPlayer(m_game, hands).acceptsSale(partner, offer->seller, offer->buyer, offer->record,
                                                        offer->price)
            : m_game.windows.tradeOffer(tradeOfferView(s, all, *offer, offerer));
    // The answer took a window's time: the sale is made only if it still can
    // be, and the rule itself refuses what no longer holds.
    const bool sold = accepted && hands.sellToPlayer(m_game, offer->seller, offer->buyer, offer->record, offer->price);
    // A yes whose sale the hands then refused counts as declined too.
    if (!sold)
        m_declined.push_back(*offer);
    if (narrate)
        narrate(nameOf(s, partner) + (sold ? " elfogadta " : " nem fogadta el ") + nameOf(s, offerer)
                + " ajánlatát: " + what);
    return true;
}

} // namespace vk::computer
