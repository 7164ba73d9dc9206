#include "finance/cards.h"

#include "engine/turn_cycle.h"
#include "finance/deck_file.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "game/token_geometry.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "support/fakes.h"
#include "text/cp1250.h"
#include "text/money.h"

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::TestGame;

const std::string DataDir = std::string(VARKONDA_SOURCE_DIR) + "/data/";

// The number that makes the card window draw `card`.
double drawOf(int card) { return (card - 0.5) / 15; }

// Owners and houses of a game in progress: player 1 has a hotel and two
// houses, and a street without any; player 2 four houses.
void writePlayedTable(const Game& game) {
    std::vector<PropertyRecord> table = defaultTable();
    const auto own = [&](int square, int owner, int houses) {
        table[static_cast<std::size_t>(square - 1)].owner = static_cast<std::int16_t>(owner);
        table[static_cast<std::size_t>(square - 1)].houses = static_cast<std::int16_t>(houses);
    };
    own(1, 1, 5);
    own(3, 1, 2);
    own(6, 1, 0);
    own(8, 2, 4);
    ASSERT_TRUE(writeTable(runningTablePath(game), table));
}

// --- The effect tables -------------------------------------------------------

struct EffectCase {
    Deck deck;
    int card;
    int square; // where the card is drawn
    std::int32_t money;
    std::int16_t cardGoto;
    std::int16_t eachPlayer;
    std::int16_t jailFree;
};

TEST(CardEffects, EveryCardOfBothDecksSetsItsVariables) {
    constexpr Deck L = Deck::Luck;
    constexpr Deck S = Deck::Surprise;
    // Three players in the game; the player owns seven houses (a hotel and two).
    const EffectCase cases[] = {
        {L, 0, 2, 200, -1, 0, 0},      {L, 1, 2, 200, -1, -100, 0},  {L, 2, 2, 2000, -1, 0, 0},
        {L, 3, 2, -100, -1, 0, 0},     {L, 4, 2, -500, -1, 0, 0},    {L, 5, 2, 100, -1, 0, 0},
        {L, 6, 2, 0, 1, 0, 0},         {L, 7, 2, 500, -1, 0, 0},     {L, 8, 2, 1000, -1, 0, 0},
        {L, 9, 2, 250, -1, 0, 0},      {L, 10, 2, -1000, -1, 0, 0},  {L, 11, 2, 0, -1, 0, 1},
        {L, 12, 2, 1000, -1, 0, 0},    {L, 13, 2, 0, 10, 0, 0},      {L, 14, 2, -500, -1, 0, 0},
        {L, 15, 2, 2000, 0, 0, 0},
        {S, 0, 7, 0, 4, 0, 0},         {S, 0, 22, 0, 19, 0, 0},      {S, 0, 36, 0, 33, 0, 0},
        {S, 1, 22, 500, -1, 0, 0},     {S, 2, 22, -1750, -1, 0, 0},  {S, 3, 22, 2000, 0, 0, 0},
        {S, 4, 22, -1500, -1, 0, 0},   {S, 5, 22, -150, -1, 0, 0},   {S, 6, 22, 0, 39, 0, 0},
        {S, 7, 22, 0, -1, 0, 1},       {S, 10, 22, -200, -1, 0, 0},  {S, 12, 22, -2800, -1, 0, 0},
        {S, 13, 22, 1500, -1, 0, 0},   {S, 14, 22, 1000, -1, 0, 0},
        // The walks pay 2000 Ft when they will pass START, that is when the
        // target lies behind the square of the draw.
        {S, 8, 7, 0, 11, 0, 0},        {S, 8, 22, 2000, 11, 0, 0},   {S, 8, 36, 2000, 11, 0, 0},
        {S, 9, 7, 0, 35, 0, 0},        {S, 9, 22, 0, 35, 0, 0},      {S, 9, 36, 2000, 35, 0, 0},
        {S, 11, 7, 0, 18, 0, 0},       {S, 11, 22, 2000, 18, 0, 0},  {S, 11, 36, 2000, 18, 0, 0},
        {S, 15, 7, 0, 24, 0, 0},       {S, 15, 22, 0, 24, 0, 0},     {S, 15, 36, 2000, 24, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deck == L ? "Szerencse " : "Meglepetés ") +
                     std::to_string(c.card) + " on " + std::to_string(c.square));
        const CardVariables v = cardVariables(cardRules(c.deck)[c.card], 3, c.square, 7);
        EXPECT_EQ(v, (CardVariables{c.money, c.cardGoto, c.eachPlayer, c.jailFree}));
    }
}

TEST(CardEffects, MoneyFollowsThePlayersChosenAndTheHousesOwned) {
    const CardRule& birthday = LuckCards[1];
    EXPECT_EQ(cardVariables(birthday, 2, 17, 0).money, 100);
    EXPECT_EQ(cardVariables(birthday, 4, 17, 0).money, 300);

    const CardRule& insurance = SurpriseCards[12];
    EXPECT_EQ(cardVariables(insurance, 2, 36, 0).money, 0) << "no houses, no charge";
    EXPECT_EQ(cardVariables(insurance, 2, 36, 82).money, -32800) << "beyond 16 bits";
    EXPECT_EQ(cardVariables(insurance, 2, 36, 100'000'000'000).money,
              std::numeric_limits<std::int32_t>::min())
        << "a damaged table never wraps the charge round to a gain";
}

TEST(CardEffects, EveryCardTellsWhatItDoesInCaseItsLineIsMissing) {
    for (const auto* deck : {&LuckCards, &SurpriseCards})
        for (const CardRule& rule : *deck) {
            ASSERT_NE(rule.effect, nullptr);
            EXPECT_TRUE(isValidUtf8(rule.effect));
            EXPECT_GT(std::string(rule.effect).size(), 10u);
        }
}

TEST(CardEffects, RepairCountAddsTheCurrentPlayersHousesWithAHotelAsFive) {
    TestGame g;
    g.seat(3);
    EXPECT_EQ(repairCount(g.game), 0) << "no table at all";

    writePlayedTable(g.game);
    const int expected[] = {0, 7, 4, 0};
    for (int player = 1; player <= 3; ++player) {
        g.state.currentPlayer = static_cast<std::int16_t>(player);
        EXPECT_EQ(repairCount(g.game), expected[player]) << "player " << player;
    }

    // A slot's copy is the running table once the game plays on it.
    g.state.currentPlayer = 1;
    g.state.tablePath = "SaveTab2.dat";
    EXPECT_EQ(repairCount(g.game), 0);
}

// --- The draw ----------------------------------------------------------------

class CardDraw : public ::testing::Test {
protected:
    TestGame g;
    test::TempDir program;

    void SetUp() override {
        g.seat(2);
        g.game.paths.programDir = program.path().string();
    }
    void writeDeck(const std::string& file, const std::string& text) {
        std::ofstream(program.file(file), std::ios::binary) << text;
    }
};

TEST_F(CardDraw, EachDeckReadsItsOwnFileAndTheDrawnLineIsShown) {
    std::string lucky, surprise;
    for (int line = 1; line <= 16; ++line) {
        lucky += "szerencse " + std::to_string(line) + "\n";
        surprise += "meglepetés " + std::to_string(line) + "\r\n";
    }
    writeDeck("Lucky.txt", lucky);
    writeDeck("Surprise.txt", surprise);

    for (const Deck deck : {Deck::Luck, Deck::Surprise}) {
        const bool luck = deck == Deck::Luck;
        SCOPED_TRACE(luck ? "Szerencse" : "Meglepetés");
        for (const int card : {1, 8, 15}) {
            const int reseeds = g.random.reseeds;
            g.random.values = {drawOf(card)};
            const DrawnCard drawn = drawCard(g.game, deck);
            const CardFace& face = drawn.face;

            EXPECT_EQ(drawn.effect, cardVariablesOf(g.game, deck, card));
            EXPECT_EQ(g.random.reseeds, reseeds + 1);
            EXPECT_EQ(face.deck, deck);
            EXPECT_EQ(face.card, card);
            EXPECT_EQ(face.title, luck ? "Szerencse-kártya" : "Meglepetés-kártya");
            EXPECT_EQ(face.text, (luck ? "szerencse " : "meglepetés ") + std::to_string(card + 1));
        }
    }
}

TEST_F(CardDraw, ADeckIsReadAgainOnlyWhenItsFileChanged) {
    // A player edits the deck between two draws: the next draw shows the new
    // line, whether the file kept its size or not; an unchanged deck is not
    // read again.
    test::StepFiles steps;
    g.game.files = &steps;
    const auto draw = [&](int card) {
        g.random.values = {drawOf(card)};
        return drawCard(g.game, Deck::Luck).face.text;
    };
    const auto later = [&] {
        // A save within the same tick of the file system's clock can keep
        // the time; an editor's save comes a tick later at least.
        const auto path = program.file("Lucky.txt");
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    };
    writeDeck("Lucky.txt", "0\nelső\n");
    EXPECT_EQ(draw(1), "első");
    steps.log.clear();
    EXPECT_EQ(draw(1), "első");
    EXPECT_FALSE(steps.logged("read Lucky.txt")) << "an unchanged deck read again";

    writeDeck("Lucky.txt", "0\nmásik\n"); // the same size
    later();
    EXPECT_EQ(draw(1), "másik");
    writeDeck("Lucky.txt", "0\nhosszabb sor\n");
    EXPECT_EQ(draw(1), "hosszabb sor");
    std::filesystem::remove(program.file("Lucky.txt"));
    g.random.values.clear(); // a missing deck draws nothing
    EXPECT_EQ(drawCard(g.game, Deck::Luck).face.text, "A Lucky.txt fájlt Nem találom... ");
    writeDeck("Lucky.txt", "0\nújra\n");
    EXPECT_EQ(draw(1), "újra");
    // Another program folder is another file.
    test::TempDir other;
    std::ofstream(other.file("Lucky.txt"), std::ios::binary) << "0\nmáshol\n";
    g.game.paths.programDir = other.path().string();
    EXPECT_EQ(draw(1), "máshol");
}

TEST_F(CardDraw, AMissingDeckDrawsNothingAndSaysWhichFileIsMissing) {
    for (const bool luck : {true, false}) {
        const CardFace face = drawCard(g.game, luck ? Deck::Luck : Deck::Surprise).face; // ScriptedRandom fails the test if asked
        EXPECT_EQ(face.text, luck ? "A Lucky.txt fájlt Nem találom... "
                                  : "A Surprise.txt fájlt Nem találom... ");
        EXPECT_EQ(face.card, 0);
    }
}

TEST_F(CardDraw, ACardWhoseLineIsMissingOrBlankStillActsAndSaysWhatItDoes) {
    writeDeck("Lucky.txt", "nulla\negy\n   \n");
    const struct {
        int card;
        std::string text;
    } cases[] = {
        {1, "egy"},
        {2, LuckCards[2].effect},  // a blank line
        {13, LuckCards[13].effect}, // past the end of the file
    };
    for (const auto& c : cases) {
        g.random.values = {drawOf(c.card)};
        const CardFace face = drawCard(g.game, Deck::Luck).face;
        EXPECT_EQ(face.text, c.text) << c.card;
        EXPECT_EQ(face.card, c.card);
    }
}

TEST_F(CardDraw, TheVariablesFollowTheCardAndTheSquareAndAnUnknownNumberGivesNone) {
    g.state.playerPosition[1] = 22;
    EXPECT_EQ(cardVariablesOf(g.game, Deck::Luck, 4), (CardVariables{-500, -1, 0, 0}));
    EXPECT_EQ(cardVariablesOf(g.game, Deck::Surprise, 4), (CardVariables{-1500, -1, 0, 0}));
    for (const int card : {-1, 16})
        EXPECT_EQ(cardVariablesOf(g.game, Deck::Luck, card), (CardVariables{0, -1, 0, 0})) << card;
}

TEST(ShippedDecks, SixteenCardsInUtf8NoneBlank) {
    for (const char* file : {"Lucky.txt", "Surprise.txt"}) {
        SCOPED_TRACE(file);
        std::ifstream in(DataDir + file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(isValidUtf8(bytes));
        const std::vector<std::string> entries = parseDeck(bytes);
        ASSERT_EQ(entries.size(), 16u);
        for (const std::string& text : entries)
            EXPECT_NE(text.find_first_not_of(' '), std::string::npos);
    }
}

// --- Cards played through the turn cycle --------------------------------------

// A game whose card squares draw from the shipped decks (or none) in a
// program folder of the test's own. What the card window showed is kept.
class CardSquares : public ::testing::Test {
protected:
    TestGame t;
    GameState& s = t.state;
    test::TempDir program;
    TurnCycle cycle{t.game};
    std::vector<std::string> shown;

    void SetUp() override {
        t.seat(2);
        t.game.paths.programDir = program.path().string();
        const auto window = [this] { shown.push_back(t.windows.cardsShown.back().text); };
        t.windows.onLuckyCard = window;
        t.windows.onSurpriseCard = window;
    }

    void shipDecks() {
        for (const char* file : {"Lucky.txt", "Surprise.txt"})
            std::filesystem::copy_file(DataDir + file, program.file(file));
    }

    static std::string deckLine(const char* file, int card) {
        return readDeck(DataDir + file).value().at(static_cast<std::size_t>(card));
    }

    // The landing on `square` of the current player's move; `card` is what
    // the deck gives (0: the deck is missing, nothing is drawn).
    void landOn(int square, int card) {
        s.playerPosition[s.currentPlayer] = static_cast<std::int16_t>(square);
        s.stepsLeft = 0;
        if (card > 0)
            t.random.values.push_back(drawOf(card));
        cycle.stepTick();
    }
};

TEST_F(CardSquares, LuckWalksToPiacTerAndToJailPayNothingForPassingStart) {
    shipDecks();
    landOn(2, 6); // player 1, 39 squares round to square 1
    EXPECT_EQ(s.playerPosition[1], 1);
    EXPECT_EQ(s.playerCash[1], 15000);
    EXPECT_EQ(shown, std::vector<std::string>{deckLine("Lucky.txt", 6)});

    landOn(33, 6); // player 2
    EXPECT_EQ(s.playerPosition[2], 1);
    EXPECT_EQ(s.playerCash[2], 15000);
    EXPECT_EQ(t.windows.calls, (std::vector<std::string>{"luckyCard", "streetCard", "luckyCard",
                                                         "streetCard"}));

    // Card 13 after a double: jailed, and the turn passes all the same.
    ASSERT_EQ(s.currentPlayer, 1);
    t.windows.calls.clear();
    s.doublesRolled = true;
    s.doublesCount = 1;
    landOn(33, 13);
    EXPECT_EQ(s.playerPosition[1], 10);
    EXPECT_EQ(s.playerCash[1], 15000);
    EXPECT_EQ(s.playerInJail[1], true);
    EXPECT_EQ(s.jailTurnsLeft[1], 3);
    EXPECT_EQ(s.timesJailed[1], 1);
    EXPECT_EQ(s.currentPlayer, 2);
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"luckyCard"});
    EXPECT_EQ(shown.back(), deckLine("Lucky.txt", 13));
}

TEST_F(CardSquares, SurpriseEightFromTwentyTwoPaysTwiceAndOpensEgyetemUtca) {
    shipDecks();
    landOn(22, 8);
    EXPECT_EQ(s.playerPosition[1], 11);
    EXPECT_EQ(s.playerCash[1], 19000) << "2000 from the card, 2000 for passing START";
    EXPECT_EQ(t.board.wealthLine(1).money, formatMoney(19000));
    EXPECT_EQ(t.windows.calls, (std::vector<std::string>{"surpriseCard", "streetCard"}));

    // From square 7 the walk stays on this side of START.
    ASSERT_EQ(s.currentPlayer, 2);
    landOn(7, 8);
    EXPECT_EQ(s.playerPosition[2], 11);
    EXPECT_EQ(s.playerCash[2], 15000);
}

TEST_F(CardSquares, RepairsChargeEveryHouseWithTheHotelAsFive) {
    shipDecks();
    t.seat(3);
    writePlayedTable(t.game);
    landOn(36, 12);
    EXPECT_EQ(s.playerCash[1], 15000 - 400 * 7);

    landOn(7, 2); // player 2
    EXPECT_EQ(s.playerCash[2], 15000 - 250 * 4);

    landOn(22, 12); // player 3
    EXPECT_EQ(s.playerCash[3], 15000) << "no houses, nothing to pay";
}

TEST_F(CardSquares, BirthdayInAFourPlayerGameChargesTheBankruptPlayerToo) {
    shipDecks();
    t.seat(4);
    t.board.setTokenShown(3, false);
    s.playerInGame[3] = false;
    landOn(17, 1);
    EXPECT_EQ(s.playerCash[1], 15300);
    for (int other = 2; other <= 4; ++other)
        EXPECT_EQ(s.playerCash[other], 14900) << "player " << other;
}

TEST_F(CardSquares, TheCueSoundsBeforeTheCardShowsAndItsMoneyMovesAfter) {
    shipDecks();
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        s.soundOn = sound;
        const int cues = t.sounds.count(Cue::Card);
        const int me = s.currentPlayer;
        t.windows.onSurpriseCard = [&] {
            EXPECT_EQ(t.sounds.count(Cue::Card), cues + (sound ? 1 : 0));
            EXPECT_EQ(s.playerCash[me], 15000) << "the money moves once the card has closed";
        };
        landOn(22, 4);
        EXPECT_EQ(s.playerCash[me], 13500);
        EXPECT_EQ(t.windows.cardsShown.back().card, 4);
    }
}

TEST_F(CardSquares, MissingDecksShowWhichFileIsMissingAndApplyCardZero) {
    landOn(17, 0);
    EXPECT_EQ(s.playerCash[1], 15200);
    EXPECT_EQ(shown.back(), "A Lucky.txt fájlt Nem találom... ");

    // Back three squares from 7: round the board to the income tax, paid for
    // passing START, charged no tax.
    ASSERT_EQ(s.currentPlayer, 2);
    landOn(7, 0);
    EXPECT_EQ(s.playerPosition[2], 4);
    EXPECT_EQ(s.playerCash[2], 17000);
    EXPECT_EQ(t.sounds.count(Cue::Tax), 0);
    EXPECT_EQ(shown.back(), "A Surprise.txt fájlt Nem találom... ");

    // From 36 to a luck square, where no card is drawn.
    ASSERT_EQ(s.currentPlayer, 1);
    t.windows.calls.clear();
    landOn(36, 0);
    EXPECT_EQ(s.playerPosition[1], 33);
    EXPECT_EQ(t.windows.calls, std::vector<std::string>{"surpriseCard"});
}

TEST(goToStart, PutsTheTokenOnItsStartSpotPaysAndShowsTheCash) {
    TestGame g;
    g.seat(4);
    g.board.showTurn(); // a card is drawn during a roll
    g.state.currentPlayer = 4;
    g.state.playerPosition[4] = 25;
    g.board.setTokenPlace(4, doublesJailSpot(4));
    goToStart(g.game);
    EXPECT_EQ(g.state.playerPosition[4], 0);
    EXPECT_EQ(g.board.tokenPlace(4), startSpot(4));
    EXPECT_EQ(g.state.playerCash[4], 17000);
    EXPECT_EQ(g.board.wealthLine(4).money, formatMoney(17000));
    EXPECT_EQ(g.board.cashCaption(), formatMoney(17000));
}

} // namespace
} // namespace vk
