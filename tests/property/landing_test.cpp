/*
 * Plays landings, information cards and purchases against a real table file, then checks the cash,
 * card texts, board marks and file bytes they leave. A test seats players and writes the holdings
 * first, then sets position, cash or dice, and only then opens a card or buys. Opening a card by
 * landing settles the rent at once, so it is a step that changes state, while the information view
 * of the same card must move nothing. Buying is tested on its own decision, with or without a card
 * opened before it.
 */
#include "property/landing.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "property/holdings_fixture.h"
#include "text/money.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::Holding;
using test::TestGame;
using Outcome = LandingRent::Outcome;

// Chooses the opener for the square a case names. Whatever is neither a street nor one of the two
// utilities falls through to the railway card, so a case must name an ownable square. The openers
// take no square themselves, which is why the player's position has to be set before this call.
CardOpening openFor(Game& game, int square) {
    if (isStreet(square))
        return openStreetCard(game);
    if (square == rules::ElectricitySquare || square == rules::WaterSquare)
        return openUtilityCard(game);
    return openRailwayCard(game);
}

// One landing and what it should cost. The defaults at the end let a row name only what differs
// from an ordinary paid landing.
struct RentCase {
    const char* what;
    int square;
    std::vector<Holding> holdings;
    // What moves from player 1 to player 2; it stays 0 in the rows where no rent is due.
    std::int64_t rent;
    Outcome outcome = Outcome::Due;
    std::int32_t payerCash = rules::StartingCash;
    // A throw of 7 unless the row says otherwise, which makes the utility rents 700 and 1400.
    int die1 = 3, die2 = 4;
};

// Player 1 lands; player 2 owns what the case gives him, player 3 stands by.
// Built-in table: Egyetem utca (11) rents 90 / 450, its group is 11, 13, 14;
// the railways rent 250, 500, 1000, 2000.
const std::vector<RentCase> RentCases = {
    {"bank's street", 11, {}, 0, Outcome::None},
    {"own street", 11, {{11, 1}}, 0, Outcome::None},
    {"own whole group", 11, {{11, 1}, {13, 1}, {14, 1}}, 0, Outcome::None},
    {"other's mortgaged street of a whole group", 11,
     {{11, 2, 0, true}, {13, 2}, {14, 2}}, 0, Outcome::Mortgaged},
    {"other's street", 11, {{11, 2}}, 90},
    {"other's street, group split", 11, {{11, 2}, {13, 2}, {14, 3}}, 90},
    {"other's whole group, no house: doubled", 11, {{11, 2}, {13, 2}, {14, 2}}, 180},
    {"other's whole group, one house: not doubled", 11, {{11, 2, 1}, {13, 2}, {14, 2}}, 450},
    {"other's whole group, other streets mortgaged: doubled", 11,
     {{11, 2}, {13, 2, 0, true}, {14, 2, 0, true}}, 180},
    {"hotel", 39, {{37, 2, 5}, {39, 2, 5}}, 20250},
    {"rent takes the cash below 0", 39, {{39, 2, 4}}, 16200, Outcome::Due, 100},
    {"one railway", 5, {{5, 2}}, 250},
    {"two railways", 15, {{5, 2}, {15, 2}}, 500},
    {"three railways, one of them mortgaged", 25, {{5, 2}, {15, 2, 0, true}, {25, 2}}, 1000},
    {"four railways", 35, {{5, 2}, {15, 2}, {25, 2}, {35, 2}}, 2000},
    {"railways of two owners", 5, {{5, 2}, {15, 3}, {25, 3}}, 250},
    {"mortgaged railway", 5, {{5, 2, 0, true}, {15, 2}}, 0, Outcome::Mortgaged},
    {"one utility: dice x 100", 12, {{12, 2}}, 700},
    {"both utilities: dice x 200", 28, {{12, 2}, {28, 2}}, 1400},
    {"both, the other one mortgaged: still x 200", 12, {{12, 2}, {28, 2, 0, true}}, 1400},
    {"utilities of two owners", 12, {{12, 2}, {28, 3}}, 700},
    {"mortgaged utility", 28, {{12, 2}, {28, 2, 0, true}}, 0, Outcome::Mortgaged},
    {"a double six on a utility", 12, {{12, 2}}, 1200, Outcome::Due, rules::StartingCash, 6, 6},
};

// Every row gets a fresh game and table, so rent paid in one cannot show up in the next. A rent of
// 0 turns the same cash checks into proof that nobody paid.
TEST(LandingRent, EachKindChargesItsRentOnceAndOnlyInCash) {
    for (const RentCase& c : RentCases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        test::setUpTable(t, c.holdings);
        t.state.playerPosition[1] = static_cast<std::int16_t>(c.square);
        t.state.playerCash[1] = c.payerCash;
        t.state.die1 = static_cast<std::int16_t>(c.die1);
        t.state.die2 = static_cast<std::int16_t>(c.die2);
        // Taken after the holdings are written, so the comparison below covers only what opening
        // the card does.
        const auto before = test::tableBytes(t);

        const CardOpening card = openFor(t.game, c.square);

        EXPECT_TRUE(card.tableInUse);
        EXPECT_EQ(card.square, c.square);
        EXPECT_EQ(card.rent.outcome, c.outcome);
        // No owner in these rows is near the purse limit, so here a rent that is due is also paid.
        EXPECT_EQ(card.rent.paid, c.outcome == Outcome::Due);
        // May be negative: with 100 in hand and a rent of 16200 the payer ends at -16100, and the
        // owner still gets the full sum.
        EXPECT_EQ(t.state.playerCash[1], c.payerCash - c.rent);
        EXPECT_EQ(t.state.playerCash[2], rules::StartingCash + c.rent);
        EXPECT_EQ(t.state.playerCash[3], rules::StartingCash);
        EXPECT_EQ(test::tableBytes(t), before) << "rent never writes the table";
        switch (c.outcome) {
        case Outcome::None: EXPECT_EQ(card.message, ""); break;
        case Outcome::Mortgaged: EXPECT_EQ(card.message, " ZÁLOGBAN VAN !"); break;
        case Outcome::Due:
            EXPECT_EQ(card.message,
                      "ANNA fizet " + formatMoney(c.rent) + "-ot BÉLA tulajdonosnak");
            break;
        }
    }
}

// The two texts treat a name differently: the owner's line only loses its outer blanks, while the
// message also puts it in capitals, accented letters included.
TEST(LandingRent, MessageNamesBothPlayersTrimmedInCapitals) {
    TestGame t;
    test::setUpTable(t, {{11, 2}, {13, 2}, {14, 2}});
    t.state.playerName[1] = "  árvíztűrő Éva ";
    t.state.playerName[2] = " béla";
    t.state.playerPosition[1] = 11;

    const CardOpening card = openStreetCard(t.game);

    EXPECT_EQ(card.ownerText, "béla");
    // 180 is the doubled 90 of a whole group without houses; the extra blanks before it come from
    // the money text.
    EXPECT_EQ(card.message, "ÁRVÍZTŰRŐ ÉVA fizet   180,-Ft-ot BÉLA tulajdonosnak");
}

// Rent follows the owner written in the table. Being out of the game, with the token hidden, does
// not stop the payment.
TEST(LandingRent, BankruptOwnerStillCollects) {
    TestGame t;
    test::setUpTable(t, {{11, 2}, {13, 2}, {14, 2}});
    t.state.playerInGame[2] = false;
    t.board.setTokenShown(2, false);
    t.state.playerPosition[1] = 11;

    openStreetCard(t.game);

    EXPECT_EQ(t.state.playerCash[1], rules::StartingCash - 180);
    EXPECT_EQ(t.state.playerCash[2], rules::StartingCash + 180);
}

// Owner 7 matches no seat. The card then reads as if the street were for sale, but it must neither
// charge rent nor offer the purchase.
TEST(LandingRent, AnOwnerOutsideThePlayersCollectsNothing) {
    TestGame t;
    test::setUpTable(t, {{11, 7}});
    t.state.playerPosition[1] = 11;

    const CardOpening card = openStreetCard(t.game);

    EXPECT_EQ(card.rent.outcome, Outcome::None);
    EXPECT_EQ(card.ownerText, "ELADÓ");
    EXPECT_FALSE(card.purchaseOffered);
    EXPECT_EQ(t.state.playerCash[1], rules::StartingCash);
}

// Rent the owner's purse cannot take is not paid at all: the payer keeps his
// cash and the card says the rent was not settled.
TEST(LandingRent, ARentAFullPurseCannotTakeIsNotPaid) {
    TestGame t;
    test::setUpTable(t, {{11, 2}});
    t.state.playerPosition[1] = 11;
    // 50 below the limit, so the rent of 90 would overshoot it by 40.
    t.state.playerCash[2] = static_cast<std::int32_t>(PurseLimit - 50);

    const CardOpening card = openStreetCard(t.game);

    // The outcome stays Due although no money moved; only the paid flag tells the two apart, so
    // code that cares about the cash must look at both.
    EXPECT_EQ(card.rent.outcome, Outcome::Due);
    EXPECT_FALSE(card.rent.paid);
    EXPECT_EQ(card.message, " A BÉRLETI DÍJ ELMARADT !");
    EXPECT_EQ(t.state.playerCash[1], rules::StartingCash);
    EXPECT_EQ(t.state.playerCash[2], PurseLimit - 50);
}

// The board read-out opens the street card for information.
TEST(InformationCard, ChangesNeitherTableNorCash) {
    // The rows differ only in who holds the group and in the message; the rest of the expectations
    // are shared.
    struct Case {
        const char* what;
        std::vector<Holding> holdings;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"bank's street", {}, " I N F O R M Á C I Ó !"},
        {"other's whole group", {{11, 2}, {13, 2}, {14, 2}}, " I N F O R M Á C I Ó !"},
        {"other's mortgaged street", {{11, 2, 0, true}}, " ZÁLOGBAN VAN !"},
        {"own whole group", {{11, 1}, {13, 1}, {14, 1}}, " I N F O R M Á C I Ó !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame t;
        test::setUpTable(t, c.holdings);
        t.state.playerPosition[1] = 14; // standing elsewhere in the group
        const auto before = test::tableBytes(t);
        const auto cashBefore = t.state.playerCash;

        // The square is passed in, so the card must follow the argument, 11, and not the player's
        // position, 14.
        const CardOpening card = streetCardView(t.game, 11, true);

        EXPECT_TRUE(card.info);
        EXPECT_EQ(card.square, 11);
        // The mortgage notice takes the place of the information text, even on a card opened just
        // to look.
        EXPECT_EQ(card.message, c.message);
        // In the second row a real landing would have cost 180.
        EXPECT_FALSE(card.rent.paid);
        // Holds for the last row too, where player 1 has the whole group.
        EXPECT_FALSE(card.buildingOffered);
        EXPECT_EQ(t.state.playerCash, cashBefore);
        EXPECT_EQ(test::tableBytes(t), before);
    }
}

// A complete table on disk is not enough for a card to use it: no players were seated, so the card
// must stay empty and offer nothing.
TEST(InformationCard, BeforeAnyGameShowsNothing) {
    TestGame t;
    ASSERT_TRUE(writeTable(test::tableFile(t), defaultTable()));
    t.state.currentPlayer = 1; // the player menu was opened, nothing set up

    const CardOpening card = streetCardView(t.game, 11, true);

    EXPECT_FALSE(card.tableInUse);
    EXPECT_EQ(card.message, "");
    EXPECT_FALSE(card.purchaseOffered);
    EXPECT_FALSE(card.buildingOffered);
}

TEST(Purchase, OfferedOnlyWhileTheCashIsMoreThanThePrice) {
    // Piac tér costs 600.
    const std::vector<std::pair<std::int32_t, bool>> cases = {
        {601, true}, {600, false}, {599, false}, {-50, false}};
    // The comparison is strict: 601 buys a street of 600 and leaves 1, while exactly 600 does not.
    for (const auto& [cash, offered] : cases) {
        SCOPED_TRACE(cash);
        TestGame t;
        test::setUpTable(t, {});
        t.state.playerPosition[1] = 1;
        t.state.playerCash[1] = cash;

        // The street is the bank's, so opening the card takes no rent and the purchase below still
        // sees the same cash. Card and purchase must come to the same answer.
        EXPECT_EQ(openStreetCard(t.game).purchaseOffered, offered);
        EXPECT_EQ(buySquare(t.game, 1), offered ? Purchase::Bought : Purchase::NotOffered);
        EXPECT_EQ(test::recordOf(t, 1).owner, offered ? 1 : 0);
        EXPECT_EQ(t.state.playerCash[1], offered ? cash - 600 : cash);
        EXPECT_EQ(t.board.ownerMark(1), offered ? "1" : "");
    }
}

TEST(Purchase, WritesOwnerTakesPriceAndMarksTheBoardOnce) {
    TestGame t;
    test::setUpTable(t, {{5, 3}});
    // The buyer is player 2, so the owner and the mark must come from the current player and not
    // from a fixed seat.
    t.state.currentPlayer = 2;
    t.state.playerPosition[2] = 15;

    ASSERT_EQ(buySquare(t.game, 15), Purchase::Bought);
    // The first purchase made player 2 the owner. If the second went through, the cash checked
    // below would be down by 4000 and not 2000.
    EXPECT_EQ(buySquare(t.game, 15), Purchase::NotOffered) << "a second press buys nothing";

    const PropertyRecord bought = test::recordOf(t, 15);
    EXPECT_EQ(bought.owner, 2);
    EXPECT_EQ(bought.price, 2000);
    EXPECT_EQ(t.state.playerCash[2], rules::StartingCash - 2000);
    EXPECT_EQ(t.board.ownerMark(15), "2");
    // In the order of squares 5, 15, 25 and 35: the first is player 3's from the setup, the second
    // was just bought, the others are unsold.
    const std::array<std::string, 4> owners{"Cili", "Béla", "ELADÓ", "ELADÓ"};
    EXPECT_EQ(railwayOwners(t.game), owners);
}

TEST(Purchase, TableMissingOrShortChangesNothing) {
    for (const bool shortTable : {false, true}) {
        SCOPED_TRACE(shortTable ? "table of 20 records" : "no table");
        TestGame t;
        t.seat(2);
        std::vector<unsigned char> shortBytes;
        if (shortTable) {
            std::vector<PropertyRecord> records = defaultTable();
            // Record 28 now lies past the end. Reading there gives an empty record with owner 0
            // and price 0, which must not pass for an unsold square that costs nothing.
            records.resize(20);
            ASSERT_TRUE(writeTable(test::tableFile(t), records));
            shortBytes = test::tableBytes(t);
        }
        t.state.playerPosition[1] = 28;

        EXPECT_EQ(buySquare(t.game, 28), Purchase::TableError);
        EXPECT_EQ(t.state.playerCash[1], rules::StartingCash);
        EXPECT_EQ(t.board.ownerMark(28), "");
        // Opening a table for writing can create the file, so a failed purchase must be shown not
        // to leave one behind.
        EXPECT_EQ(std::filesystem::exists(test::tableFile(t)), shortTable);
        if (shortTable) {
            EXPECT_EQ(test::tableBytes(t), shortBytes);
        }
    }
}

TEST(Purchase, OnlyOwnableSquaresAreSold) {
    TestGame t;
    test::setUpTable(t, {});
    // 0, 40 and -1 have no record among the 39; the other squares lie within that range but cannot
    // be owned.
    for (const int square : {0, 2, 4, 10, 30, 40, -1}) {
        SCOPED_TRACE(square);
        EXPECT_EQ(buySquare(t.game, square), Purchase::NotOffered);
    }
    EXPECT_EQ(t.state.playerCash[1], rules::StartingCash);
}

} // namespace
} // namespace vk
