/*
 * Answers the game's windows and messages in place of the people at the board, and keeps the
 * referee's books in step with each answer. An action usually reads its price from the table,
 * calls the game's rule, enters the expected payment and change of property in the books, then
 * asks for a checkpoint, so a rule that moved another sum shows up. Decisions of a computer seat
 * go to computerPlayer(); the rest are drawn from m_choices, so a seed repeats them. The price has
 * to be read before the rule runs, and the books written before the checkpoint.
 */
#include "autoplay/machine_players.h"

#include "finance/cards.h"
#include "finance/jail.h"
#include "finance/mortgage.h"
#include "finance/trade.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/building.h"
#include "property/landing.h"
#include "property/running_table.h"

#include <vector>

namespace vk::autoplay {

namespace {

// Players are numbered from 1, which leaves 0 free to stand for the bank as a party to a payment.
constexpr int Bank = 0;
// More presses of one window than a player could ever need: a rule that
// keeps offering an action which changes nothing is a fault, not a reason to
// press for ever.
constexpr int MostPresses = 6 * TableRecords + 10;

enum Kind { Street, Railway, Utility };

// Guards the arrays indexed by player number, and keeps the bank's 0 from being taken for a
// player.
bool isPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

std::string outcomeText(MortgageOutcome outcome) {
    return std::to_string(static_cast<int>(outcome));
}

} // namespace

// The dice of a game are seeded with the plain seed; mixing it here gives the choices a sequence
// of their own, still fixed by the seed.
MachinePlayers::MachinePlayers(Referee& referee, std::uint64_t seed)
    : m_referee(referee), m_choices(seed ^ 0x5DEECE66DULL) {}

// Gives 0 when the current player is out of range, and callers take 0 to mean that nobody is to
// move.
int MachinePlayers::me() const {
    const int n = m_game->state.currentPlayer;
    return isPlayer(n) ? n : 0;
}

bool MachinePlayers::computerToMove() const {
    const int n = me();
    return n != 0 && isComputer(m_game->state.seats[static_cast<std::size_t>(n)]);
}

// Asks the seller, then the buyer, and stops at the first refusal. Only computer seats are asked:
// a person's seat agrees to any price, so a sale between two persons goes through here.
bool MachinePlayers::agreed(int seller, int buyer, int record, std::int32_t price) {
    const GameState& s = m_game->state;
    for (int party : {seller, buyer})
        if (isPlayer(party) && isComputer(s.seats[static_cast<std::size_t>(party)])
            && !computerPlayer().acceptsSale(party, seller, buyer, record, price))
            return false;
    return true;
}

// The price is read before the purchase, since the books need the sum the table asked at that
// moment. This and the overloads below work on the attached game, not on the one passed in.
bool MachinePlayers::buy(Game& /*game*/, int square) {
    return buy(square, openRunningTable(*m_game).read(square).price);
}
bool MachinePlayers::build(Game& /*game*/, int street) { return buildOne(street); }
bool MachinePlayers::sellHouse(Game& /*game*/, int player, int record) { return sellHouseOne(player, record); }
bool MachinePlayers::mortgage(Game& /*game*/, int player, int record) { return mortgageOne(player, record); }
bool MachinePlayers::redeem(Game& /*game*/, int player, int record) { return redeemOne(player, record); }
bool MachinePlayers::sellToBank(Game& /*game*/, int player, int record) { return sellToBankOne(player, record); }

// The result is indexed by record number, so element 0 stays a default record. It is a snapshot:
// after an action that changes the table it must be taken again.
Records MachinePlayers::records() const {
    // A player looks at the whole board at once: one opening of the table
    // per decision, not one per record looked at.
    Records out;
    const PropertyTable table = openRunningTable(*m_game);
    for (int n = 1; n <= TableRecords; ++n)
        out[static_cast<std::size_t>(n)] = table.read(n);
    return out;
}

// Mortgaged property counts as well, since it can still be sold to the bank.
bool MachinePlayers::ownsAnything(int player) const {
    const Records all = records();
    for (int n = 1; n <= TableRecords; ++n)
        if (all[static_cast<std::size_t>(n)].owner == player)
            return true;
    return false;
}

// A square outside the street groups can hold no houses, so it counts as unbuilt. For a street, a
// single house anywhere in its group is enough for false, even if the street itself is bare.
bool MachinePlayers::groupUnbuilt(const Records& all, int square) {
    const int group = streetGroupOf(square);
    if (group < 0)
        return true;
    const StreetGroup& g = StreetGroups[static_cast<std::size_t>(group)];
    for (int i = 0; i < g.size; ++i)
        if (all[static_cast<std::size_t>(g.streets[static_cast<std::size_t>(i)])].houses != 0)
            return false;
    return true;
}

// --- landing cards

void MachinePlayers::streetCard(const CardOpening& card) { landingCard(Street, card); }
void MachinePlayers::railwayCard(const CardOpening& card) { landingCard(Railway, card); }
void MachinePlayers::utilityCard(const CardOpening& card) { landingCard(Utility, card); }

// Checks what the landing did before anything new is decided: first the rent, then the card's
// square and the sum it shows. After that a computer takes over entirely, while a person may raise
// cash, buy and build, in that order, each step seeing the cash the one before it left.
void MachinePlayers::landingCard(int kind, const CardOpening& card) {
    Game& game = *m_game;
    const int player = me();
    if (player == 0) {
        m_referee.checkpoint("landing card");
        return;
    }
    // The landing settled the rent before the card opened: the books take
    // it from their own reading of the table, which the rent leaves as it
    // was, before they are compared with the purses.
    const int square = game.state.playerPosition[player];
    const std::int64_t rent = m_referee.expectRent(square);
    m_referee.checkpoint("rent");
    if (m_referee.on() && card.square != square)
        m_referee.violation("the card of square " + std::to_string(card.square)
                            + " opened on square " + std::to_string(square));
    // The amount is compared only when the card says rent was paid; otherwise it carries no claim
    // to check.
    if (m_referee.on() && card.rent.paid && card.rent.amount != rent)
        m_referee.violation("the card of square " + std::to_string(square) + " shows a rent of "
                            + std::to_string(card.rent.amount) + ", the books "
                            + std::to_string(rent));

    if (computerToMove()) {
        computerPlayer().landing(card);
        return;
    }
    // A rent that ran into debt may be met at once with the card's "Zálog".
    if (kind == Street && game.state.playerCash[player] < 0 && chance(0.5))
        raiseCash(player);
    // The offer is tested first, so no random number is drawn when there is nothing to buy. One
    // offer in ten or so is declined, which leaves squares with the bank for later landings.
    if (card.purchaseOffered && chance(0.9))
        buy(square, card.record.price);
    if (kind == Street && card.buildingOffered)
        build(square);
}

// A refusal is a violation only if the cash is above the price. With a price of 3000, a refusal at
// 3001 is reported, while one at exactly 3000 is accepted. The checkpoint runs either way, so a
// refused purchase that still moved money is noticed.
bool MachinePlayers::buy(int square, std::int32_t price) {
    Game& game = *m_game;
    const int player = me();
    const Purchase result = buySquare(game, square);
    if (result == Purchase::Bought) {
        m_referee.pay(player, Bank, price, "purchase");
        m_referee.bought(square, player);
    } else if (game.state.playerCash[player] > price)
        m_referee.violation("the purchase of square " + std::to_string(square) + " was refused");
    m_referee.checkpoint("purchase");
    return result == Purchase::Bought;
}

// One house for a caller that has already chosen the street. Unlike in build(), a refusal is not
// reported to the referee; the caller just gets false.
bool MachinePlayers::buildOne(int street) {
    Game& game = *m_game;
    const int player = me();
    const std::int32_t price = openRunningTable(game).read(street).housePrice;
    const BuildStep step = buildHouse(game, street, false);
    if (step.result == BuildStep::Result::Built) {
        m_referee.pay(player, Bank, price, "house");
        m_referee.built(street);
    }
    m_referee.checkpoint("building");
    return step.result == BuildStep::Result::Built;
}

// Builds up to a random number of houses, 1 to 8, keeping back a random reserve of 0 to 3500 in
// steps of 500. The street must belong to a group, because the group number is used as an index
// without a check.
void MachinePlayers::build(int street) {
    Game& game = *m_game;
    const int player = me();
    const StreetGroup& g = StreetGroups[static_cast<std::size_t>(streetGroupOf(street))];
    const int presses = 1 + below(8);
    const std::int64_t reserve = 500 * below(8);
    // The records are read anew for each press, since the house just built may have brought a
    // street up to a hotel.
    for (int press = 0; press < presses; ++press) {
        // Houses go only on unmortgaged streets of the group, below a hotel.
        const Records all = records();
        std::vector<int> streets;
        std::int32_t housePrice = 0;
        for (int i = 0; i < g.size; ++i) {
            const int n = g.streets[static_cast<std::size_t>(i)];
            const PropertyRecord& r = all[static_cast<std::size_t>(n)];
            if (!r.mortgaged && r.houses < Hotel) {
                streets.push_back(n);
                housePrice = r.housePrice;
            }
        }
        // With 2500 in cash, a house at 1000 and a reserve of 1500, exactly the reserve is left
        // and the house is built; one forint less and the player stops.
        if (streets.empty() || game.state.playerCash[player] - housePrice < reserve)
            return;
        const int target = streets[static_cast<std::size_t>(below(static_cast<int>(streets.size())))];
        const std::int32_t price = all[static_cast<std::size_t>(target)].housePrice;
        // Kept from before the call, so a refusal is judged by the cash the rule saw.
        const std::int32_t cash = game.state.playerCash[player];
        const BuildStep step = buildHouse(game, target, false);
        if (step.result == BuildStep::Result::Built) {
            m_referee.pay(player, Bank, price, "house");
            m_referee.built(target);
        } else if (cash >= price) {
            m_referee.violation("building on street " + std::to_string(target) + " was refused ("
                                + std::to_string(static_cast<int>(step.result)) + ")");
            return;
        }
        m_referee.checkpoint("building");
        // Without this a player short of cash would press again for a house that cannot be had.
        if (step.cashShort || step.result != BuildStep::Result::Built)
            return;
    }
}

// --- cards and jail

void MachinePlayers::showCard(const CardFace& card) {
    const bool luck = card.deck == Deck::Luck;
    // The checkpoint comes before the books hear of the card, so it compares them as they stood
    // before the draw.
    m_referee.checkpoint(luck ? "luck card" : "surprise card");
    m_referee.cardDrawn(luck ? DeckKind::Luck : DeckKind::Surprise, card.card);
}

// A choice among the ways out the offer allows; the turn cycle takes the fine
// or the card, and the books take the fine as the promise is made.
JailAnswer MachinePlayers::jail(const JailOffer& offer) {
    m_referee.checkpoint("jail");
    // Staying is open in every offer, so the list is never empty and the draw below has at least
    // one way to pick.
    std::vector<JailAnswer> ways{JailAnswer::Stays};
    if (offer.canPay)
        ways.push_back(JailAnswer::PaidFine);
    if (offer.canUseCard)
        ways.push_back(JailAnswer::UsedCard);
    // A computer seat answers without a draw from the list.
    const JailAnswer answer = computerToMove()
                                  ? computerPlayer().jail(offer)
                                  : ways[static_cast<std::size_t>(below(static_cast<int>(ways.size())))];
    if (answer == JailAnswer::PaidFine)
        m_referee.pay(me(), Bank, rules::JailFine, "jail fine");
    // The books hear of each answer, not just the fine: a card used or a stay moves no money but
    // still has to be followed.
    m_referee.jailAnswered(answer);
    return answer;
}

// --- money trouble

bool MachinePlayers::mortgageOne(int player, int record) {
    Game& game = *m_game;
    const std::int64_t cash = game.state.playerCash[player];
    const std::int32_t price = openRunningTable(game).read(record).price;
    const MortgageOutcome outcome = mortgageProperty(game, player, record);
    if (outcome != MortgageOutcome::Done) {
        m_referee.violation("mortgaging " + std::to_string(record) + " was refused: " + outcomeText(outcome));
        return false;
    }
    // The rounding falls on the new balance, not on the half price, so the sum received depends on
    // the cash. For a price of 75, cash of 100 gives 137.5, rounded to 138, a gain of 38; cash of
    // 101 gives 138.5, also 138, a gain of 37.
    m_referee.pay(Bank, player, halfEven(2 * cash + price, 2) - cash, "mortgage");
    m_referee.mortgaged(record, true);
    m_referee.checkpoint("mortgage");
    return true;
}

bool MachinePlayers::sellHouseOne(int player, int record) {
    Game& game = *m_game;
    const std::int32_t housePrice = openRunningTable(game).read(record).housePrice;
    // The vk:: is needed: inside the class the plain name finds the member function of that name,
    // not the game's rule.
    const MortgageOutcome outcome = vk::sellHouse(game, player, record);
    if (outcome != MortgageOutcome::Done) {
        m_referee.violation("selling a house of " + std::to_string(record) + " was refused: "
                            + outcomeText(outcome));
        return false;
    }
    m_referee.pay(Bank, player, housePrice, "house sale");
    m_referee.houseSold(record);
    m_referee.checkpoint("house sale");
    return true;
}

// Buys a mortgage back for 11/20 of the price, half of it and a tenth of that half. A refusal is
// right when the cash falls short, so only a refusal with enough cash, or a success without it, is
// a violation.
bool MachinePlayers::redeemOne(int player, int record) {
    Game& game = *m_game;
    const std::int64_t cash = game.state.playerCash[player];
    const std::int32_t price = openRunningTable(game).read(record).price;
    const MortgageOutcome outcome = redeemProperty(game, player, record);
    // Multiplied out to stay in whole numbers: a price of 3000 costs 1650, and with 1650 in cash
    // both sides are 33000, which is just enough.
    const bool covered = 20 * cash >= 11 * std::int64_t{price};
    if (outcome == MortgageOutcome::Done) {
        if (!covered)
            m_referee.violation("a redemption the cash does not cover was made");
        // Again the balance is rounded, not the cost. For a price of 50, cash of 100 leaves 72.5,
        // rounded to 72, so 28 is paid; cash of 101 leaves 73.5, rounded to 74, so 27 is paid.
        m_referee.pay(player, Bank, cash - halfEven(20 * cash - 11 * std::int64_t{price}, 20), "redemption");
        m_referee.mortgaged(record, false);
    } else if (covered) {
        m_referee.violation("redeeming " + std::to_string(record) + " was refused: " + outcomeText(outcome));
    }
    m_referee.checkpoint("redemption");
    return outcome == MortgageOutcome::Done;
}

// Sells houses and mortgages property one at a time until the cash is no longer negative. It may
// return with the debt still standing, when nothing is left to use or an action was refused, so
// callers must not take solvency for granted.
void MachinePlayers::raiseCash(int player) {
    Game& game = *m_game;
    for (int press = 0; press < MostPresses && game.state.playerCash[player] < 0; ++press) {
        // The lists are built afresh for each press, since a street that has sold its last house
        // moves from the first to the second. The inner block closes the table before the action
        // below opens it again.
        std::vector<int> built, mortgageable;
        {
            const PropertyTable table = openRunningTable(game);
            for (int n = 1; n <= TableRecords; ++n) {
                const PropertyRecord r = table.read(n);
                if (r.owner != player || r.mortgaged)
                    continue;
                (r.houses > 0 ? built : mortgageable).push_back(n);
            }
        }
        if (built.empty() && mortgageable.empty())
            return;
        // The coin is tossed only when both ways are open; otherwise the list that has something
        // in it is used.
        const bool mortgageFirst = !mortgageable.empty() && (built.empty() || chance(0.5));
        const std::vector<int>& from = mortgageFirst ? mortgageable : built;
        const int record = from[static_cast<std::size_t>(below(static_cast<int>(from.size())))];
        // A refused action would leave the same lists and could be picked again, so the first
        // refusal ends the round.
        if (!(mortgageFirst ? mortgageOne(player, record) : sellHouseOne(player, record)))
            return;
    }
}

// The bank pays the full price and the full price of each house: 2000 with two houses at 500
// brings 3000. A mortgage makes no difference to the sum expected. The record is read first
// because the sale changes it.
bool MachinePlayers::sellToBankOne(int player, int record) {
    Game& game = *m_game;
    const PropertyRecord r = openRunningTable(game).read(record);
    if (vk::sellToBank(game, player, record) != TradeOutcome::Done) {
        m_referee.violation("the bank refused square " + std::to_string(record));
        return false;
    }
    m_referee.pay(Bank, player, r.price + std::int64_t{r.houses} * r.housePrice, "sale to the bank");
    m_referee.soldToBank(record);
    m_referee.checkpoint("sale to the bank");
    return true;
}

// The last way out of debt: unlike raiseCash(), it also takes mortgaged property, and what is sold
// is gone. It stops as soon as the cash reaches zero, or when nothing suitable is left.
void MachinePlayers::sellToBankUntilSolvent(int player) {
    Game& game = *m_game;
    for (int press = 0; press < MostPresses && game.state.playerCash[player] < 0; ++press) {
        // Only what takes no houses off a group that keeps its other streets:
        // in the turn's debt round the mortgage dialog has sold them all.
        const Records all = records();
        std::vector<int> owned;
        for (int n = 1; n <= TableRecords; ++n)
            if (all[static_cast<std::size_t>(n)].owner == player && groupUnbuilt(all, n))
                owned.push_back(n);
        if (owned.empty())
            return;
        const int record = owned[static_cast<std::size_t>(below(static_cast<int>(owned.size())))];
        if (!sellToBankOne(player, record))
            return;
    }
}

// Goes through the property once. The snapshot is enough because no record is visited twice, but
// the cash is read live, since each redemption lowers it for the next. For a price of 3000 the
// player wants more than 6000, though redeeming costs 1650.
void MachinePlayers::redeemWhenRich(int player) {
    Game& game = *m_game;
    const Records all = records();
    for (int record = 1; record <= TableRecords; ++record) {
        const PropertyRecord& r = all[static_cast<std::size_t>(record)];
        if (r.owner != player || !r.mortgaged)
            continue;
        const std::int32_t price = r.price;
        // Rich enough to redeem with some cash to spare; now and then a
        // redemption the cash does not cover is tried, and must be refused.
        if (game.state.playerCash[player] > 2 * price || chance(0.05))
            redeemOne(player, record);
    }
}

// Mortgages one bare property of a player who is not pressed for money, so that later visits have
// something to redeem. With nothing suitable it does nothing.
void MachinePlayers::mortgageSomething(int player) {
    Game& game = *m_game;
    std::vector<int> mortgageable;
    {
        const PropertyTable table = openRunningTable(game);
        for (int n = 1; n <= TableRecords; ++n) {
            const PropertyRecord r = table.read(n);
            if (r.owner == player && !r.mortgaged && r.houses == 0)
                mortgageable.push_back(n);
        }
    }
    if (!mortgageable.empty())
        mortgageOne(player, mortgageable[static_cast<std::size_t>(below(static_cast<int>(mortgageable.size())))]);
}

// Picks a seller, a property, then the bank or a buyer, each at random, and gives up quietly as
// soon as a list is empty. The seller need not be the player whose turn it is.
void MachinePlayers::tradeSomething() {
    Game& game = *m_game;
    const GameState& s = game.state;
    // Any player of the game may sell to any other, as at the real dialog.
    std::vector<int> playing;
    for (int n = 1; n <= MaxPlayers; ++n)
        if (s.playerInGame[n])
            playing.push_back(n);
    if (playing.size() < 2)
        return;
    const int seller = playing[static_cast<std::size_t>(below(static_cast<int>(playing.size())))];
    const Records all = records();
    std::vector<int> tradeable;
    for (int n = 1; n <= TableRecords; ++n)
        if (all[static_cast<std::size_t>(n)].owner == seller && groupUnbuilt(all, n))
            tradeable.push_back(n);
    if (tradeable.empty())
        return;
    const int record = tradeable[static_cast<std::size_t>(below(static_cast<int>(tradeable.size())))];
    const PropertyRecord r = all[static_cast<std::size_t>(record)];

    const bool computerSeller = isComputer(s.seats[static_cast<std::size_t>(seller)]);
    if (chance(0.2)) {
        // A computer sells to the bank only in debt, by its own choice.
        if (computerSeller)
            return;
        // Only the bare price is booked below, without houses, because the property was chosen
        // from groups with nothing built on them.
        if (vk::sellToBank(game, seller, record) == TradeOutcome::Done) {
            m_referee.pay(Bank, seller, r.price, "sale to the bank");
            m_referee.soldToBank(record);
        } else
            m_referee.violation("the bank refused square " + std::to_string(record));
        m_referee.checkpoint("sale to the bank");
        return;
    }
    // A player with no cash or in debt is left out, so the price can be capped at the buyer's cash
    // and stay payable.
    std::vector<int> buyers;
    for (int n : playing)
        if (n != seller && s.playerCash[n] > 0)
            buyers.push_back(n);
    if (buyers.empty())
        return;
    const int buyer = buyers[static_cast<std::size_t>(below(static_cast<int>(buyers.size())))];
    // Runs from half the price to one and a half times it: 1500 to 4500 for a price of 3000. A
    // buyer with 2000 then pays 2000 at most.
    const std::int64_t wanted = r.price / 2 + below(r.price + 1);
    const std::int32_t price = static_cast<std::int32_t>(
        std::min<std::int64_t>(wanted, std::max<std::int32_t>(s.playerCash[buyer], 0)));
    if (agreed(seller, buyer, record, price))
        sellToPlayer(game, seller, buyer, record, price);
}

// Both parties agreed and the buyer can pay: the rule has no reason to refuse.
bool MachinePlayers::sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price) {
    const TradeOutcome outcome = vk::sellToPlayer(game, seller, buyer, record, price);
    if (outcome == TradeOutcome::Done) {
        // The money goes from player to player; the bank has no part in it.
        m_referee.pay(buyer, seller, price, "trade");
        m_referee.traded(record, buyer);
    } else
        m_referee.violation("the sale of square " + std::to_string(record) + " for " + std::to_string(price)
                            + " was refused (" + std::to_string(static_cast<int>(outcome)) + ")");
    m_referee.checkpoint("trade");
    return outcome == TradeOutcome::Done;
}

// Debt comes first, as the window may have been opened to settle it. Otherwise about seven visits
// in ten look for mortgages to redeem and the rest take out a new one.
void MachinePlayers::mortgage() {
    m_referee.checkpoint("mortgage dialog");
    const int player = me();
    if (player == 0)
        return;
    if (computerToMove()) {
        computerPlayer().mortgageWindow();
        return;
    }
    if (m_game->state.playerCash[player] < 0) {
        raiseCash(player);
    } else if (chance(0.7)) {
        redeemWhenRich(player);
    } else {
        mortgageSomething(player);
    }
}

void MachinePlayers::trade() {
    m_referee.checkpoint("trade dialog");
    const int player = me();
    // The order of the tests matters: computerToMove() is false when there is no current player,
    // so the cash is not looked up for player 0. A computer that is not in debt falls through to
    // tradeSomething(), where its consent is asked through agreed().
    if (computerToMove() && m_game->state.playerCash[player] < 0)
        computerPlayer().tradeWindow();
    else if (player != 0 && m_game->state.playerCash[player] < 0)
        sellToBankUntilSolvent(player);
    else
        tradeSomething();
}

void MachinePlayers::bankruptcyNotice() {
    m_referee.checkpoint("bankruptcy notice");
    // The next player to run into debt starts with a fresh count of refusals.
    m_noAnswers = 0;
}

void MachinePlayers::gameEnd() {
    m_referee.checkpoint("game end");
    // Stays set until clearGameEnded(); the play loop reads it to tell that the game is over, and
    // clears it when a load takes the game back.
    m_gameEnded = true;
}

Dice MachinePlayers::manualDice() {
    // The first die is drawn in a statement of its own, so it plainly takes the first number of
    // the sequence and a seed gives the same throw again.
    const int die1 = 1 + below(6);
    return {die1, 1 + below(6)};
}

Answer MachinePlayers::message(const std::string& title, const std::string& /*text*/, Icon /*icon*/,
                               Buttons buttons) {
    m_referee.checkpoint(title.c_str());
    // Titles are matched exactly, blanks included, so a title reworded in the game must be changed
    // here too or it ends up as an unexpected message.
    if (title == " C S Ő D ! ") {
        // Admit it only with nothing left to sell; now and then say No once
        // more, as a player hoping for a miracle would.
        const int player = me();
        if (computerToMove())
            return computerPlayer().admitsBankruptcy() ? Answer::Yes : Answer::No;
        // No sends the player back to selling; while anything is owned, the debt can still be
        // worked off.
        if (player != 0 && ownsAnything(player))
            return Answer::No;
        // At most one such No is given before the count is reset, so the question cannot go round
        // for ever.
        if (m_noAnswers < 1 && chance(0.2)) {
            ++m_noAnswers;
            return Answer::No;
        }
        m_noAnswers = 0;
        return Answer::Yes;
    }
    if (title == " Új játék kezdése ")
        return Answer::Yes;
    // The jail notice is the one other title expected here. An unknown message is reported but
    // still answered, so the game can go on.
    if (title != " BÖRTÖN !")
        m_referee.violation("unexpected message: " + title);
    // Where there is a choice, No is given, so a question nobody foresaw is not agreed to.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
}

std::string MachinePlayers::input(const std::string& /*prompt*/, const std::string& /*title*/,
                                  const std::string& /*defaultText*/) {
    return {};
}

} // namespace vk::autoplay
