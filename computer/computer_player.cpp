#include "computer/computer_player.h"

#include "finance/mortgage.h"
#include "finance/trade.h"
#include "property/building.h"
#include "property/landing.h"
#include "property/rent.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"

#include <algorithm>
#include <vector>

namespace vk::computer {

namespace {

// More presses of one window than a player could ever need: a rule that keeps
// refusing must not keep the computer pressing for ever.
constexpr int MostPresses = 6 * TableRecords + 10;

bool isPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

const PropertyRecord& at(const Records& all, int record) { return all[static_cast<std::size_t>(record)]; }

const StreetGroup* groupOf(int square) {
    const int g = streetGroupOf(square);
    return g < 0 ? nullptr : &StreetGroups[static_cast<std::size_t>(g)];
}

template <typename F>
void forEachStreet(const StreetGroup& g, F&& f) {
    for (int i = 0; i < g.size; ++i)
        f(g.streets[static_cast<std::size_t>(i)]);
}

// How many streets of the square's group `player` holds, and how many the
// group has; other owners of the group in `others` (a bit per player).
struct GroupHold {
    int mine = 0;
    int size = 0;
    int othersMask = 0;
    int otherCount = 0;
};
GroupHold groupHold(const Records& all, int square, int player) {
    GroupHold h;
    if (const StreetGroup* g = groupOf(square)) {
        h.size = g->size;
        forEachStreet(*g, [&](int n) {
            const int owner = at(all, n).owner;
            if (owner == player)
                ++h.mine;
            else if (owner != 0) {
                h.othersMask |= 1 << owner;
                ++h.otherCount;
            }
        });
    }
    return h;
}

bool wholeGroup(const Records& all, int street, int player) {
    const GroupHold h = groupHold(all, street, player);
    return h.size > 0 && h.mine == h.size;
}

bool groupUnbuilt(const Records& all, int square) {
    bool unbuilt = true;
    if (const StreetGroup* g = groupOf(square))
        forEachStreet(*g, [&](int n) { unbuilt = unbuilt && at(all, n).houses == 0; });
    return unbuilt;
}

int railwaysOf(const Records& all, int player) {
    int count = 0;
    for (int n : rules::RailwaySquares)
        count += at(all, n).owner == player ? 1 : 0;
    return count;
}

int utilitiesOf(const Records& all, int player) {
    return (at(all, rules::ElectricitySquare).owner == player ? 1 : 0)
           + (at(all, rules::WaterSquare).owner == player ? 1 : 0);
}

// The rent a visitor pays on the square as it stands, the dice at their worst.
std::int64_t chargeOn(const Records& all, int square, int visitor) {
    if (square == rules::IncomeTaxSquare)
        return rules::IncomeTax;
    if (square == rules::ExtraTaxSquare)
        return rules::ExtraTax;
    if (!isOwnable(square) || square > TableRecords)
        return 0;
    const PropertyRecord& r = at(all, square);
    if (r.owner == 0 || r.owner == visitor || r.mortgaged)
        return 0;
    if (isStreet(square))
        return streetRent(r, wholeGroup(all, square, r.owner));
    if (std::find(rules::RailwaySquares.begin(), rules::RailwaySquares.end(), square) != rules::RailwaySquares.end())
        return railwayRent(r, railwaysOf(all, r.owner));
    return utilityRent(6, 6, utilitiesOf(all, r.owner));
}

int unownedCount(const Records& all) {
    int count = 0;
    for (int n = 1; n <= TableRecords; ++n)
        count += isOwnable(n) && at(all, n).owner == 0 ? 1 : 0;
    return count;
}

// What mortgaging every unbuilt square outside the player's whole groups
// would bring.
std::int64_t lonePledge(const Records& all, int player) {
    std::int64_t sum = 0;
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord& r = at(all, n);
        if (r.owner == player && !r.mortgaged && r.houses == 0 && !wholeGroup(all, n, player))
            sum += r.price / 2;
    }
    return sum;
}

// The lone square whose mortgage costs least rent: unbuilt, outside every
// whole group of the player and outside the group `building`.
int cheapestLone(const Records& all, int player, const StreetGroup& building) {
    int best = 0;
    std::int64_t bestCost = 0;
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord& r = at(all, n);
        if (r.owner != player || r.mortgaged || r.houses > 0 || wholeGroup(all, n, player) || groupOf(n) == &building)
            continue;
        const std::int64_t cost = static_cast<std::int64_t>(r.rent[0]) * 10 + r.price / 10;
        if (best == 0 || cost < bestCost) {
            best = n;
            bestCost = cost;
        }
    }
    return best;
}

// What a square is worth to a buyer: its value with the houses, less the
// redemption a mortgaged one still costs.
std::int64_t worthOf(const PropertyRecord& r) {
    return r.value() - (r.mortgaged ? (std::int64_t{r.price} * 11 + 19) / 20 : 0);
}

} // namespace

std::string nameOf(const GameState& s, int player) {
    return isPlayer(player) ? trimmed(s.playerName[player]) : std::string();
}

std::string squareName(const Records& all, int record) {
    const std::string& name = at(all, record).name;
    return name.empty() && record >= 0 && record < SquareCount ? std::string(Board[static_cast<std::size_t>(record)].name)
                                                               : name;
}

std::string money(std::int64_t amount) { return trimmed(formatMoney(amount)); }

Records snapshot(const Game& game) {
    Records out{};
    const PropertyTable table = openRunningTable(game);
    for (int n = 1; n <= TableRecords && n <= table.recordCount(); ++n)
        out[static_cast<std::size_t>(n)] = table.read(n);
    return out;
}

// --- plain hands

bool Hands::buy(Game& game, int square) { return buySquare(game, square) == Purchase::Bought; }
bool Hands::build(Game& game, int street) {
    return buildHouse(game, street, false).result == BuildStep::Result::Built;
}
bool Hands::sellHouse(Game& game, int player, int record) {
    return vk::sellHouse(game, player, record) == MortgageOutcome::Done;
}
bool Hands::mortgage(Game& game, int player, int record) {
    return mortgageProperty(game, player, record) == MortgageOutcome::Done;
}
bool Hands::redeem(Game& game, int player, int record) {
    return redeemProperty(game, player, record) == MortgageOutcome::Done;
}
bool Hands::sellToBank(Game& game, int player, int record) {
    return vk::sellToBank(game, player, record) == TradeOutcome::Done;
}
bool Hands::sellToPlayer(Game& game, int seller, int buyer, int record, std::int32_t price) {
    return vk::sellToPlayer(game, seller, buyer, record, price) == TradeOutcome::Done;
}

Hands& plainHands() {
    static Hands hands;
    return hands;
}

std::int64_t worstChargeAhead(const GameState& state, const Records& all, int player) {
    if (!isPlayer(player))
        return 0;
    std::int64_t worst = 0;
    for (int d = 2; d <= 12; ++d)
        worst = std::max(worst, chargeOn(all, (state.playerPosition[player] + d) % SquareCount, player));
    return worst;
}

// --- the player

ComputerPlayer::ComputerPlayer(Game& game, Hands& hands, Narrator narrate)
    : m_game(game), m_hands(hands), m_narrate(std::move(narrate)) {}

Seat ComputerPlayer::strength(int player) const {
    const Seat seat = isPlayer(player) ? m_game.state.seats[static_cast<std::size_t>(player)] : Seat::Beginner;
    return seat == Seat::Advanced ? Seat::Advanced : Seat::Beginner;
}

int ComputerPlayer::me() const {
    const int n = m_game.state.currentPlayer;
    return isPlayer(n) ? n : 0;
}

void ComputerPlayer::say(const std::string& line) const {
    if (m_narrate)
        m_narrate(line);
}

std::int64_t ComputerPlayer::reserve(int player, const Records& all) const {
    if (strength(player) == Seat::Beginner)
        return 1500;
    // Against the worst charge within one roll, but no more than keeps the
    // computer from building at all once the board is full of hotels: a
    // mortgage covers the rest.
    const std::int64_t worst = worstChargeAhead(m_game.state, all, player);
    return std::clamp<std::int64_t>(worst, 500, 2500);
}

bool ComputerPlayer::wantsToBuy(int player, int square, const Records& all) const {
    if (!isPlayer(player) || square < 1 || square > TableRecords)
        return false;
    const std::int64_t price = at(all, square).price;
    const std::int64_t left = std::int64_t{m_game.state.playerCash[player]} - price;
    if (left <= 0)
        return false;
    if (strength(player) == Seat::Beginner)
        return left >= 1000;
    const GroupHold h = groupHold(all, square, player);
    const bool completes = h.size > 0 && h.mine == h.size - 1;
    // One other player holding the rest of the group would complete it here.
    const bool blocks = h.size > 0 && h.otherCount == h.size - 1 && (h.othersMask & (h.othersMask - 1)) == 0;
    const bool railway =
        std::find(rules::RailwaySquares.begin(), rules::RailwaySquares.end(), square) != rules::RailwaySquares.end();
    const std::int64_t keep = reserve(player, all);
    if (completes || blocks)
        return left >= keep / 4;
    // While much of the board is for sale, every square is a future rent;
    // later a mortgage of a lone square counts towards the reserve.
    if (unownedCount(all) > 12 || railway)
        return left >= std::min<std::int64_t>(keep / 2, 500);
    return left >= 200 && left + lonePledge(all, player) >= keep;
}

void ComputerPlayer::landing(const CardOpening& card) {
    const int player = me();
    if (player == 0 || card.info)
        return;
    if (m_game.state.playerCash[player] < 0)
        raiseCash(player);
    Records all = snapshot(m_game);
    if (card.purchaseOffered && wantsToBuy(player, card.square, all)) {
        const std::int32_t price = at(all, card.square).price;
        if (m_hands.buy(m_game, card.square))
            say(nameOf(m_game.state, player) + " megveszi: " + squareName(all, card.square) + ", " + money(price));
    } else if (card.purchaseOffered) {
        say(nameOf(m_game.state, player) + " nem veszi meg: " + squareName(all, card.square));
    }
    if (isStreet(card.square) && card.record.owner == player)
        buildEvenly(player, card.square);
    redeemWhenRich(player);
}

void ComputerPlayer::buildEvenly(int player, int street) {
    const StreetGroup* g = groupOf(street);
    if (!g)
        return;
    int built = 0, pledged = 0;
    std::int32_t spent = 0;
    for (int press = 0; press < MostPresses; ++press) {
        const Records all = snapshot(m_game);
        if (!wholeGroup(all, street, player))
            break;
        // The street with the fewest houses first: rents grow fastest from
        // the first houses, and an even group is the cheapest to sell down.
        int target = 0;
        forEachStreet(*g, [&](int n) {
            const PropertyRecord& r = at(all, n);
            if (r.mortgaged || r.houses >= Hotel)
                return;
            if (target == 0 || r.houses < at(all, target).houses)
                target = n;
        });
        if (target == 0)
            break;
        const PropertyRecord& r = at(all, target);
        // Houses are what wins: "Haladó" counts what a mortgage of its lone
        // squares would bring towards its reserve, keeping 200 Ft in hand.
        const std::int64_t keep = strength(player) == Seat::Advanced
                                      ? std::max<std::int64_t>(200, reserve(player, all) - lonePledge(all, player))
                                      : reserve(player, all);
        if (m_game.state.playerCash[player] - std::int64_t{r.housePrice} < keep) {
            // A chance to build comes only on landing here: "Haladó" pledges
            // a lone square for the house when cash and pledges still cover
            // its reserve.
            const int lone = strength(player) == Seat::Advanced ? cheapestLone(all, player, *g) : 0;
            if (lone != 0 && m_game.state.playerCash[player] + lonePledge(all, player) - r.housePrice >= reserve(player, all)
                && m_hands.mortgage(m_game, player, lone)) {
                ++pledged;
                continue;
            }
            break;
        }
        if (!m_hands.build(m_game, target))
            break;
        ++built;
        spent += r.housePrice;
    }
    if (pledged > 0)
        say(nameOf(m_game.state, player) + " zálogba ad " + std::to_string(pledged) + " ingatlant.");
    if (built > 0)
        say(nameOf(m_game.state, player) + " épít " + std::to_string(built) + " házat, " + money(spent));
}

void ComputerPlayer::redeemWhenRich(int player) {
    const Records all = snapshot(m_game);
    const std::int64_t keep = 2 * reserve(player, all);
    // The streets of a whole group first: they bring rent again at once.
    std::vector<int> mortgaged;
    for (int n = 1; n <= TableRecords; ++n)
        if (at(all, n).owner == player && at(all, n).mortgaged)
            mortgaged.push_back(n);
    std::stable_sort(mortgaged.begin(), mortgaged.end(), [&](int a, int b) {
        return wholeGroup(all, a, player) > wholeGroup(all, b, player);
    });
    for (int n : mortgaged) {
        const std::int64_t cost = (std::int64_t{at(all, n).price} * 11 + 19) / 20;
        if (m_game.state.playerCash[player] - cost < keep)
            continue;
        if (m_hands.redeem(m_game, player, n))
            say(nameOf(m_game.state, player) + " kiváltja a zálogból: " + squareName(all, n));
    }
}

JailAnswer ComputerPlayer::jail(const JailOffer& offer) {
    const int player = me();
    if (player == 0)
        return JailAnswer::Stays;
    const Records all = snapshot(m_game);
    bool wantsOut = true;
    if (strength(player) == Seat::Advanced) {
        // Late in the game the cell is the safest square on the board.
        wantsOut = unownedCount(all) > 6;
        if (!wantsOut) {
            std::int64_t worst = 0;
            for (int n = 1; n <= TableRecords; ++n)
                worst = std::max(worst, chargeOn(all, n, player));
            wantsOut = worst < 3000;
        }
    }
    const std::string name = nameOf(m_game.state, player);
    if (wantsOut && offer.canUseCard) {
        say(name + " felhasználja a szabadulókártyát.");
        return JailAnswer::UsedCard;
    }
    const std::int64_t cash = m_game.state.playerCash[player];
    const std::int64_t keep = strength(player) == Seat::Beginner ? 2000 : reserve(player, all) / 2;
    if (wantsOut && offer.canPay && cash - rules::JailFine >= keep) {
        say(name + " kifizeti a bírságot: " + money(rules::JailFine));
        return JailAnswer::PaidFine;
    }
    say(name + " a börtönben marad.");
    return JailAnswer::Stays;
}

void ComputerPlayer::raiseCash(int player) {
    const Seat seat = strength(player);
    int mortgaged = 0, housesSold = 0;
    for (int press = 0; press < MostPresses && m_game.state.playerCash[player] < 0; ++press) {
        const Records all = snapshot(m_game);
        // Candidates: a property to mortgage (no houses on it) or a street to
        // sell a house from, each with what it costs the player to give up.
        int best = 0;
        bool bestIsHouse = false;
        std::int64_t bestCost = 0;
        for (int n = 1; n <= TableRecords; ++n) {
            const PropertyRecord& r = at(all, n);
            if (r.owner != player || r.mortgaged)
                continue;
            const bool house = r.houses > 0;
            std::int64_t cost;
            if (seat == Seat::Beginner) {
                // Houses go first, then the cheapest property.
                cost = house ? -r.houses : r.price;
            } else if (house) {
                // Sell down the group evenly: the street with most houses.
                cost = 100000 - 1000 * r.houses;
            } else {
                // A square of a whole group keeps its group's rent: last.
                const bool group = wholeGroup(all, n, player);
                cost = (group ? 200000 : 0) + static_cast<std::int64_t>(r.rent[0]) * 10 + r.price / 10;
            }
            if (best == 0 || cost < bestCost) {
                best = n;
                bestCost = cost;
                bestIsHouse = house;
            }
        }
        if (best == 0)
            break;
        if (bestIsHouse ? m_hands.sellHouse(m_game, player, best) : m_hands.mortgage(m_game, player, best))
            ++(bestIsHouse ? housesSold : mortgaged);
        else
            break;
    }
    const std::string name = nameOf(m_game.state, player);
    if (housesSold > 0)
        say(name + " elad " + std::to_string(housesSold) + " házat.");
    if (mortgaged > 0)
        say(name + " zálogba ad " + std::to_string(mortgaged) + " ingatlant.");
}

void ComputerPlayer::mortgageWindow() {
    const int player = me();
    if (player == 0)
        return;
    if (m_game.state.playerCash[player] < 0)
        raiseCash(player);
    else
        redeemWhenRich(player);
}

void ComputerPlayer::tradeWindow() {
    const int player = me();
    if (player == 0)
        return;
    int sold = 0;
    for (int press = 0; press < MostPresses && m_game.state.playerCash[player] < 0; ++press) {
        const Records all = snapshot(m_game);
        // Only what leaves no houses on a broken group; mortgaged squares
        // first, as the bank pays their full price and they bring no rent.
        int best = 0;
        std::int64_t bestCost = 0;
        for (int n = 1; n <= TableRecords; ++n) {
            const PropertyRecord& r = at(all, n);
            if (r.owner != player || !groupUnbuilt(all, n))
                continue;
            const std::int64_t cost = (r.mortgaged ? 0 : 1000000) + r.price;
            if (best == 0 || cost < bestCost) {
                best = n;
                bestCost = cost;
            }
        }
        if (best == 0 || !m_hands.sellToBank(m_game, player, best))
            break;
        ++sold;
    }
    if (sold > 0)
        say(nameOf(m_game.state, player) + " elad a banknak " + std::to_string(sold) + " ingatlant.");
}

bool ComputerPlayer::admitsBankruptcy() {
    const int player = me();
    if (player == 0)
        return true;
    const Records all = snapshot(m_game);
    for (int n = 1; n <= TableRecords; ++n)
        if (at(all, n).owner == player)
            return false;
    say(nameOf(m_game.state, player) + " csődbe ment.");
    return true;
}

bool ComputerPlayer::acceptsSale(int self, int seller, int buyer, int record, std::int32_t price) const {
    return agrees(self, seller, buyer, record, price, snapshot(m_game));
}

bool ComputerPlayer::agrees(int self, int seller, int buyer, int record, std::int32_t price, const Records& all) const {
    if (!isPlayer(self) || (self != seller && self != buyer) || record < 1 || record > TableRecords || price < 0)
        return false;
    const PropertyRecord& r = at(all, record);
    if (r.owner != seller)
        return false;
    const bool beginner = strength(self) == Seat::Beginner;
    // A mortgaged square costs its redemption on top.
    const std::int64_t worth = worthOf(r);
    const std::int64_t cash = m_game.state.playerCash[self];
    if (self == buyer) {
        const std::int64_t left = cash - price;
        if (beginner)
            return price <= worth && left >= 1000;
        const GroupHold h = groupHold(all, record, buyer);
        const bool completes = h.size > 0 && h.mine == h.size - 1;
        const std::int64_t limit = completes ? 2 * worth : worth;
        return price <= limit && left >= reserve(buyer, all);
    }
    // Selling: never a street of a whole group, nor below its worth with a
    // margin; "Haladó" asks more from a buyer the square completes a group for.
    if (wholeGroup(all, record, seller) || r.houses > 0)
        return false;
    if (beginner)
        return price >= worth + worth / 5;
    const GroupHold h = groupHold(all, record, buyer);
    const bool givesGroup = h.size > 0 && h.mine == h.size - 1;
    const std::int64_t want = givesGroup ? 3 * worth : worth + worth / 4;
    return price >= want || (cash < 0 && price >= worth && price >= -cash);
}

std::optional<SaleOffer> ComputerPlayer::proposal(const std::vector<SaleOffer>& declined, const Records& all) const {
    const int self = me();
    const GameState& s = m_game.state;
    if (self == 0 || !s.playerInGame[self] || !isComputer(s.seats[static_cast<std::size_t>(self)]))
        return std::nullopt;
    const bool beginner = strength(self) == Seat::Beginner;
    const auto partner = [&s, self](int n) { return isPlayer(n) && n != self && s.playerInGame[n]; };
    const auto fresh = [&declined](const SaleOffer& offer) {
        return std::find(declined.begin(), declined.end(), offer) == declined.end();
    };
    const auto upToHundred = [](std::int64_t amount) { return (amount + 99) / 100 * 100; };

    std::optional<SaleOffer> best;
    const auto consider = [&best](const SaleOffer& offer) {
        if (!best || offer.price > best->price)
            best = offer;
    };
    for (int n = 1; n <= TableRecords; ++n) {
        if (!isStreet(n))
            continue;
        const PropertyRecord& r = at(all, n);
        const std::int64_t worth = worthOf(r);
        if (worth <= 0 || r.houses > 0)
            continue;
        // The street missing from a group the computer holds the rest of.
        const GroupHold h = groupHold(all, n, self);
        if (partner(r.owner) && h.mine == h.size - 1) {
            const std::int64_t price = beginner ? worth : upToHundred(worth + worth / 2);
            const SaleOffer offer{r.owner, self, n, static_cast<std::int32_t>(price)};
            if (price <= s.playerCash[self] && fresh(offer) && agrees(self, r.owner, self, n, offer.price, all))
                consider(offer);
        }
    }
    if (best)
        return best;

    // Short of cash (a debt is the debt round's business): a street whose
    // group the buyer would then hold whole, at the computer's own price.
    const std::int64_t cash = s.playerCash[self];
    if (cash < 0 || cash >= reserve(self, all))
        return std::nullopt;
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord& r = at(all, n);
        if (!isStreet(n) || r.owner != self || r.houses > 0 || wholeGroup(all, n, self))
            continue;
        const std::int64_t worth = worthOf(r);
        for (int buyer = 1; buyer <= MaxPlayers && worth > 0; ++buyer) {
            const GroupHold h = groupHold(all, n, buyer);
            if (!partner(buyer) || h.size == 0 || h.mine != h.size - 1)
                continue;
            const std::int64_t price = beginner ? upToHundred(worth + worth / 5) : 3 * worth;
            const SaleOffer offer{self, buyer, n, static_cast<std::int32_t>(price)};
            if (price <= s.playerCash[buyer] && fresh(offer) && agrees(self, self, buyer, n, offer.price, all))
                consider(offer);
        }
    }
    return best;
}

int declinedBy(Game& game, int seller, int buyer, int record, std::int32_t price) {
    const ComputerPlayer judge(game, plainHands());
    for (int party : {seller, buyer})
        if (isPlayer(party) && isComputer(game.state.seats[static_cast<std::size_t>(party)])
            && !judge.acceptsSale(party, seller, buyer, record, price))
            return party;
    return 0;
}

} // namespace vk::computer
