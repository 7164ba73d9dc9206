/*
 * Drives a GameLog with hand-made events and checks the log book that comes of them: lines, round,
 * dice record and statistics. Events go in through GameEvents, the log reads the names from the
 * GameState it was given, and the tests look at the result through book(). The LogFile tests take
 * such a book through encodeLogBook and decodeLogBook, then give the decoder damaged text that it
 * has to refuse. Event order matters within a test, since the round moves on with the turn and a
 * card's walk becomes one line after several moves.
 */
#include "record/game_log.h"

#include "record/log_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vk {
namespace {

// Three players on the board, Béla's name padded as a record keeps it.
struct LogFixture {
    // state and events stand before log because members are built in the order they are declared,
    // and log takes both in its constructor. The names are filled in later, so the log has to read
    // them when an event comes.
    GameState state;
    GameEvents events;
    GameLog log{events, state};

    LogFixture() {
        state.playerCount = 3;
        // Seats run from 1 to 4 and index 0 belongs to no player. Seat 4 is empty here, so an
        // event about player 4 must leave no line.
        state.playerName = {"", "Anna", "Béla   ", "Cili", ""};
        state.playerInGame = {false, true, true, true, false};
        state.currentPlayer = 1;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const LogLine& line : log.book().lines)
            out.push_back(fullLine(line));
        return out;
    }
};

TEST(GameLog, TellsEachEventAsOneLineWithTheRoundAndThePlayer) {
    LogFixture f;
    f.events.emit(GameStarted{3, {"", "Anna", "Béla", "Cili", ""}, {0, 15000, 15000, 15000, 15000}});

    struct Case {
        GameEvent event;
        // The player the line is filed under, 0 when it belongs to nobody, as with a save. A
        // passed turn goes to the one who comes next: TurnPassed{1, 2} gives 2. Not compared when
        // line is empty.
        int player;
        std::string line; // empty: the event makes no line of its own
    };
    // The cases share one log, so their order counts: TurnPassed{1, 2} stays in round 1, while
    // TurnPassed{3, 1} goes back to a lower seat and opens round 2 for itself and what follows.
    // Slots count from 0 in the events and from 1 in the text, so GameSaved{1} reads 2. játszma. A
    // negative payment turns the direction round and loses its sign: CardPayment{2, -100} says
    // that Béla pays 100. HouseSold with 4 left is told as a hotel sold.
    const std::vector<Case> cases{
        {DiceRolled{1, 3, 4, false, 0}, 1, "1. kör – Anna dob: 3 + 4 = 7"},
        {DiceRolled{1, 2, 2, true, 1}, 1, "1. kör – Anna dob: 2 + 2 = 4 (dupla) (kézi dobás)"},
        {DiceRolled{1, 5, 5, false, 2}, 1, "1. kör – Anna dob: 5 + 5 = 10 (dupla, 2. egymás után)"},
        {TokenMoved{1, 5, 6, MoveKind::Dice}, 1, ""},
        {StartBonusPaid{1, 2000, StartBonusKind::Passed}, 1, "1. kör – Anna áthalad a START mezőn – kap: 2 000,-Ft"},
        {StartBonusPaid{1, 0, StartBonusKind::Passed}, 1,
         "1. kör – Anna áthalad a START mezőn (a kártya útján nem jár érte pénz)"},
        {StartBonusPaid{1, 2000, StartBonusKind::LandedOn}, 1,
         "1. kör – Anna a START mezőre lép – ráadásként kap: 2 000,-Ft"},
        {StartBonusPaid{1, 2000, StartBonusKind::Card}, 1,
         "1. kör – Anna a kártya szerint a START mezőre lép – kap: 2 000,-Ft"},
        {Landed{1, 6}, 1, "1. kör – Anna megérkezik: Nagykőrösi út"},
        {TaxPaid{1, 4, 2000}, 1, "1. kör – Anna adót fizet: 2 000,-Ft (JÖVEDELEM ADÓ)"},
        {RentPaid{1, 2, 6, 140}, 1, "1. kör – Anna fizet 140,-Ft bérleti díjat – kap: Béla (Nagykőrösi út)"},
        {SquareBought{2, 5, 4000}, 2, "1. kör – Béla vásárol: Déli Pu. – ár: 4 000,-Ft"},
        {HouseBuilt{2, 6, 2, 1000}, 2, "1. kör – Béla házat épít: Nagykőrösi út (most: 2 ház) – ár: 1 000,-Ft"},
        {HouseBuilt{2, 6, 5, 1000}, 2,
         "1. kör – Béla szállodát épít: Nagykőrösi út (most: szálloda) – ár: 1 000,-Ft"},
        {HouseSold{2, 6, 4, 1000}, 2,
         "1. kör – Béla szállodát ad el a banknak: Nagykőrösi út (marad: 4 ház) – kap: 1 000,-Ft"},
        {HouseSold{2, 6, 0, 1000}, 2,
         "1. kör – Béla házat ad el a banknak: Nagykőrösi út (marad: nincs ház) – kap: 1 000,-Ft"},
        {PropertyMortgaged{2, 5, 2000}, 2, "1. kör – Béla zálogba ad: Déli Pu. – kap: 2 000,-Ft"},
        {PropertyRedeemed{2, 5, 2200}, 2, "1. kör – Béla kivált a zálogból: Déli Pu. – fizet: 2 200,-Ft"},
        {PropertySold{2, 3, 5, 3000}, 2, "1. kör – Béla elad: Déli Pu. – vevő: Cili, ár: 3 000,-Ft"},
        {PropertySold{2, 3, 5, -100}, 2,
         "1. kör – Béla elad: Déli Pu. – vevő: Cili, ráadásul az eladó fizet: 100,-Ft"},
        {PropertySold{3, 0, 5, 2000}, 3, "1. kör – Cili elad a banknak: Déli Pu. – kap: 2 000,-Ft"},
        {CardDrawn{1, Deck::Surprise, 4, "Születésnapod van.   ", "kap"}, 1,
         "1. kör – Anna kártyát húz (Meglepetés, 4. lap): Születésnapod van."},
        {CardPayment{1, 1500}, 1, "1. kör – Anna kap a kártya szerint: 1 500,-Ft"},
        {CardPayment{2, -100}, 2, "1. kör – Béla fizet a kártya szerint: 100,-Ft"},
        {CardPayment{4, -100}, 4, ""}, // no fourth player in this game
        {JailCardGained{1, Deck::Luck}, 1, "1. kör – Anna szabadulókártyát kap (Szerencse)"},
        {JailEntered{1, JailReason::ThreeDoubles, 3}, 1,
         "1. kör – Anna börtönbe kerül (három dupla egymás után), 3 körre"},
        {JailEntered{1, JailReason::GoToJailSquare, 3}, 1, "1. kör – Anna börtönbe kerül (a mező küldi), 3 körre"},
        {JailTurnSatOut{1, 2}, 1, "1. kör – Anna a börtönben marad, még 2 kör"},
        {JailLeft{1, JailExit::PaidFine, 500}, 1, "1. kör – Anna kiszabadul a börtönből – fizet: 500,-Ft"},
        {JailLeft{1, JailExit::UsedCard, 0}, 1, "1. kör – Anna kiszabadul a börtönből szabadulókártyával"},
        {JailLeft{1, JailExit::Served, 0}, 1, "1. kör – Anna letöltötte a büntetését, kiszabadul a börtönből"},
        {DebtRound{3, 1200}, 3, "1. kör – Cili adóssága: 1 200,-Ft – dobás előtt zálogba adhat és eladhat"},
        {WentBankrupt{3, -1200}, 3, "1. kör – Cili csődbe megy (pénze: -1 200,-Ft)"},
        {TurnPassed{1, 2}, 2, "1. kör – Béla következik"},
        {TurnPassed{3, 1}, 1, "2. kör – Anna következik"},
        {GameSaved{1, "Esti  "}, 0, "2. kör – A játék mentve: 2. játszma (Esti)"},
        {GameLoaded{4}, 0, "2. kör – A játék betöltve: 5. játszma"},
        {SaveDeleted{0}, 0, "2. kör – Mentés törölve: 1. játszma"},
        {TableEdited{6}, 0, "2. kör – A táblaszerkesztő módosította: 6. mező (Nagykőrösi út)"},
        {GameEnded{2}, 2, "2. kör – A játéknak vége, győztes: Béla"},
        {GameCleared{}, 0, "2. kör – Új játék: a tábla üres, a játékosok nevére vár"},
    };
    for (const Case& c : cases) {
        const std::size_t before = f.log.book().lines.size();
        f.events.emit(c.event);
        const auto& lines = f.log.book().lines;
        if (c.line.empty()) {
            EXPECT_EQ(lines.size(), before) << fullLine(lines.back());
            continue;
        }
        // Stops the test when no line came, because back() would then be an earlier event's line
        // and both comparisons below would speak of the wrong one.
        ASSERT_EQ(lines.size(), before + 1) << c.line;
        EXPECT_EQ(fullLine(lines.back()), c.line);
        EXPECT_EQ(lines.back().player, c.player) << c.line;
    }
}

TEST(GameLog, ACardsWalkIsOneLineWhereItEnded) {
    LogFixture f;
    f.events.emit(GameStarted{2, {"", "Anna", "Béla", "", ""}, {0, 15000, 15000, 0, 0}});
    f.events.emit(CardDrawn{1, Deck::Luck, 2, "Menj a Piac térre!", ""});
    // The modulo carries the walk past the end of the board, from the last square to 0, and the
    // last move sent here is from 0 to 1. None of these steps may leave a line of its own.
    for (int square = 36; square != 1; square = (square + 1) % SquareCount)
        f.events.emit(TokenMoved{1, square, (square + 1) % SquareCount, MoveKind::Card});
    f.events.emit(StartBonusPaid{1, 0, StartBonusKind::Passed}); // told while the walk goes on
    f.events.emit(TokenMoved{1, 0, 1, MoveKind::Card});
    // By this event the walk is over, so its line must stand before this one. The START bonus did
    // not end it: the bonus line comes first, then the single line with the last square.
    f.events.emit(TurnPassed{1, 2});

    const std::vector<std::string> expected{
        "1. kör – Új játék kezdődik: Anna (15 000,-Ft), Béla (15 000,-Ft)",
        "1. kör – Anna kártyát húz (Szerencse, 2. lap): Menj a Piac térre!",
        "1. kör – Anna áthalad a START mezőn (a kártya útján nem jár érte pénz)",
        "1. kör – Anna a kártya szerint továbblép: Piac tér",
        "1. kör – Béla következik",
    };
    EXPECT_EQ(f.texts(), expected);
}

TEST(GameLog, ANewGameStartsAFreshLogAndDiceRecord) {
    LogFixture f;
    f.events.emit(GameStarted{3, {}, {}});
    f.events.emit(DiceRolled{1, 6, 6, false, 1});
    f.events.emit(TurnPassed{3, 1});
    // The first game has to be in round 2 with a roll behind it, or the checks for round 1 and an
    // empty dice record would prove nothing.
    ASSERT_EQ(f.log.book().round, 2);

    f.events.emit(GameStarted{3, {"", "Anna", "Béla", "Cili", ""}, {0, 15000, 15000, 15000, 0}});

    EXPECT_EQ(f.log.book().round, 1);
    EXPECT_EQ(f.log.book().dice, DiceRecord{});
    EXPECT_EQ(f.texts(), std::vector<std::string>{
                             "1. kör – Új játék kezdődik: Anna (15 000,-Ft), Béla (15 000,-Ft), Cili (15 000,-Ft)"});
}

TEST(GameLog, KeepsTheDiceOfEachPlayerWithTypedRollsApart) {
    LogFixture f;
    f.events.emit(GameStarted{3, {}, {}});
    f.events.emit(DiceRolled{1, 3, 4, false, 0});
    f.events.emit(DiceRolled{1, 3, 3, false, 1});
    f.events.emit(DiceRolled{2, 6, 6, true, 1});
    f.events.emit(DiceRolled{3, 1, 2, false, 0});

    const DiceRecord& dice = f.log.book().dice;
    EXPECT_EQ(dice.rolledBy(1).rolls(), 2);
    EXPECT_EQ(dice.rolledBy(1).doubles, 1);
    // sums is indexed by the total of the two dice: 3 + 4 counts at 7, and 3 + 3 at 6 and among
    // the doubles as well.
    EXPECT_EQ(dice.rolledBy(1).sums[7], 1);
    EXPECT_EQ(dice.rolledBy(1).sums[6], 1);
    EXPECT_EQ(dice.rolledBy(2).rolls(), 0);
    EXPECT_EQ(dice.typedBy(2).sums[12], 1);
    // Index 0 adds up the players: two rolls of Anna and one of Cili make 3, while Béla's typed 6
    // + 6 is the 1 below.
    EXPECT_EQ(dice.rolledBy(0).rolls(), 3); // the whole game, typed rolls apart
    EXPECT_EQ(dice.typedBy(0).rolls(), 1);
}

TEST(LogFile, GivesBackWhatItKept) {
    LogFixture f;
    f.events.emit(GameStarted{3, {"", "Anna", "Béla", "Cili", ""}, {0, 15000, 15000, 15000, 0}});
    f.events.emit(DiceRolled{1, 3, 4, false, 0});
    f.events.emit(DiceRolled{2, 1, 1, true, 1});
    f.events.emit(TurnPassed{3, 1});
    // A name typed with a tab and a backslash, and a card text with a line end.
    f.state.playerName[3] = "Ci\tli\\";
    // Tabs separate the fields of the kept text and a line end closes a record, so both have to be
    // escaped on the way out and restored on the way in, as does the backslash that marks an
    // escape.
    f.events.emit(CardDrawn{3, Deck::Luck, 1, "Első sor\r\nmásodik", ""});

    f.events.emit(RentPaid{1, 3, 39, 4000});
    f.events.emit(SquareBought{2, 6, 1000});
    f.events.emit(JailEntered{1, JailReason::Card, 3});
    f.events.emit(TurnPassed{3, 1});
    // The opening standing and one for each of the two finished rounds, so the round trip has
    // standings to carry and not just an empty list.
    ASSERT_EQ(f.log.book().statistics.standings.size(), 3u);

    const std::string bytes = encodeLogBook(f.log.book());
    const std::optional<LogBook> back = decodeLogBook(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, f.log.book());
}

TEST(LogFile, ALogKeptBeforeTheStatisticsReadsWithoutThem) {
    // Header version 1 and no statistics records. The fields of the SOR record are the round, the
    // player and the text.
    const std::optional<LogBook> old =
        decodeLogBook("VARKONDA NAPLÓ\t1\nKÖR\t3\nSOR\t3\t2\tBéla dob\n");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->lines.size(), 1u);
    EXPECT_EQ(old->statistics, GameStatistics{});
}

TEST(LogFile, RefusesWhatNoSaveCanHaveWritten) {
    // A small log that decodes. In its dice record the first number after the G is the count of
    // doubles and the rest are rolls by sum: 1 double against 1 + 1 rolls passes, while 5 against
    // the same two is refused below.
    const std::string good = "VARKONDA NAPLÓ\t1\nKÖR\t3\nKOCKA\t2\tG\t1\t0\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"
                             "SOR\t3\t2\tBéla dob\n";
    // If this text failed, the cut and the overlong cases made from it would be refused for the
    // wrong reason.
    ASSERT_TRUE(decodeLogBook(good));
    // The rules behind the cases: version 3 is unknown, players stop at 4 and squares before 40, a
    // player's statistics line and a square's rent come at most once, and standings go forward by
    // round. The cut text loses its last three bytes, the closing line end among them. The byte E9
    // opens a three-byte UTF-8 sequence, but a line end follows it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another header", "VARKONDA NAPLÓ\t3\nKÖR\t3\n"},
        {"no round", "VARKONDA NAPLÓ\t1\n"},
        {"cut inside a line", good.substr(0, good.size() - 3)},
        {"a player 5", "VARKONDA NAPLÓ\t1\nKÖR\t3\nSOR\t3\t5\tx\n"},
        {"a bad escape", "VARKONDA NAPLÓ\t1\nKÖR\t3\nSOR\t3\t1\ta\\qb\n"},
        {"a negative count",
         "VARKONDA NAPLÓ\t1\nKÖR\t3\nKOCKA\t2\tG\t0\t-1\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"},
        {"more doubles than rolls", "VARKONDA NAPLÓ\t1\nKÖR\t3\nKOCKA\t2\tG\t5\t0\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\n"},
        {"a short dice line", "VARKONDA NAPLÓ\t1\nKÖR\t3\nKOCKA\t2\tG\t0\t0\n"},
        {"not UTF-8", "VARKONDA NAPLÓ\t1\nKÖR\t3\nSOR\t3\t1\t\xE9\n"},
        {"an unknown record", "VARKONDA NAPLÓ\t1\nKÖR\t3\nXYZ\n"},
        {"a statistics line of player 5", "VARKONDA NAPLÓ\t2\nKÖR\t3\nSTAT\t5\t0\t0\t0\t0\t0\t0\t0\t0\n"},
        {"negative rent paid", "VARKONDA NAPLÓ\t2\nKÖR\t3\nSTAT\t1\t-5\t0\t0\t0\t0\t0\t0\t0\n"},
        {"two statistics lines of one player",
         "VARKONDA NAPLÓ\t2\nKÖR\t3\nSTAT\t1\t5\t0\t0\t0\t0\t0\t0\t0\nSTAT\t1\t5\t0\t0\t0\t0\t0\t0\t0\n"},
        {"rent from square 40", "VARKONDA NAPLÓ\t2\nKÖR\t3\nBÉRLET\t1\t40\t100\n"},
        {"the same square's rent twice", "VARKONDA NAPLÓ\t2\nKÖR\t3\nBÉRLET\t1\t3\t100\nBÉRLET\t1\t3\t100\n"},
        {"five players", "VARKONDA NAPLÓ\t2\nKÖR\t3\nJÁTÉKOSOK\t5\n"},
        {"standings out of order",
         "VARKONDA NAPLÓ\t2\nKÖR\t3\nÁLLÁS\t2\t1\t1\t1\t1\t1\t1\t1\t1\nÁLLÁS\t1\t1\t1\t1\t1\t1\t1\t1\t1\n"},
        {"a short standing", "VARKONDA NAPLÓ\t2\nKÖR\t3\nÁLLÁS\t2\t1\t1\t1\t1\n"},
        {"too large", good + std::string(MaxLogFileBytes, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodeLogBook(c.bytes)) << c.what;
}

} // namespace
} // namespace vk
