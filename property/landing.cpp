/*
 * Prepares the card for a square, settles rent on landing and carries out a purchase. Viewing and
 * landing share one path: viewCard reads the table and works out owner, offers and rent without
 * changing the game, and openCard then moves the money that is due. Buying is a separate step that
 * reads the record again, writes the new owner and only then takes the price.
 */
#include "property/landing.h"

#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/holdings.h"
#include "property/rent.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"

namespace vk {

namespace {

bool isPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

bool tableFileExists(const Game& game) {
    return game.files->status(runningTablePath(game)) == FileStatus::Present;
}

// The caller passes an owner from 1 to 4, so the -1 of a divided group never passes for a whole
// one. Utility rent comes from the dice in the state, so they must still hold the throw that led
// here.
std::int64_t rentFor(CardKind kind, const PropertyTable& table, const GameState& s,
                     const PropertyRecord& record, int square, int owner) {
    switch (kind) {
    case CardKind::Street: return streetRent(record, groupOwner(table, square) == owner);
    case CardKind::Railway: return railwayRent(record, railwaysOwnedBy(table, owner));
    case CardKind::Utility: return utilityRent(s.die1, s.die2, utilitiesOwnedBy(table, owner));
    }
    return 0;
}

// "ANNA fizet  1 400,-Ft-ot BÉLA tulajdonosnak": the formatted amount keeps
// its leading blank after the one of " fizet ".
std::string paidMessage(const GameState& s, const LandingRent& rent) {
    return upper(trimmed(s.playerName[s.currentPlayer])) + " fizet " + formatMoney(rent.amount)
           + "-ot " + upper(ownerText(s, rent.owner)) + " tulajdonosnak";
}

// Fills a card without touching cash or table. An early return leaves tableInUse and the offers at
// their defaults.
CardOpening viewCard(const Game& game, CardKind kind, bool info, int square) {
    const GameState& s = game.state;
    CardOpening card;
    card.info = info;
    card.square = square;
    // Before any game there is no table to show and nothing to settle.
    if (s.tablePath.empty() || square < 1 || square >= SquareCount)
        return card;
    card.tableInUse = true;

    const int me = s.currentPlayer;
    {
        const PropertyTable table = openRunningTable(game);
        card.record = table.read(square);
        const int owner = card.record.owner;
        if (kind == CardKind::Street) {
            // The frame has to be read before the offer, which depends on its groupComplete.
            card.frame = readBuildFrame(table, square);
            card.buildingOffered = buildingOffered(s, info, card.record, card.frame);
            // A house count outside 0-5 leaves rentRow at its default instead of pointing at a row
            // that does not exist.
            if (card.record.houses >= 0 && card.record.houses <= Hotel)
                card.rentRow = card.record.houses;
        }
        // Another player's square: owners outside 1-4 (a damaged table) are
        // nobody and collect nothing.
        if (isPlayer(owner) && owner != me) {
            card.rent.owner = owner;
            if (card.record.mortgaged) {
                card.rent.outcome = LandingRent::Outcome::Mortgaged;
            } else {
                card.rent.outcome = LandingRent::Outcome::Due;
                card.rent.amount = rentFor(kind, table, s, card.record, square, owner);
            }
        }
    }
    card.ownerText = ownerText(s, card.record.owner);
    card.purchaseOffered = purchaseOffered(s, card.record);

    if (info)
        card.message = InformationMessage;
    // Comes after the information text and replaces it, so a mortgaged square says so in both
    // modes.
    if (card.rent.outcome == LandingRent::Outcome::Mortgaged)
        card.message = MortgagedMessage;
    return card;
}

// Moves money on each call, so one landing must call it once. The offers were worked out before
// the payment, which does no harm: rent is due on another player's square, where neither buying
// nor building is offered.
CardOpening openCard(Game& game, CardKind kind, int square) {
    GameState& s = game.state;
    CardOpening card = viewCard(game, kind, false, square);
    const int me = s.currentPlayer;
    if (card.rent.outcome == LandingRent::Outcome::Due && isPlayer(me)) {
        // A bankrupt owner still collects, and the payer may go into debt.
        card.rent.paid = moveCash(s, me, card.rent.owner, card.rent.amount);
        card.message = card.rent.paid ? paidMessage(s, card.rent) : RentRefusedMessage;
        if (card.rent.paid)
            game.events.emit(RentPaid{me, card.rent.owner, square, card.rent.amount});
    }
    return card;
}

// Gives 0 when there is no current player, and viewCard answers that with an empty card.
int currentSquare(const GameState& s) {
    return isPlayer(s.currentPlayer) ? s.playerPosition[s.currentPlayer] : 0;
}

// The text at index i belongs to squares[i]; one opened table serves them all.
template <std::size_t N>
std::array<std::string, N> ownersOf(const Game& game, const std::array<int, N>& squares) {
    std::array<std::string, N> texts;
    const PropertyTable table = openRunningTable(game);
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = ownerText(game.state, table.read(squares[i]).owner);
    return texts;
}

} // namespace

// An owner outside 1-4 reads as for sale, though purchaseOffered accepts nothing but 0.
std::string ownerText(const GameState& state, int owner) {
    return isPlayer(owner) ? trimmed(state.playerName[owner]) : std::string(ForSale);
}

// The cash must be more than the price: 200 in hand does not offer a square that costs 200.
bool purchaseOffered(const GameState& state, const PropertyRecord& record) {
    const int me = state.currentPlayer;
    return isPlayer(me) && record.owner == 0 && record.price < state.playerCash[me];
}

// Both tests come before the table is opened, so no record is read before a game or for a square
// nobody can own.
bool purchaseOffered(const Game& game, int square) {
    if (game.state.tablePath.empty() || !isOwnable(square))
        return false;
    return purchaseOffered(game.state, openRunningTable(game).read(square));
}

// The square is the current player's position, so his move must be in the state before this is
// called.
CardOpening openStreetCard(Game& game) {
    return openCard(game, CardKind::Street, currentSquare(game.state));
}

CardOpening openRailwayCard(Game& game) {
    return openCard(game, CardKind::Railway, currentSquare(game.state));
}

CardOpening openUtilityCard(Game& game) {
    return openCard(game, CardKind::Utility, currentSquare(game.state));
}

CardOpening streetCardView(const Game& game, int square, bool info) {
    return viewCard(game, CardKind::Street, info, square);
}

std::array<std::string, 4> railwayOwners(const Game& game) {
    return ownersOf(game, rules::RailwaySquares);
}

std::array<std::string, 2> utilityOwners(const Game& game) {
    return ownersOf(game, std::array<int, 2>{rules::ElectricitySquare, rules::WaterSquare});
}

// Checks everything again from the table as it is now, whatever the card offered when it opened.
Purchase buySquare(Game& game, int square) {
    GameState& s = game.state;
    const int me = s.currentPlayer;
    if (!isPlayer(me) || !isOwnable(square))
        return Purchase::NotOffered;
    // Opening for writing would create a missing table; a purchase must not
    // leave a file of blank records behind.
    if (!tableFileExists(game))
        return Purchase::TableError;
    PropertyTable table = openRunningTable(game, PropertyTable::Mode::ReadWrite);
    // A table cut short has no record to sell.
    if (table.recordCount() < square)
        return Purchase::TableError;
    PropertyRecord record = table.read(square);
    // Refuses a square that has found an owner since, or cash that no longer suffices. The
    // remainder is taken in 64 bits, so it cannot wrap before it is tested.
    if (!purchaseOffered(s, record) || !fitsPurse(std::int64_t{s.playerCash[me]} - record.price))
        return Purchase::NotOffered;
    record.owner = static_cast<std::int16_t>(me);
    // Returning here, before addCash, is what leaves the cash untouched when the write fails.
    if (!table.write(square, record))
        return Purchase::TableError;
    addCash(s, me, -std::int64_t{record.price});
    game.events.emit(SquareBought{me, square, record.price});
    return Purchase::Bought;
}

// Its promise that the money has not changed rests on buySquare and buildHouse returning
// TableError before they take any cash; keep that order. Before a game it names the master table
// instead of the running one.
std::string tableErrorMessage(const Game& game) {
    const std::string name = game.state.tablePath.empty() ? std::string(rules::MasterTableFile)
                                                           : trimmed(game.state.tablePath);
    return "A telektábla (" + name + ") hiányzik vagy nem írható,\r\n"
           "ezért ez a lépés elmaradt. A pénz és a tábla nem változott.";
}

} // namespace vk
