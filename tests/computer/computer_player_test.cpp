/*
 * Checks the decisions of a seat held by the computer, and the objects that carry them into a
 * game: buying, jail, debt, building, sales between players, and the seats saved beside a slot.
 * Most tests set up a small board with player 1 to move, build a ComputerPlayer over the game,
 * make one call, and read the answer or the changed cash and table. The trade and seat tests go
 * through fake windows that record their calls, so an empty record shows that nobody was asked.
 * Amounts are in Ft and lie close to the limits they prove.
 */
#include "computer/computer_player.h"
#include "computer/computer_seats.h"
#include "computer/seats.h"
#include "computer/trade_offers.h"

#include "finance/table_game.h"
#include "property/landing.h"
#include "property/property_table.h"
#include "saves/saved_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vk {
namespace {

using computer::ComputerPlayer;
using computer::plainHands;
using test::TableGame;

// The case texts use the Hungarian names of the two strengths: Kezdő is Seat::Beginner and Haladó
// is Seat::Advanced.
constexpr Seat K = Seat::Beginner;
constexpr Seat H = Seat::Advanced;

// Player 1 is the computer to move; squares listed as (square, owner).
struct Board {
    Seat seat = H;
    std::int32_t cash = 15000;
    int position = 0;
    std::vector<std::pair<int, int>> owners{};
    // Zero means no houses, since no owners list here names square 0. setUp compares this with the
    // squares in owners, so a square left out of that list gets no houses either.
    int threeHouses = 0; // a square of the owners' with three houses on it
};

// Writes the seat, cash and position of player 1 alone. A test that needs player 2 short of cash,
// or played by a computer, sets that afterwards.
void setUp(TableGame& t, const Board& b) {
    t.state.seats[1] = b.seat;
    t.state.currentPlayer = 1;
    t.state.playerCash[1] = b.cash;
    t.state.playerPosition[1] = static_cast<std::int16_t>(b.position);
    for (const auto& [square, owner] : b.owners)
        t.set(square, owner, square == b.threeHouses ? 3 : 0);
}

// Every ownable square but the listed ones belongs to player 2: late in a
// game, little left for sale.
std::vector<std::pair<int, int>> allOwnedBy2Except(std::initializer_list<int> free) {
    // With 37 and 39 left out, those two stay for sale and player 2 holds whole groups and all the
    // railways elsewhere, which is what brings the high rents into the cases.
    std::vector<std::pair<int, int>> out;
    for (int n = 1; n <= TableRecords; ++n)
        if (isOwnable(n) && std::find(free.begin(), free.end(), n) == free.end())
            out.push_back({n, 2});
    return out;
}

// Square 3 costs 700 Ft, square 39 costs 4 000, and the cash left after paying decides. Kezdő with
// 1 700 keeps exactly 1 000 and buys; with 1 600 it would keep 900. Haladó needs a quarter of 2
// 000 here: 1 300 leaves 600, which is enough, and 1 100 leaves 400, which is not. On square 37 it
// keeps the whole 2 000: 5 500 would leave 1 500, while 6 500 leaves 2 500.
TEST(ComputerPlayer, BuysByItsStrength) {
    const struct {
        const char* what;
        Board board;
        int square;
        bool buys;
    } cases[] = {
        {"Kezdő keeps 1 000 Ft back", {K, 1700}, 3, true},
        {"Kezdő below its 1 000 Ft", {K, 1600}, 3, false},
        // Haladó keeps the income tax ahead (2 000 Ft), a quarter of it for
        // a group.
        {"Kezdő does not stretch for a group", {K, 1300, 0, {{1, 1}}}, 3, false},
        {"Haladó stretches to complete its group", {H, 1300, 0, {{1, 1}}}, 3, true},
        {"Haladó stretches to block a group", {H, 1300, 0, {{1, 2}}}, 3, true},
        {"Haladó buys early while much is for sale", {H, 1300}, 3, true},
        {"keeping 500 Ft of it", {H, 1100}, 3, false},
        {"never for all its cash", {H, 700, 0, {{1, 1}}}, 3, false},
        // Ahead of square 37: the railways of one owner (2 000 Ft rent).
        {"Haladó keeps the worst rent ahead", {H, 5500, 37, allOwnedBy2Except({37, 39})}, 39, false},
        {"Haladó buys above it", {H, 6500, 37, allOwnedBy2Except({37, 39})}, 39, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableGame t;
        setUp(t, c.board);
        ComputerPlayer player(t.game, plainHands());
        EXPECT_EQ(player.wantsToBuy(1, c.square, computer::snapshot(t.game)), c.buys);
    }
}

// The result is the dearest single charge in reach, not a sum: tax and railways at 2 000 each
// still give 2 000. The reach runs past the last square and on from START, so low-numbered squares
// count for a player on 37.
TEST(ComputerPlayer, WorstChargeAheadCountsRentsAndTaxesWithinOneRoll) {
    TableGame t;
    setUp(t, {H, 15000, 37, allOwnedBy2Except({39})});
    // Within 2-12 of 37: the income tax and four railways of one owner, 2 000
    // each; 1 and 3 a whole group, 100.
    EXPECT_EQ(computer::worstChargeAhead(t.state, computer::snapshot(t.game), 1), 2000);
    // One rent above 2 000 takes over as the maximum. The snapshot is taken afresh for each check,
    // because the table has changed in between.
    t.set(6, 2, 3); // three houses on square 6, eight ahead of 38
    EXPECT_EQ(computer::worstChargeAhead(t.state, computer::snapshot(t.game), 1), 3150);
    // The record keeps its three houses, so the drop back to 2 000 shows that a mortgage silences
    // the rent whatever stands on the street.
    t.set(6, 2, 3, true); // mortgaged: no rent
    EXPECT_EQ(computer::worstChargeAhead(t.state, computer::snapshot(t.game), 1), 2000);
}

// The last two cases differ only in the three houses on 39. That square lies 29 ahead of 10,
// beyond one roll, and still its houses keep the computer in jail. It holds a card in both cases,
// so staying is not a matter of the cost.
TEST(ComputerPlayer, AnswersTheJailByItsStrength) {
    const struct {
        const char* what;
        Board board;
        // The third value tells whether there is a card to use: the first two cases differ in it
        // alone, and the answer goes from the card to the fine.
        JailOffer offer;
        JailAnswer answer;
    } cases[] = {
        {"Kezdő uses its card", {K, 3000}, {2, true, true}, JailAnswer::UsedCard},
        {"Kezdő pays with cash to spare", {K, 3000}, {2, true, false}, JailAnswer::PaidFine},
        {"Kezdő stays when short", {K, 2200}, {2, true, false}, JailAnswer::Stays},
        {"Haladó leaves while much is for sale", {H, 3000}, {2, true, false}, JailAnswer::PaidFine},
        {"Haladó stays late in a game with houses about", {H, 9000, 10, allOwnedBy2Except({}), 39},
         {2, true, true}, JailAnswer::Stays},
        {"but not for railways alone", {H, 9000, 10, allOwnedBy2Except({})}, {2, true, true},
         JailAnswer::UsedCard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableGame t;
        setUp(t, c.board);
        EXPECT_EQ(ComputerPlayer(t.game, plainHands()).jail(c.offer), c.answer);
    }
}

// Both start 300 Ft in debt with one house each on 1 and 3. Haladó pledges 39 for 2 000, ends with
// 1 700 and keeps both houses. Kezdő sells one house for 500, ends with 200 and leaves 39
// unmortgaged. Neither goes on once the debt is covered.
TEST(ComputerPlayer, InDebtHaladoMortgagesALoneSquareBeforeSellingHousesKezdoSellsHousesFirst) {
    const struct {
        Seat seat;
        std::int32_t cash; // afterwards
        int housesLeft;    // on 1 and 3
        bool loneMortgaged;
    } cases[] = {
        {H, 1700, 2, true},
        {K, 200, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.seat));
        TableGame t;
        setUp(t, {c.seat, -300});
        t.set(1, 1, 1);
        t.set(3, 1, 1);
        // Square 37, the other street of this group, is not given to the player, which makes 39
        // the lone square.
        t.set(39, 1);
        ComputerPlayer(t.game, plainHands()).mortgageWindow();
        EXPECT_EQ(t.state.playerCash[1], c.cash);
        EXPECT_EQ(t.record(1).houses + t.record(3).houses, c.housesLeft);
        EXPECT_EQ(t.record(39).mortgaged, c.loneMortgaged);
    }
}

// The debt is larger than the square can bring, so one game shows both answers: no while 39 is
// left, then yes with cash still below zero and nothing to sell.
TEST(ComputerPlayer, StillInDebtSellsToTheBankAndAdmitsBankruptcyOnlyWithNothingLeft) {
    TableGame t;
    setUp(t, {H, -5000});
    // Mortgaged already, so it cannot be pledged again and selling is what is left.
    t.set(39, 1, 0, true);
    ComputerPlayer player(t.game, plainHands());
    EXPECT_FALSE(player.admitsBankruptcy()) << "a square is still to be sold";
    player.tradeWindow();
    // Owner 0 is the bank. The sale brings 4 000, which takes the cash from -5 000 to -1 000.
    EXPECT_EQ(t.record(39).owner, 0);
    EXPECT_EQ(t.state.playerCash[1], -1000);
    EXPECT_TRUE(player.admitsBankruptcy());
}

// Houses are bought while the cash left does not fall below the reserve. Kezdő: 3 200 less three
// houses is 1 700, and a fourth would leave 1 200, under its 1 500. Haladó: 1 200 less one is 700,
// and a second would leave 200, under its 500. With 39 pledged, 700 and 2 000 make 2 700; four
// houses bring that back to 700, and a fifth would break the reserve.
TEST(ComputerPlayer, BuildsEvenlyKeepingItsReserve) {
    // Landing on street 3 of the whole group 1-3 (houses 500 Ft each).
    const struct {
        const char* why;
        Seat seat;
        std::int32_t cash;
        bool ownsLone39; // a lone square, worth 2 000 Ft in pledge
        int houses;      // on 1 and 3 afterwards
        std::int32_t cashAfter;
        bool loneMortgaged;
    } cases[] = {
        {"Kezdő keeps 1 500 Ft: three houses", K, 3200, false, 3, 1700, false},
        {"Kezdő never pledges a square to build", K, 3200, true, 3, 1700, false},
        {"Haladó without a pledge keeps 500 Ft", H, 1200, false, 1, 700, false},
        {"Haladó pledges its lone square for more houses, keeping 500 Ft", H, 700, true, 4, 700, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TableGame t;
        setUp(t, {c.seat, c.cash, 3});
        t.set(1, 1);
        t.set(3, 1);
        if (c.ownsLone39)
            t.set(39, 1);
        CardOpening card = streetCardView(t.game, 3, false);
        card.info = false;
        ComputerPlayer(t.game, plainHands()).landing(card);
        EXPECT_EQ(t.record(1).houses + t.record(3).houses, c.houses);
        // The sum above would also accept three houses on one street and none on the other; here
        // three have to stand as two and one.
        EXPECT_LE(std::abs(t.record(1).houses - t.record(3).houses), 1) << "one street never two ahead";
        EXPECT_EQ(t.state.playerCash[1], c.cashAfter);
        EXPECT_EQ(t.record(39).mortgaged, c.loneMortgaged);
    }
}

// Which side the computer is on follows from whether player 1 is the seller or the buyer. Buying,
// it goes up to 4 000, or to 8 000 when the street completes its group, so 7 500 passes. Selling,
// it wants more than 4 000, and 12 000 when the buyer would get a whole group by it.
TEST(ComputerPlayer, AgreesToASaleByItsValuation) {
    const struct {
        const char* what;
        Seat seat;
        int seller, buyer;
        std::vector<std::pair<int, int>> owners;
        std::int32_t price;
        bool agrees;
    } cases[] = {
        // Square 39 (4 000 Ft) sold to or by the computer, player 1.
        {"buys at its price", H, 2, 1, {{39, 2}}, 4000, true},
        {"not above it", H, 2, 1, {{39, 2}}, 4500, false},
        {"pays up to double to complete its group", H, 2, 1, {{37, 1}, {39, 2}}, 7500, true},
        {"Kezdő does not", K, 2, 1, {{37, 1}, {39, 2}}, 7500, false},
        {"sells with a margin", H, 1, 2, {{39, 1}}, 5000, true},
        {"not at its price", H, 1, 2, {{39, 1}}, 4000, false},
        {"not the last street of a group for a margin", H, 1, 2, {{37, 2}, {39, 1}}, 5000, false},
        {"only for three times its price", H, 1, 2, {{37, 2}, {39, 1}}, 12000, true},
        {"never from a whole group", H, 1, 2, {{37, 1}, {39, 1}}, 100000, false},
        {"not what the seller does not own", H, 2, 1, {{39, 3}}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Three players, so that the last case can give 39 to someone who is neither seller nor
        // buyer. Even a price of 1 Ft is refused then.
        TableGame t(3);
        setUp(t, {c.seat, 15000, 0, c.owners});
        EXPECT_EQ(ComputerPlayer(t.game, plainHands()).acceptsSale(1, c.seller, c.buyer, 39, c.price), c.agrees);
    }
}

// Prices start from the worth of the square and end in whole hundreds. Haladó buys at one and a
// half times: 4 000 gives 6 000, and 700 for square 3 gives 1 050, offered as 1 100. It sells at
// three times, 12 000. Kezdő buys at 4 000 and sells at 4 800. A mortgage first takes 2 200 off,
// which leaves 1 800 and an offer of 2 700.
TEST(ComputerPlayer, ProposesOneSaleToAPersonByItsValuation) {
    using computer::SaleOffer;
    const struct {
        const char* what;
        Seat seat;
        std::int32_t cash;
        std::vector<std::pair<int, int>> owners;
        // No value means that no offer is expected. A refused 39 is not tried again at another
        // price, and a person with 11 000 is not asked for less than the 12 000.
        std::optional<SaleOffer> offer;
        // The fields with defaults have to stay last, so that a case about the board alone can
        // stop after its offer. A case with declined offers must spell out the three fields before
        // them.
        std::int32_t buyerCash = 15000; // player 2's
        Seat other = Seat::Person;      // player 2's seat
        bool mortgaged39 = false;
        std::vector<SaleOffer> declined{};
    } cases[] = {
        // Dunakorzó (39, 4 000 Ft) completes Vörösmarty tér's group (37).
        {"buys the last street of its group for half as much again", H, 15000, {{37, 1}, {39, 2}}, SaleOffer{2, 1, 39, 6000}},
        {"Kezdő offers its worth", K, 15000, {{37, 1}, {39, 2}}, SaleOffer{2, 1, 39, 4000}},
        {"a mortgaged street is worth less its redemption", H, 15000, {{37, 1}, {39, 2}}, SaleOffer{2, 1, 39, 2700},
         15000, Seat::Person, true},
        {"the dearer of two", H, 15000, {{1, 1}, {3, 2}, {37, 1}, {39, 2}}, SaleOffer{2, 1, 39, 6000}},
        {"none it cannot pay", H, 5000, {{37, 1}, {39, 2}}, std::nullopt},
        {"none that leaves it below its reserve", H, 6100, {{37, 1}, {39, 2}}, std::nullopt},
        {"to another computer as well", H, 15000, {{37, 1}, {39, 2}}, SaleOffer{2, 1, 39, 6000}, 15000, K},
        {"none it was refused", H, 15000, {{37, 1}, {39, 2}}, std::nullopt, 15000, Seat::Person, false,
         {SaleOffer{2, 1, 39, 6000}}},
        {"the next best once one was refused", H, 15000, {{1, 1}, {3, 2}, {37, 1}, {39, 2}}, SaleOffer{2, 1, 3, 1100},
         15000, Seat::Person, false, {SaleOffer{2, 1, 39, 6000}}},
        {"short of cash sells what completes a person's group, for three times its worth", H, 300,
         {{37, 2}, {39, 1}}, SaleOffer{1, 2, 39, 12000}},
        {"Kezdő for its worth and a fifth", K, 300, {{37, 2}, {39, 1}}, SaleOffer{1, 2, 39, 4800}},
        {"not to a person who cannot pay", H, 300, {{37, 2}, {39, 1}}, std::nullopt, 11000},
        {"with cash enough it would rather buy the other street", H, 15000, {{37, 2}, {39, 1}}, SaleOffer{2, 1, 37, 5300}},
        {"nor in debt: that is the debt round's", H, -300, {{37, 2}, {39, 1}}, std::nullopt},
        {"a person to move offers nothing", Seat::Person, 15000, {{37, 1}, {39, 2}}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableGame t(3);
        setUp(t, {c.seat, c.cash, 0, c.owners});
        t.state.playerCash[2] = c.buyerCash;
        t.state.seats[2] = c.other;
        // set() writes owner, houses and mortgage together, so the owner is named again; the flag
        // suits only a case where player 2 holds 39.
        if (c.mortgaged39)
            t.set(39, 2, 0, true);
        const std::optional<SaleOffer> offer = ComputerPlayer(t.game, plainHands()).proposal(c.declined, computer::snapshot(t.game));
        // This has to end the test on a mismatch, since the comparison below reads both optionals
        // and neither may be empty there.
        ASSERT_EQ(offer.has_value(), c.offer.has_value());
        if (offer) {
            EXPECT_EQ(*offer, *c.offer) << offer->seller << "->" << offer->buyer << " " << offer->record << " "
                                        << offer->price;
        }
    }
}

// One offer a turn, a refused offer never made again, a new game forgets.
TEST(TradeOffers, AskThePersonOnceATurnAndSellOnlyOnYes) {
    TableGame t(2);
    setUp(t, {H, 15000, 0, {{37, 1}, {39, 2}}});
    // One object serves the whole test, because the refused offers are remembered in it between
    // calls. It has to exist before the events below are sent.
    computer::TradeOffers offers(t.game);
    std::vector<std::string> lines;
    const auto tell = [&lines](const std::string& line) { lines.push_back(line); };

    // True means that an offer was put to the other player, not that it was taken: the fake window
    // says no here and nothing changes hands.
    EXPECT_TRUE(offers.offer(plainHands(), tell));
    ASSERT_EQ(t.windows.tradeOffers.size(), 1u);
    const TradeOfferView& asked = t.windows.tradeOffers.front();
    EXPECT_EQ(asked.to, "Béla, Anna ajánlata:");
    EXPECT_EQ(asked.deal, "Megvenné tőled: Dunakorzó");
    EXPECT_EQ(asked.price, "Ár: 6 000,-Ft");
    // The cash shown is that of the person asked, who would be selling: 15 000 and 6 000.
    EXPECT_EQ(asked.cashAfter, "Pénzed utána: 21 000,-Ft");
    EXPECT_EQ(lines, (std::vector<std::string>{"Béla nem fogadta el Anna ajánlatát: Dunakorzó, 6 000,-Ft"}));
    EXPECT_EQ(t.record(39).owner, 2);
    EXPECT_EQ(t.state.playerCash[1], 15000);

    EXPECT_FALSE(offers.offer(plainHands(), tell)) << "one offer a turn";
    // Only the events are sent and no dice are rolled. When the turn is back with player 1 the
    // board calls for the same deal, and the earlier refusal alone holds it back.
    t.game.events.emit(TurnPassed{1, 2});
    t.game.events.emit(TurnPassed{2, 1});
    EXPECT_FALSE(offers.offer(plainHands(), tell)) << "a refused offer is not made again";
    // Three calls and still one window: the two that returned false asked nobody.
    EXPECT_EQ(t.windows.count("tradeOffer"), 1);

    // Owners and cash are as they were, so 39 for 6 000 comes up again. With a yes the square and
    // the money move together: 9 000 on one side, 21 000 on the other.
    t.game.events.emit(GameStarted{});
    t.windows.tradeOfferAnswer = true;
    EXPECT_TRUE(offers.offer(plainHands(), tell));
    EXPECT_EQ(t.record(39).owner, 1);
    EXPECT_EQ(t.state.playerCash[1], 9000);
    EXPECT_EQ(t.state.playerCash[2], 21000);
    EXPECT_EQ(lines.back(), "Béla elfogadta Anna ajánlatát: Dunakorzó, 6 000,-Ft");
}

// One board and one offer of 6 000 go to two kinds of seller. The beginner takes it; the advanced
// seller would want 12 000. The offer counts as made in both cases.
TEST(TradeOffers, AnotherComputerAnswersByItsValuationWithoutAWindow) {
    const struct {
        Seat seller;
        bool sold;
        const char* line;
    } cases[] = {
        {K, true, "Béla elfogadta Anna ajánlatát: Dunakorzó, 6 000,-Ft"},
        // "Haladó" gives nobody a whole group for less than three times its worth.
        {H, false, "Béla nem fogadta el Anna ajánlatát: Dunakorzó, 6 000,-Ft"},
    };
    for (const auto& c : cases) {
        TableGame t(2);
        setUp(t, {H, 15000, 0, {{37, 1}, {39, 2}}});
        t.state.seats[2] = c.seller;
        computer::TradeOffers offers(t.game);
        std::vector<std::string> lines;
        EXPECT_TRUE(offers.offer(plainHands(), [&lines](const std::string& line) { lines.push_back(line); }));
        EXPECT_TRUE(t.windows.calls.empty());
        EXPECT_EQ(t.record(39).owner, c.sold ? 1 : 2);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
    }
}

// The mortgaged square is worth 4 000 less 2 200, that is 1 800; a fifth more is 2 160, which the
// offer rounds to 2 200. With 300 Ft the beginner is short enough to want to sell.
TEST(TradeOffers, ASaleOfferTellsThePersonWhatHeWouldPay) {
    TableGame t(2);
    setUp(t, {K, 300, 0, {{37, 2}, {39, 1}}});
    t.set(39, 1, 0, true);
    t.state.playerCash[2] = 15000;
    computer::TradeOffers offers(t.game);
    t.windows.tradeOfferAnswer = true;
    // Yes, but the person's cash went before the window closed: the rule
    // refuses, and the offer counts as refused.
    t.windows.onTradeOffer = [&t] { t.state.playerCash[2] = 100; };
    EXPECT_TRUE(offers.offer());
    ASSERT_EQ(t.windows.tradeOffers.size(), 1u);
    EXPECT_EQ(t.windows.tradeOffers[0].deal, "Eladná neked: Dunakorzó (zálogban)");
    EXPECT_EQ(t.windows.tradeOffers[0].price, "Ár: 2 200,-Ft");
    // Worked out before the window opens, from 15 000 less 2 200, so the sudden drop to 100 Ft
    // does not show in it.
    EXPECT_EQ(t.windows.tradeOffers[0].cashAfter, "Pénzed utána: 12 800,-Ft");
    EXPECT_EQ(t.record(39).owner, 1);
    EXPECT_EQ(t.state.playerCash[1], 300);
}

// --- the windows of a computer's turn

struct SeatedGame : TableGame {
    // Stands in front of the fake windows and prompter of TableGame, which exist already because a
    // base is built before the members. The tests call seats directly and then look at which fake
    // was reached.
    computer::ComputerSeats seats{windows, prompter};
    std::vector<std::string> lines;
    SeatedGame() {
        seats.attach(game);
        seats.setNarrator([this](const std::string& line) { lines.push_back(line); });
        state.currentPlayer = 1;
    }
};

// No seat has been given to a computer, so the calls pass through in their order. The message goes
// to the prompter instead of the windows and is counted apart.
TEST(ComputerSeats, WithPeopleOnlyEveryWindowAndQuestionGoesToThePeople) {
    SeatedGame g;
    g.state.playerPosition[1] = 3;
    g.seats.streetCard(openStreetCard(g.game));
    g.seats.jail({2, true, false});
    g.seats.mortgage();
    g.seats.trade();
    g.seats.bankruptcyNotice();
    g.seats.message(" C S Ő D ! ", "?", Icon::Question, Buttons::YesNoDefaultNo);
    EXPECT_EQ(g.windows.calls, (std::vector<std::string>{"streetCard", "jail", "mortgage", "trade",
                                                         "bankruptcyNotice"}));
    EXPECT_EQ(g.prompter.messages.size(), 1u);
    EXPECT_TRUE(g.lines.empty());
}

TEST(ComputerSeats, AComputerAnswersItsTurnWithoutAWindowAndSaysWhatItDid) {
    SeatedGame g;
    // Changed after attach(), so the seat has to be looked up when a window is due and not once at
    // the start.
    g.state.seats[1] = Seat::Advanced;
    g.state.playerPosition[1] = 3;
    g.seats.streetCard(openStreetCard(g.game));
    EXPECT_EQ(g.record(3).owner, 1);
    ASSERT_FALSE(g.lines.empty());
    EXPECT_EQ(g.lines.front(), "Anna megveszi: Török udvar, 700,-Ft");
    // The title is dropped, and the line breaks with the blank line between them become a single
    // space in the narration.
    EXPECT_EQ(g.seats.message(" BÖRTÖN !", "Sajnos a börtönbe\r\n \r\nANNA", Icon::Critical, Buttons::Ok),
              Answer::Ok);
    EXPECT_EQ(g.lines.back(), "Sajnos a börtönbe ANNA");
    EXPECT_EQ(g.seats.message(" C S Ő D ! ", "?", Icon::Question, Buttons::YesNoDefaultNo), Answer::No)
        << "it still owns a square";
    EXPECT_TRUE(g.windows.calls.empty());
    EXPECT_TRUE(g.prompter.messages.empty());

    // Information, saving and the end of the game stay the people's.
    g.seats.streetCard(streetCardView(g.game, 3, true));
    g.seats.gameEnd();
    g.seats.message("Mentés", "?", Icon::None, Buttons::Ok);
    EXPECT_EQ(g.windows.calls, (std::vector<std::string>{"streetCard", "gameEnd"}));
    EXPECT_EQ(g.prompter.messages.size(), 1u);
}

// --- the seats with a saved slot

TEST(SeatsFile, EncodesEverySeatAndRefusesWhatNoSaveWrites) {
    // Entry 0 belongs to no player and is not written: five values give four lines. The round trip
    // below compares it too, so it has to hold what decoding leaves there.
    const PerPlayer<Seat> seats{Seat::Person, Seat::Advanced, Seat::Person, Seat::Beginner, Seat::Advanced};
    EXPECT_EQ(computer::encodeSeats(seats), "Varkonda gépi helyek 1\n1 haladó\n2 ember\n3 kezdő\n4 haladó\n");
    EXPECT_EQ(computer::decodeSeats(computer::encodeSeats(seats)), seats);
    // Among these are a missing player, an unknown word for a seat, players out of order, another
    // number in the heading and text after the last line. Decoding then gives nothing at all, not
    // the lines it could still read.
    for (const char* bad : {"", "Varkonda gépi helyek 1\n1 haladó\n2 ember\n3 kezdő\n",
                            "Varkonda gépi helyek 1\n1 haladó\n2 ember\n3 kezdő\n4 profi\n",
                            "Varkonda gépi helyek 1\n2 ember\n1 haladó\n3 kezdő\n4 ember\n",
                            "Varkonda gépi helyek 2\n1 ember\n2 ember\n3 ember\n4 ember\n",
                            "Varkonda gépi helyek 1\n1 ember\n2 ember\n3 ember\n4 ember\nmég\n"})
        EXPECT_FALSE(computer::decodeSeats(bad)) << bad;
}

TEST(SeatsFile, ASaveKeepsTheSeatsAndASlotWithoutTheFileLoadsWithPeopleOnly) {
    TableGame t;
    ASSERT_TRUE(writeTable(t.work.file(rules::MasterTableFile), defaultTable()));
    computer::SeatsFile file(t.state);
    // The game keeps a bare pointer, and saving and loading a slot go through it, so file has to
    // live until the last loadSlot() below.
    t.game.slotCompanions.push_back(&file);
    t.state.seats[2] = Seat::Beginner;
    const auto save = [&](int slot) {
        return saveIntoSlot(t.game, slot, "Gép", readSaveIndex(t.game).record, "2000.05.05 - 10:05:20");
    };
    ASSERT_EQ(save(1), SaveProblem::None);
    EXPECT_TRUE(std::filesystem::exists(t.work.file("SaveSeats1.dat")));
    EXPECT_EQ(std::filesystem::file_size(t.work.file("SavePlay1.dat")), 347u) << "the record is as before";

    // Cleared first, so the Beginner found after loading can only have come from the slot.
    t.state.seats = {};
    ASSERT_EQ(loadSlot(t.game, 1), SaveProblem::None);
    EXPECT_EQ(t.state.seats[2], Seat::Beginner);
    EXPECT_EQ(t.state.seats[1], Seat::Person);

    // Saved before the seats had a file, or with one damaged.
    for (const char* bytes : {"", "zagyva"}) {
        std::filesystem::remove(t.work.file("SaveSeats1.dat"));
        // The round without bytes loads a slot that has no seats file; the other finds a file that
        // cannot be decoded.
        if (*bytes)
            std::ofstream(t.work.file("SaveSeats1.dat"), std::ios::binary) << bytes;
        // Stands for a computer left over from the game before. A load that merely left the seats
        // alone would keep it and fail the check below.
        t.state.seats[3] = Seat::Advanced;
        ASSERT_EQ(loadSlot(t.game, 1), SaveProblem::None);
        EXPECT_EQ(t.state.seats, PerPlayer<Seat>{}) << bytes;
    }
}

} // namespace
} // namespace vk
