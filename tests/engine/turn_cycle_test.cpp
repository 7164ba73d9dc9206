/*
 * Plays turns of the board game through TurnCycle against fake windows, prompts, sounds, timers
 * and scripted dice, then checks the game state and what the board shows. A turn starts with
 * rollRequest, which first deals with jail and debt; dice ticks then show pairs until one counts,
 * step ticks walk the token, and the landing settles the square and passes the turn unless a
 * double keeps it. Tests either drive the ticks by hand or let playOut run them to the end. Dice
 * are queued in advance, so a test must queue as many pairs as the roll will take.
 */
#include "engine/turn_cycle.h"

#include "finance/cards.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "text/money.h"
#include "game/token_geometry.h"
#include "property/holdings_fixture.h"
#include "property/landing.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vk {
namespace {

using test::ScriptedRandom;
using test::TestGame;

// Where a token that left START stands on `square`.
TokenPlace placeOn(int player, int square) {
    // Replays the walk from START one square at a time, because a token's place is derived from
    // the place before it. Square 0 gives the start spot itself; square 3 applies stepFrom for
    // squares 0, 1 and 2.
    TokenPlace place = startSpot(player);
    for (int s = 0; s < square; ++s)
        place = stepFrom(s, place, player);
    return place;
}

// One press of "DOBÁS" played out to the end of the landing; the dice
// animation shows 14 other pairs before the one that counts.
void playRoll(TestGame& g, TurnCycle& turn, int die1, int die2) {
    // The two faces of a filler pair lie three apart, such as 1 and 4 or 6 and 3, so none of them
    // is a double. A roll that counted a filler instead of the fifteenth pair would show up in the
    // square reached or in the doubles count.
    for (int i = 0; i < 14; ++i)
        g.random.queueRoll(i % 6 + 1, (i + 3) % 6 + 1);
    g.random.queueRoll(die1, die2);
    turn.rollRequest();
    EXPECT_TRUE(turn.playOut());
}

// The card squares give the card the test names, whatever the deck would give:
// with no deck in the program folder nothing is drawn, and the test's card
// does what card 0 would have done.
void dealCards(TestGame& g, TurnCycle& turn, std::int32_t money, std::int16_t cardGoto,
               std::int16_t eachPlayer = 0, std::int16_t jailFree = 0) {
    g.game.paths.programDir = g.work.path().string();
    // The lambda copies the four amounts, since it runs at a later landing, when this function has
    // long returned. drawCard is still called for the card itself, and its effect alone is
    // overwritten.
    turn.setCardDraw([=](Game& game, Deck deck) {
        DrawnCard drawn = drawCard(game, deck);
        drawn.effect = {money, cardGoto, eachPlayer, jailFree};
        return drawn;
    });
}

// A two-player game with its turn cycle, and short names for the parts the tests look at. The
// member t comes first because the references and the cycle are bound to it. Tests that run a
// table of cases build their own TestGame and TurnCycle inside the loop instead, so that cash,
// position and recorded calls do not carry over from one case to the next.
class TurnCycleTest : public ::testing::Test {
protected:
    TestGame t;
    GameState& s = t.state;
    BoardModel& board = t.board;
    test::FakeWindows& windows = t.windows;
    TurnCycle cycle{t.game};

    // After this player 1 is to move, both players stand on START and both have 15000, which is
    // the base of the cash figures expected below.
    void SetUp() override { t.seat(2); }

    // Sets the square in the state and the token's place on the board together. A walk continues
    // from the token's current place, so moving just one of them would make the later comparison
    // with placeOn fail.
    void put(int player, int square) {
        s.playerPosition[player] = static_cast<std::int16_t>(square);
        board.setTokenPlace(player, placeOn(player, square));
    }

    void roll(int die1, int die2) {
        playRoll(t, cycle, die1, die2);
        // Left-over dice would be taken by the next roll and shift its result, so a mismatch is
        // reported at the roll that caused it.
        EXPECT_TRUE(t.random.values.empty()) << "the roll did not take all its dice";
    }
};

TEST_F(TurnCycleTest, DoubleSixMovesTwelveKeepsTheTurnAndShowsOneDouble) {
    roll(6, 6);

    EXPECT_EQ(s.playerPosition[1], 12);
    EXPECT_EQ(board.tokenPlace(1), placeOn(1, 12));
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.doublesRolled, true);
    EXPECT_EQ(s.doublesCount, 1);
    // The first turn caption is the number of the current player, the second the count of doubles
    // in a row. Here both happen to be 1.
    EXPECT_EQ(board.turnCaption(0), "1");
    EXPECT_EQ(board.turnCaption(1), "1");
    EXPECT_EQ(windows.calls, std::vector<std::string>{"utilityCard"});
    EXPECT_EQ(t.sounds.count(Cue::Step), 12);
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_FALSE(t.timers.enabled(TimerId::Step));
}

TEST_F(TurnCycleTest, PlainRollPassesTheTurnAndRefreshesTheLabels) {
    // An amount no other player has, so the cash caption can match only if it shows the player
    // whose turn comes next. The square caption is his as well: Béla is still on START while
    // player 1 has gone to square 3.
    s.playerCash[2] = 12345;
    roll(1, 2);

    EXPECT_EQ(s.playerPosition[1], 3);
    EXPECT_EQ(s.currentPlayer, 2);
    EXPECT_EQ(s.doublesRolled, false);
    EXPECT_EQ(board.turnCaption(0), "2");
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_EQ(board.nameCaption(), "Béla");
    EXPECT_EQ(board.cashCaption(), formatMoney(12345));
    EXPECT_EQ(board.squareCaption(), "STARTMEZŐ");
    EXPECT_EQ(windows.calls, std::vector<std::string>{"streetCard"});
}

TEST_F(TurnCycleTest, ThirdDoubleJailsOnTheFirstStepWithoutMovingAndPassesTheTurn) {
    s.currentPlayer = 2;
    // The spaces around the name are there on purpose: the message below must show it trimmed and
    // in capitals, as ÉVA.
    s.playerName[2] = "  Éva ";
    roll(3, 3); // to 6
    roll(4, 4); // to 14
    ASSERT_EQ(s.playerPosition[2], 14);
    ASSERT_EQ(s.doublesCount, 2);
    // Forget the first two rolls, so that the windows and sounds counted below belong to the third
    // one alone.
    windows.calls.clear();
    t.sounds.played.clear();

    roll(5, 5);

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    const auto& m = t.prompter.messages[0];
    EXPECT_EQ(m.title, " BÖRTÖN !");
    EXPECT_EQ(m.text, "Sajnos a börtönbe kell vonulnia\r\n \r\nÉVA barátunknak,\r\n \r\n"
                      "három azonos dobás miatt...");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(m.buttons, Buttons::Ok);

    EXPECT_EQ(s.playerPosition[2], 10);
    // The token's drawn place depends on how the player got to jail: doublesJailSpot after three
    // doubles, goToJailSpot from the square that sends him there, and the ordinary place of square
    // 10 when a card walked him in.
    EXPECT_EQ(board.tokenPlace(2), doublesJailSpot(2));
    EXPECT_EQ(s.playerInJail[2], true);
    EXPECT_EQ(s.jailTurnsLeft[2], 3);
    EXPECT_EQ(s.timesJailed[2], 1);
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.doublesRolled, false);
    EXPECT_EQ(s.doublesCount, 0);
    EXPECT_EQ(board.turnCaption(0), "1");
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_TRUE(windows.calls.empty()) << "no landing after the jail";
    // One step cue, although the dice show ten: the first step tick finds the third double and
    // jails him instead of walking on.
    EXPECT_EQ(t.sounds.count(Cue::Step), 1);
    EXPECT_EQ(t.sounds.count(Cue::Jail), 1);
    EXPECT_FALSE(t.timers.enabled(TimerId::Step));
    EXPECT_TRUE(board.rollEnabled());
}

struct StartCase {
    int from, die1, die2, to;
    std::int32_t cash;
};

TEST_F(TurnCycleTest, StartPaysFourThousandToLandOnAndTwoThousandToPass) {
    // The board has 40 squares, so 35 + 5 wraps to 0 and 36 + 5 to 1. From 15000, ending on START
    // gives 19000 and passing it gives 17000. The case from 10 shows that an ordinary move pays
    // nothing.
    const StartCase cases[] = {
        {35, 2, 3, 0, 19000},  // ends on START
        {36, 2, 3, 1, 17000},  // passes START
        {38, 1, 2, 1, 17000},
        {10, 2, 3, 15, 15000}, // nowhere near
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.from);
        g.board.setTokenPlace(1, placeOn(1, c.from));
        playRoll(g, turn, c.die1, c.die2);
        EXPECT_EQ(g.state.playerPosition[1], c.to);
        EXPECT_EQ(g.board.tokenPlace(1), placeOn(1, c.to));
        EXPECT_EQ(g.state.playerCash[1], c.cash);
        EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(c.cash));
    }
}

TEST_F(TurnCycleTest, TaxSquaresChargeWithTheTaxCue) {
    // From 0 a roll of 4 reaches square 4 and costs 2000, leaving 13000; from 30 a roll of 8
    // reaches square 38 and costs 1000, leaving 14000. Square 30 is harmless as a starting point,
    // because it acts on a player who lands there.
    struct {
        int from, die1, die2;
        std::int32_t cash;
    } const cases[] = {{0, 1, 3, 13000}, {30, 3, 5, 14000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.from);
        playRoll(g, turn, c.die1, c.die2);
        EXPECT_EQ(g.state.playerCash[1], c.cash);
        EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(c.cash));
        EXPECT_EQ(g.sounds.count(Cue::Tax), 1);
        EXPECT_TRUE(g.windows.calls.empty());
    }
}

TEST_F(TurnCycleTest, SoundsAreSilentWhileSoundIsOff) {
    s.soundOn = false;
    // The tax is still charged; the setting silences the dice, step and tax cues and changes
    // nothing in the rules.
    roll(2, 2); // to the income tax
    EXPECT_EQ(s.playerCash[1], 13000);
    EXPECT_TRUE(t.sounds.played.empty());
}

TEST_F(TurnCycleTest, GoToJailSquareAfterADoubleStillPassesTheTurn) {
    s.currentPlayer = 2;
    // From 26 a double two reaches 30, the square that sends him to jail. The double would
    // normally keep the turn with player 2, so the jailing has to clear it before the turn is
    // passed.
    put(2, 26);
    roll(2, 2);

    ASSERT_EQ(t.prompter.messages.size(), 1u);
    const auto& m = t.prompter.messages[0];
    EXPECT_EQ(m.title, " BÖRTÖN !");
    EXPECT_EQ(m.text, "Sajnos a börtönbe kell vonulnia\r\n \r\nBÉLA barátunknak...\r\n\r\nSorry.");
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_EQ(m.buttons, Buttons::Ok);

    EXPECT_EQ(s.playerPosition[2], 10);
    EXPECT_EQ(board.tokenPlace(2), goToJailSpot(2));
    EXPECT_EQ(s.playerInJail[2], true);
    EXPECT_EQ(s.jailTurnsLeft[2], 3);
    EXPECT_EQ(s.timesJailed[2], 1);
    EXPECT_EQ(s.doublesRolled, false);
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_EQ(t.sounds.count(Cue::Jail), 1);
    EXPECT_TRUE(windows.calls.empty());
}

// The count of jail turns goes 3, 2, 1, 0 as he stays, and he is still a prisoner when it reaches
// 0. At his next turn the zero lets him out without asking, and that same press rolls the dice:
// from 10 a 1 and a 2 take him to 13.
TEST_F(TurnCycleTest, PlayerWhoStaysThreeTimesRollsAtHisFourthTurnWithoutTheDialog) {
    put(1, 10);
    s.playerInJail[1] = true;
    s.jailTurnsLeft[1] = 3;
    windows.jailAnswer = JailAnswer::Stays;

    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_EQ(s.currentPlayer, 1);
        // In jail the press is answered within this one call: the dialog opens, the stay is
        // counted and the turn goes to player 2, so there is nothing to play out.
        cycle.rollRequest();
        EXPECT_EQ(windows.count("jail"), turn);
        EXPECT_EQ(s.jailTurnsLeft[1], 3 - turn);
        EXPECT_EQ(s.playerInJail[1], true);
        EXPECT_FALSE(t.timers.enabled(TimerId::Dice)) << "no dice in a jail turn";
        EXPECT_EQ(s.currentPlayer, 2);
        EXPECT_EQ(board.turnCaption(0), "2");
        roll(1, 2); // player 2 walks the streets 3, 6, 9
    }

    ASSERT_EQ(s.currentPlayer, 1);
    roll(1, 2);
    EXPECT_EQ(windows.count("jail"), 3);
    EXPECT_EQ(s.playerInJail[1], false);
    EXPECT_EQ(s.playerPosition[1], 13);
}

// The turn cycle takes the fine or the card for the answer; an answer the
// offer does not allow is a stay, never a way out for free.
TEST_F(TurnCycleTest, JailAnswersFreeThePlayerForTheFineOrTheCardOrPassTheTurn) {
    // The fine is 500, so 15000 becomes 14500, and 499 is one short of it. A player who is freed
    // keeps the turn and has his jail turns cleared; one who stays goes from 2 to 1 and the turn
    // passes.
    struct {
        const char* name;
        JailAnswer answer;
        std::int32_t cash;
        std::int16_t cards;
        bool freed;
        int nextPlayer;
        std::int32_t cashAfter;
        std::int16_t cardsAfter;
    } const cases[] = {
        {"pays", JailAnswer::PaidFine, 15000, 1, true, 1, 14500, 1},
        {"uses the card", JailAnswer::UsedCard, 15000, 1, true, 1, 15000, 0},
        {"stays", JailAnswer::Stays, 15000, 1, false, 2, 15000, 1},
        {"pays without the cash", JailAnswer::PaidFine, 499, 1, false, 2, 499, 1},
        {"uses a card he lacks", JailAnswer::UsedCard, 15000, 0, false, 2, 15000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = 10;
        g.state.playerInJail[1] = true;
        g.state.jailTurnsLeft[1] = 2;
        g.board.blink(); // the request finds the token blinked away
        g.state.playerCash[1] = c.cash;
        g.state.jailFreeCards[1] = c.cards;
        g.windows.jailAnswer = c.answer;

        turn.rollRequest();

        EXPECT_EQ(g.windows.calls, std::vector<std::string>{"jail"});
        ASSERT_EQ(g.windows.jailOffers.size(), 1u);
        // The offer tells the window which ways out are open. The fake window gives its scripted
        // answer regardless of the offer, so the last two cases prove that the turn cycle checks
        // the answer against cash and cards itself.
        EXPECT_EQ(g.windows.jailOffers[0].canPay, c.cash >= 500);
        EXPECT_EQ(g.windows.jailOffers[0].canUseCard, c.cards > 0);
        EXPECT_EQ(g.windows.jailOffers[0].rounds, 2);
        EXPECT_EQ(g.state.playerCash[1], c.cashAfter);
        EXPECT_EQ(g.state.jailFreeCards[1], c.cardsAfter);
        EXPECT_EQ(g.state.playerInJail[1], !c.freed);
        EXPECT_EQ(g.state.jailTurnsLeft[1], c.freed ? 0 : 1);
        EXPECT_EQ(g.state.currentPlayer, c.nextPlayer);
        EXPECT_EQ(g.board.turnCaption(0), std::to_string(c.nextPlayer));
        // The blink hid the token before the press. Both tokens are checked because the turn may
        // have gone to the other player, and neither of them may be left hidden.
        EXPECT_TRUE(g.board.tokenPainted(1));
        EXPECT_TRUE(g.board.tokenPainted(2));
        EXPECT_FALSE(g.timers.enabled(TimerId::Dice));
    }
}

TEST_F(TurnCycleTest, FreedPlayerRollsAtHisNextPress) {
    put(1, 10);
    s.playerInJail[1] = true;
    s.jailTurnsLeft[1] = 3;
    windows.jailAnswer = JailAnswer::PaidFine;
    cycle.rollRequest();
    ASSERT_EQ(s.playerInJail[1], false);
    EXPECT_EQ(board.cashCaption(), formatMoney(14500));
    // The wealth line under the board pays the fine at once, not at the next landing.
    EXPECT_EQ(board.wealthLine(1).money, formatMoney(14500));

    // Being freed does not roll the dice by itself; this second press does. The dialog count stays
    // at 1 because he is no longer in jail.
    roll(1, 2);
    EXPECT_EQ(windows.count("jail"), 1);
    EXPECT_EQ(s.playerPosition[1], 13);
}

TEST_F(TurnCycleTest, DebtGoesThroughMortgageTradeAndTheQuestionUntilPaidOrBankrupt) {
    struct Case {
        const char* name;
        std::int32_t mortgageGives, tradeGives;
        std::vector<Answer> answers;
        std::vector<std::string> calls;
        int questions;
        bool rolls;
    };
    // Cash starts at -1000 and the debt counts as paid at exactly 0. A mortgage of 1000 gets there
    // alone, so the trade window does not open; 600 leaves -400, which a trade of 400 clears.
    // Raising 100 a round leaves -900 and then -800, so the question comes twice. A No sends him
    // through both windows again, whether or not the round raised anything, and a Yes ends in the
    // notice.
    const Case cases[] = {
        {"mortgage is enough", 1000, 0, {}, {"mortgage"}, 0, true},
        {"trade makes up the rest", 600, 400, {}, {"mortgage", "trade"}, 0, true},
        {"No after a round that raised cash asks again", 100, 0, {Answer::No, Answer::Yes},
         {"mortgage", "trade", "mortgage", "trade", "bankruptcyNotice"}, 2, false},
        {"No after a round that raised nothing opens both windows again", 0, 0,
         {Answer::No, Answer::No, Answer::Yes},
         {"mortgage", "trade", "mortgage", "trade", "mortgage", "trade", "bankruptcyNotice"}, 3, false},
        {"Yes at once", 0, 0, {Answer::Yes}, {"mortgage", "trade", "bankruptcyNotice"}, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        // Three players, so that one bankruptcy still leaves two in the game and the expected
        // calls do not end with the game-end window.
        g.seat(3);
        TurnCycle turn(g.game);
        g.state.playerCash[1] = -1000;
        // The callbacks run while the fake window is open and change the cash there, which is how
        // a sale or a mortgage reaches the debt check.
        g.windows.onMortgage = [&] { g.state.playerCash[1] += c.mortgageGives; };
        g.windows.onTrade = [&] { g.state.playerCash[1] += c.tradeGives; };
        g.prompter.answers.assign(c.answers.begin(), c.answers.end());

        turn.rollRequest();

        EXPECT_EQ(g.windows.calls, c.calls);
        ASSERT_EQ(static_cast<int>(g.prompter.messages.size()), c.questions);
        for (const auto& m : g.prompter.messages) {
            EXPECT_EQ(m.title, " C S Ő D ! ");
            EXPECT_EQ(m.text, "Biztos hogy nincs több eladható\r\nvagy zálogba adható ingatlanod? \r\n");
            EXPECT_EQ(m.icon, Icon::Question);
            EXPECT_EQ(m.buttons, Buttons::YesNoDefaultNo) << "a stray Enter must not bankrupt him";
        }
        EXPECT_EQ(g.timers.enabled(TimerId::Dice), c.rolls);
        // His line shows his cash, marked once he is out.
        EXPECT_EQ(g.board.wealthLine(1).money.rfind(formatMoney(g.state.playerCash[1]), 0), 0u);
    }
}

// A program being closed ends its windows as they open and answers no
// question; the debt check must not keep going round.
TEST_F(TurnCycleTest, DebtCheckNobodyAnswersWaitsForTheNextPress) {
    s.playerCash[1] = -300;
    // None is neither Yes nor No. Taken as a No, it would open the two windows again and again
    // without end; taken as a Yes, it would make him bankrupt though he never agreed.
    t.prompter.yesNoDefault = Answer::None;

    cycle.rollRequest();

    EXPECT_EQ(windows.calls, (std::vector<std::string>{"mortgage", "trade"}));
    EXPECT_EQ(s.currentPlayer, 1) << "he keeps the turn";
    EXPECT_TRUE(board.tokenShown(1));
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_TRUE(t.timers.enabled(TimerId::Blink)) << "his token blinks while he waits";
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));

    // His next press goes through the dialogs again, and a sale lets him roll.
    windows.onTrade = [&] { s.playerCash[1] += 500; };
    // The mortgage still gives nothing and the trade adds 500, so -300 becomes 200. The debt is
    // gone before the question is reached, and the message count stays at 1 from the first press.
    cycle.rollRequest();
    EXPECT_EQ(windows.count("mortgage"), 2);
    EXPECT_EQ(t.prompter.messages.size(), 1u);
    EXPECT_TRUE(t.timers.enabled(TimerId::Dice));
}

TEST_F(TurnCycleTest, BankruptcyLeavingTwoPlayersPassesTheTurn) {
    t.seat(3);
    s.playerCash[1] = -50;
    s.playerCash[2] = 777;
    // Two doubles are on record when he goes out. They must be cleared with him, or the next
    // player would start one double away from jail.
    s.doublesRolled = true;
    s.doublesCount = 2;
    board.blink(); // the bankrupt's token is blinked away when he presses
    t.prompter.answers = {Answer::Yes};

    cycle.rollRequest();

    EXPECT_EQ(windows.count("gameEnd"), 0);
    EXPECT_FALSE(board.tokenShown(1));
    EXPECT_EQ(s.playerInGame[1], false);
    EXPECT_EQ(s.playerCash[1], -50) << "the debt stays";
    EXPECT_EQ(s.doublesRolled, false);
    EXPECT_EQ(s.doublesCount, 0);
    EXPECT_EQ(s.currentPlayer, 2);
    EXPECT_EQ(board.turnCaption(0), "2");
    EXPECT_EQ(board.turnCaption(1), "0");
    EXPECT_EQ(board.cashCaption(), formatMoney(777));
    EXPECT_TRUE(board.tokenPainted(2)) << "the next player's token must not stay blinked away";
    EXPECT_TRUE(board.rollEnabled());
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));

    // The next press is for player 2 and skips the bankrupt from then on.
    roll(1, 2);
    EXPECT_EQ(s.currentPlayer, 3);
    roll(1, 2);
    EXPECT_EQ(s.currentPlayer, 2);
}

TEST_F(TurnCycleTest, BankruptcyLeavingOneTokenEndsTheGame) {
    s.playerCash[2] = -1;
    s.currentPlayer = 2;
    t.prompter.answers = {Answer::Yes};
    // These checks run at the moment the window opens. Checking after the call would not show
    // whether the loser had already been marked as out by then.
    windows.onGameEnd = [&] {
        EXPECT_EQ(s.playerInGame[1], true) << "the winner is known when the window opens";
        EXPECT_EQ(s.playerInGame[2], false);
    };

    cycle.rollRequest();

    EXPECT_EQ(windows.calls,
              (std::vector<std::string>{"mortgage", "trade", "bankruptcyNotice", "gameEnd"}));
    EXPECT_FALSE(board.tokenShown(2));
    EXPECT_FALSE(board.rollEnabled());
    EXPECT_FALSE(board.mortgageEnabled()) << "the game is over";
    EXPECT_FALSE(board.tradeEnabled());
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));
    // With one player left the turn is not passed on, so the current player is still the one who
    // went bankrupt.
    EXPECT_EQ(s.currentPlayer, 2);
}

TEST_F(TurnCycleTest, RollRequestBeforeSetUpDoesNothing) {
    // No players are seated here, which sets this case apart from the next test: there nobody is
    // current either, but the game has been set up and the press starts it.
    TestGame g;
    TurnCycle turn(g.game);
    turn.rollRequest();
    EXPECT_FALSE(g.timers.enabled(TimerId::Blink));
    EXPECT_FALSE(g.timers.enabled(TimerId::Dice));
    EXPECT_EQ(g.state.currentPlayer, 0);
    EXPECT_TRUE(g.windows.calls.empty());
}

TEST_F(TurnCycleTest, RollRequestMakesPlayerOneCurrentAndMarksHimActive) {
    // Zero stands for nobody being current yet. The press has to pick player 1 and mark him as in
    // the game, whatever his flag said before.
    s.currentPlayer = 0;
    s.playerInGame[1] = false;
    board.setStepSpeed(333);
    cycle.rollRequest();
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(s.playerInGame[1], true);
    EXPECT_EQ(board.turnCaption(0), "1");
    // The step timer takes its interval from the board's step speed when the roll is requested.
    // The blink timer is off while the dice are running.
    EXPECT_EQ(t.timers.interval(TimerId::Step), 333);
    EXPECT_TRUE(t.timers.enabled(TimerId::Dice));
    EXPECT_FALSE(t.timers.enabled(TimerId::Blink));
}

TEST_F(TurnCycleTest, DiceAnimationShowsFifteenPairsAtGrowingIntervals) {
    for (int slider : {1, 10, 100}) {
        SCOPED_TRACE(slider);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.board.setDiceSpeed(slider);
        for (int i = 0; i < 14; ++i)
            g.random.queueRoll(6, 1);
        g.random.queueRoll(2, 5);

        turn.rollRequest();
        // Fifteen ticks show a pair each while the timer runs on and the roll button stays
        // disabled. The last pair, 2 and 5, already sets the seven steps, but walking does not
        // begin until the animation is over.
        for (int tick = 1; tick <= 15; ++tick) {
            turn.diceTick();
            ASSERT_TRUE(g.timers.enabled(TimerId::Dice));
            EXPECT_FALSE(g.board.rollEnabled());
            EXPECT_FALSE(g.board.diceFrameShown());
        }
        EXPECT_EQ(g.board.dieFace(1), 2);
        EXPECT_EQ(g.board.dieFace(2), 5);
        EXPECT_EQ(g.state.stepsLeft, 7);
        EXPECT_FALSE(g.timers.enabled(TimerId::Step));

        // This tick shows no new pair. It stops the dice, brings back the frame and starts the
        // step and blink timers, which accounts for 16 dice cues against 15 reseeds.
        turn.diceTick(); // the 16th ends it
        EXPECT_FALSE(g.timers.enabled(TimerId::Dice));
        EXPECT_TRUE(g.timers.enabled(TimerId::Step));
        EXPECT_TRUE(g.board.diceFrameShown());
        EXPECT_TRUE(g.timers.enabled(TimerId::Blink));
        EXPECT_EQ(g.state.doublesRolled, false);

        // The first wait is fixed and the later ones grow with the tick number: with the slider at
        // 10 they are 20, 30 and so on up to 160. That makes 16 intervals, one for each tick.
        std::vector<int> expected{FirstDiceTickDelay};
        for (int k = 2; k <= 16; ++k)
            expected.push_back(k * slider);
        EXPECT_EQ(g.timers.intervals(TimerId::Dice), expected);
        EXPECT_EQ(g.random.reseeds, 15);
        EXPECT_EQ(g.sounds.count(Cue::Dice), 16);
        EXPECT_TRUE(g.random.values.empty());
    }
}

TEST_F(TurnCycleTest, ManualDiceEndOnTheSecondTick) {
    s.typedDice = true;
    windows.typedDice = {4, 4};
    cycle.rollRequest();
    // The first tick opens the window and takes the typed pair, 4 + 4 = 8 steps; the second ends
    // the animation. No random pair is drawn, so there is no reseed, and the timer keeps its first
    // interval.
    cycle.diceTick();
    EXPECT_TRUE(t.timers.enabled(TimerId::Dice));
    EXPECT_EQ(board.dieFace(1), 4);
    EXPECT_EQ(s.stepsLeft, 8);
    cycle.diceTick();
    EXPECT_FALSE(t.timers.enabled(TimerId::Dice));
    EXPECT_TRUE(t.timers.enabled(TimerId::Step));
    EXPECT_EQ(s.doublesRolled, true);
    EXPECT_EQ(s.doublesCount, 1);
    EXPECT_EQ(windows.count("manualDice"), 1);
    EXPECT_EQ(t.random.reseeds, 0);
    EXPECT_EQ(t.timers.intervals(TimerId::Dice), std::vector<int>{FirstDiceTickDelay});
}

TEST_F(TurnCycleTest, EveryRollShowsItsFirstPairAtOnce) {
    // The first roll of a game finds the timer at its design value, a later
    // one at the last interval of the roll before (16 x the slider).
    for (int slider : {1, 10, 100}) {
        SCOPED_TRACE(slider);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.board.setDiceSpeed(slider);
        for (int roll = 1; roll <= 3; ++roll) {
            SCOPED_TRACE(roll);
            ASSERT_TRUE(g.board.rollEnabled());
            // Rolls 1 and 3 give 1 and 3, roll 2 gives 1 and 2. Player 1 therefore stops on
            // squares 4 and 8 and player 2 on square 3. All 15 pairs of a roll are alike, so the
            // face check below holds from the first tick.
            for (int i = 0; i < 15; ++i)
                g.random.queueRoll(1, 2 + roll % 2); // never doubles, never the same square twice
            turn.rollRequest();
            ASSERT_TRUE(g.timers.enabled(TimerId::Dice));
            EXPECT_LE(g.timers.interval(TimerId::Dice), 20) << "one frame at most";
            EXPECT_EQ(g.timers.interval(TimerId::Dice), FirstDiceTickDelay);
            // The tick that timer gives changes the faces; the next waits twice the slider.
            turn.diceTick();
            EXPECT_EQ(g.board.dieFace(1), 1);
            EXPECT_EQ(g.timers.interval(TimerId::Dice), 2 * slider);
            EXPECT_TRUE(turn.playOut());
        }
    }
}

TEST_F(TurnCycleTest, TickHandlersAreNotEnteredAgainFromTheirOwnModalWindows) {
    // A landing dialog: its nested event loop fires lepes_timer again.
    put(1, 0);
    // With no steps left and the step timer on, the next step tick is the landing itself, here on
    // square 1, a street.
    s.stepsLeft = 0;
    s.playerPosition[1] = 1;
    t.timers.setEnabled(TimerId::Step, true);
    // The value -1 means the callback did not get as far as the blink, which neither a painted (1)
    // nor a hidden (0) token could be mistaken for.
    int paintedDuringDialog = -1;
    windows.onStreetCard = [&] {
        if (windows.count("streetCard") > 1)
            return; // without the guard: one nested landing, not endless ones
        // A modal window runs its own event loop, so timers fire while the outer step tick is
        // still waiting for it. These nested ticks must return at once, or the same landing would
        // be settled again and the turn passed twice.
        cycle.stepTick();
        cycle.stepTick();
        cycle.blinkTick(); // the blink goes on meanwhile
        paintedDuringDialog = board.tokenPainted(1);
    };
    cycle.stepTick();
    EXPECT_EQ(windows.count("streetCard"), 1);
    EXPECT_EQ(s.currentPlayer, 2) << "the turn passed once";
    EXPECT_EQ(paintedDuringDialog, 0);
    EXPECT_TRUE(board.tokenPainted(1)) << "shown again after the dialog";

    // The manual dice window: its nested loop fires Timer1 again.
    s.typedDice = true;
    // The same guard is needed for the dice tick, which waits here for the typed pair. Without it
    // the nested tick would open a second window and sound a second cue.
    windows.onManualDice = [&] {
        if (windows.count("manualDice") == 1)
            cycle.diceTick();
    };
    windows.typedDice = {1, 2};
    cycle.rollRequest();
    cycle.diceTick();
    EXPECT_EQ(windows.count("manualDice"), 1);
    EXPECT_EQ(t.sounds.count(Cue::Dice), 1);
    EXPECT_TRUE(t.timers.enabled(TimerId::Dice));
    // Typed dice set the tick count straight to 15, the state after the last animated pair, so the
    // following tick is the sixteenth and ends the roll.
    EXPECT_EQ(cycle.rollTicks(), 15);
}

TEST_F(TurnCycleTest, BlinkIsADrawingPhaseOfTheCurrentToken) {
    // Shown and painted are separate: shown says that the token is in the game, painted is the
    // phase of the blink. A tick flips the phase of the current player's token and leaves the
    // other one alone.
    cycle.blinkTick();
    EXPECT_FALSE(board.tokenPainted(1));
    EXPECT_TRUE(board.tokenShown(1)) << "still in the game";
    EXPECT_TRUE(board.tokenPainted(2));
    cycle.blinkTick();
    EXPECT_TRUE(board.tokenPainted(1));

    TestGame g; // nobody current yet
    g.board.setTokenShown(1, true);
    TurnCycle turn(g.game);
    turn.blinkTick();
    EXPECT_TRUE(g.board.tokenPainted(1));
}

TEST_F(TurnCycleTest, EndOfTheAnimationShowsTheBlinkedToken) {
    for (int i = 0; i < 15; ++i)
        t.random.queueRoll(1, 2);
    // The roll is stopped after its fifteenth tick and the token blinked away by hand. The
    // sixteenth tick has to paint it again, otherwise the walk would begin with an invisible
    // token.
    cycle.rollRequest();
    for (int i = 0; i < 15; ++i)
        cycle.diceTick();
    cycle.blinkTick();
    ASSERT_FALSE(board.tokenPainted(1));
    cycle.diceTick();
    EXPECT_TRUE(board.tokenPainted(1));
}

// --- Cards -----------------------------------------------------------------

struct LuckWalkCase {
    const char* name;
    int from, die1, die2; // the roll that lands on a luck square
    std::int16_t cardGoto;
    int to;
    bool jailed;
    int nextPlayer;
    std::vector<std::string> calls;
};

TEST_F(TurnCycleTest, LuckWalksPayNothingForStartAndTheJailWalkJails) {
    // The rolls end on the luck squares 33, 2 and 17. Codes 1 and 10 start a walk to that square;
    // 5 and -1 leave him on 17. The walks from 33 go past START, yet the cash stays at 15000. The
    // walk to 10 jails him and passes the turn even after a double, while the walk to 1 after a
    // double keeps it.
    const LuckWalkCase cases[] = {
        {"code 1 from 33 past START", 28, 2, 3, 1, 1, false, 2, {"luckyCard", "streetCard"}},
        {"code 10 from 33 past START", 28, 2, 3, 10, 10, true, 2, {"luckyCard"}},
        {"code 10 after a double", 0, 1, 1, 10, 10, true, 2, {"luckyCard"}},
        {"code 1 after a double keeps the turn", 0, 1, 1, 1, 1, false, 1,
         {"luckyCard", "streetCard"}},
        {"other codes do nothing", 12, 2, 3, 5, 17, false, 2, {"luckyCard"}},
        {"no movement", 12, 2, 3, -1, 17, false, 2, {"luckyCard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.from);
        g.board.setTokenPlace(1, placeOn(1, c.from));
        dealCards(g, turn, 0, c.cardGoto);
        playRoll(g, turn, c.die1, c.die2);

        EXPECT_EQ(g.state.playerPosition[1], c.to);
        EXPECT_EQ(g.board.tokenPlace(1), placeOn(1, c.to)) << "the walk leaves it where it stepped";
        EXPECT_EQ(g.state.playerCash[1], 15000);
        EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(15000));
        EXPECT_EQ(g.state.playerInJail[1], c.jailed);
        EXPECT_EQ(g.state.jailTurnsLeft[1], c.jailed ? 3 : 0);
        EXPECT_EQ(g.state.timesJailed[1], c.jailed ? 1 : 0);
        EXPECT_EQ(g.state.currentPlayer, c.nextPlayer);
        EXPECT_EQ(g.windows.calls, c.calls);
    }
}

struct SurpriseCase {
    const char* name;
    int from, die1, die2; // the roll that lands on a surprise square
    std::int32_t cardMoney;
    std::int16_t cardGoto;
    int to;
    std::int32_t cash;
    std::vector<std::string> calls;
};

TEST_F(TurnCycleTest, SurpriseWalksPayForPassingStartAndSettleNothingOnTheWay) {
    // The cash shows whether the walk went past START: from 36 to 11 it is 15000 + 2000 from the
    // card + 2000 for START = 19000, and to 39 it stays at 15000. The "back three" walks also go
    // forward round the board, hence 17000. Stopping on 4 takes no tax and stopping on 33 draws no
    // second card, but a street or railway at the end does open its card.
    const SurpriseCase cases[] = {
        {"to 11 past START", 33, 1, 2, 2000, 11, 11, 19000, {"surpriseCard", "streetCard"}},
        {"to 39 without START", 33, 1, 2, 0, 39, 39, 15000, {"surpriseCard", "streetCard"}},
        {"back three to the income tax: no tax", 5, 1, 1, 0, 4, 4, 17000, {"surpriseCard"}},
        {"back three to a luck square: no card", 33, 1, 2, 0, 33, 33, 17000, {"surpriseCard"}},
        {"to a railway", 19, 1, 2, 0, 35, 35, 15000, {"surpriseCard", "railwayCard"}},
        {"money only", 19, 1, 2, -1500, -1, 22, 13500, {"surpriseCard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.from);
        g.board.setTokenPlace(1, placeOn(1, c.from));
        dealCards(g, turn, c.cardMoney, c.cardGoto);
        playRoll(g, turn, c.die1, c.die2);

        EXPECT_EQ(g.state.playerPosition[1], c.to);
        EXPECT_EQ(g.board.tokenPlace(1), placeOn(1, c.to));
        EXPECT_EQ(g.state.playerCash[1], c.cash);
        EXPECT_EQ(g.board.wealthLine(1).money, formatMoney(c.cash));
        EXPECT_EQ(g.windows.calls, c.calls);
        EXPECT_EQ(g.sounds.count(Cue::Tax), 0);
    }
}

TEST_F(TurnCycleTest, GoToStartCardsPayFourThousandAndOpenNoDialog) {
    for (bool luck : {true, false}) {
        SCOPED_TRACE(luck ? "Szerencse" : "Meglepetés");
        TestGame g;
        g.seat(3);
        TurnCycle turn(g.game);
        g.state.currentPlayer = 3;
        g.state.playerPosition[3] = luck ? 15 : 19;
        // The card's own 2000 and another 2000 for reaching START make 15000 into 19000, for
        // either deck. The rolls land on the luck square 17 and the surprise square 22, and the
        // single window expected is the card itself.
        dealCards(g, turn, 2000, 0);
        playRoll(g, turn, 1, luck ? 1 : 2);

        EXPECT_EQ(g.state.playerPosition[3], 0);
        EXPECT_EQ(g.board.tokenPlace(3), startSpot(3));
        EXPECT_EQ(g.state.playerCash[3], 19000);
        EXPECT_EQ(g.board.wealthLine(3).money, formatMoney(19000));
        EXPECT_EQ(g.windows.calls.size(), 1u);
    }
}

// A purse at its limit takes nothing more, whatever pays: START, a card, a
// walk to START. Near the top of the 32-bit field it used to wrap round.
TEST_F(TurnCycleTest, APurseAtItsLimitIsNeitherOverfilledNorWrapped) {
    struct Case {
        const char* what;
        int from, die1, die2;
        std::int32_t cardMoney;
        std::int16_t cardGoto;
        std::int64_t cash, after;
    };
    // A payment of 2000 does not fit into either of these purses: full has room for 1000 below the
    // limit, and top is 1000 below the largest 32-bit value. Such a payment is refused whole, not
    // cut down to what fits, so the cash after it is unchanged. A purse at PurseLimit - 2000 takes
    // it and ends exactly on the limit.
    const std::int64_t full = PurseLimit - 1000;
    const std::int64_t top = std::numeric_limits<std::int32_t>::max() - 1000;
    const Case cases[] = {
        {"passing START below the limit", 36, 2, 3, 0, -1, PurseLimit - 2000, PurseLimit},
        {"passing START", 36, 2, 3, 0, -1, full, full},
        {"passing START at the top of the field", 36, 2, 3, 0, -1, top, top},
        {"landing on START", 35, 2, 3, 0, -1, full, full},
        {"a card's money", 19, 1, 2, 2000, -1, full, full},
        {"a card's walk to START", 19, 1, 2, 0, 0, full, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.from);
        g.board.setTokenPlace(1, placeOn(1, c.from));
        g.state.playerCash[1] = static_cast<std::int32_t>(c.cash);
        dealCards(g, turn, c.cardMoney, c.cardGoto);
        playRoll(g, turn, c.die1, c.die2);
        EXPECT_EQ(g.state.playerCash[1], c.after);
    }
}

// Each draw does what its own card does and shows its deck.
TEST_F(TurnCycleTest, EachDrawDoesWhatItsOwnCardDoesAndShowsItsDeck) {
    for (bool luck : {true, false}) {
        SCOPED_TRACE(luck ? "Szerencse" : "Meglepetés");
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = luck ? 2 : 7;
        g.state.stepsLeft = 0;
        // The draw is 2.5 / 15, about 0.167, the middle of the third of fifteen equal slices.
        // Aiming at the middle keeps rounding from tipping the draw into a neighbouring card.
        g.random.values = {(3 - 0.5) / 15}; // card 3
        turn.stepTick();

        ASSERT_EQ(g.windows.cardsShown.size(), 1u);
        EXPECT_EQ(g.windows.cardsShown[0].deck, luck ? Deck::Luck : Deck::Surprise);
        EXPECT_EQ(g.windows.cardsShown[0].card, 3);
        EXPECT_EQ(g.windows.count(luck ? "luckyCard" : "surpriseCard"), 1);
        const CardRule& rule = (luck ? LuckCards : SurpriseCards)[3];
        // Only a negative amount touches the other players, so a positive one is cut to 0 here.
        // With -100 the other player would be expected at 14900, with 100 at 15000.
        EXPECT_EQ(g.state.playerCash[2], 15000 + std::min<int>(rule.eachPlayer, 0));
        EXPECT_EQ(g.state.jailFreeCards[1], rule.jailFree > 0 ? 1 : 0);
    }
}

TEST_F(TurnCycleTest, CardChargesEveryOtherPlayerIncludingTheBankruptAndGivesJailCards) {
    t.seat(4);
    board.setTokenShown(3, false); // bankrupt
    s.playerInGame[3] = false;
    s.playerPosition[1] = 17;
    s.stepsLeft = 0;
    // The card gives the drawer 300 and charges the others 100 each. Player 3 pays as well
    // although he is out of the game, because the charge goes by seat and does not look at who is
    // still playing.
    dealCards(t, cycle, 300, -1, -100, 1);
    cycle.stepTick();

    EXPECT_EQ(s.playerCash[1], 15300);
    EXPECT_EQ(s.playerCash[2], 14900);
    EXPECT_EQ(s.playerCash[3], 14900);
    EXPECT_EQ(s.playerCash[4], 14900);
    EXPECT_EQ(s.jailFreeCards[1], 1);
    EXPECT_EQ(board.wealthLine(4).money, formatMoney(14900));
}

TEST_F(TurnCycleTest, PositiveEachPlayerAmountIsNotApplied) {
    s.playerPosition[1] = 36;
    // Here the card would hand 100 to the other player. Amounts of this sign are ignored, so he
    // keeps his 15000.
    dealCards(t, cycle, 0, -1, 100);
    cycle.stepTick();
    EXPECT_EQ(s.playerCash[2], 15000);
    EXPECT_EQ(s.jailFreeCards[1], 0);
}

// --- Landing dialogs, turn passing, read-out ---------------------------------

TEST_F(TurnCycleTest, TelekFormOpensTheDialogOfTheSquareKind) {
    for (int square = 0; square < SquareCount; ++square) {
        SCOPED_TRACE(square);
        TestGame g;
        g.seat(2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(square);
        // The token is hidden before each landing, so the last check shows that it is painted
        // again even on squares that open no window.
        g.board.blink();
        turn.openLandingCard();

        std::vector<std::string> calls;
        std::vector<Cue> cues;
        switch (Board[square].kind) {
        case SquareKind::Street: calls = {"streetCard"}; break;
        case SquareKind::Railway:
            calls = {"railwayCard"};
            cues = {Cue::Train};
            break;
        case SquareKind::Utility:
            calls = {"utilityCard"};
            // Of the utilities only square 28 has a sound of its own; the other one opens its card
            // in silence.
            if (square == 28)
                cues = {Cue::Water};
            break;
        default: break;
        }
        EXPECT_EQ(g.windows.calls, calls);
        EXPECT_EQ(g.sounds.played, cues);
        EXPECT_TRUE(g.board.tokenPainted(1));
    }
}

// The landing settles the rent before its card opens, once, and the card gets
// what it shows; whatever the card does, it is not charged again.
TEST_F(TurnCycleTest, TheLandingPaysTheRentBeforeTheCardOpensAndHandsItTheOpening) {
    struct Case {
        int square;
        const char* window;
        std::int64_t rent; // Béla owns the square; the dice are 3 and 4
    };
    for (const Case& c : std::vector<Case>{{1, "streetCard", 40}, {5, "railwayCard", 250},
                                           {28, "utilityCard", 700}}) {
        SCOPED_TRACE(c.window);
        TestGame g;
        test::setUpTable(g, {{c.square, 2}}, 2);
        TurnCycle turn(g.game);
        g.state.playerPosition[1] = static_cast<std::int16_t>(c.square);
        g.state.die1 = 3;
        g.state.die2 = 4;
        std::vector<std::string> told;
        // Rent events and card openings are written to one list, so its order shows which came
        // first. The subscription is ended before the list goes out of scope, since the callback
        // holds a reference to it.
        const auto id = g.game.events.subscribe([&](const GameEvent& e) {
            if (const auto* rent = std::get_if<RentPaid>(&e))
                told.push_back("rent " + std::to_string(rent->amount));
        });
        std::int32_t cashAtOpening = 0;
        const auto atOpening = [&] {
            told.push_back("card");
            cashAtOpening = g.state.playerCash[1];
        };
        // One callback serves all three windows; which of them really opened is checked through
        // the recorded calls.
        g.windows.onStreetCard = g.windows.onRailwayCard = g.windows.onUtilityCard = atOpening;

        turn.openLandingCard();
        g.game.events.unsubscribe(id);

        EXPECT_EQ(told, (std::vector<std::string>{"rent " + std::to_string(c.rent), "card"}));
        // The cash is read once while the card is open and once after the landing. Both must be
        // short by one rent: a difference at the opening would mean it was paid late, a difference
        // afterwards that it was charged twice.
        EXPECT_EQ(cashAtOpening, rules::StartingCash - c.rent);
        EXPECT_EQ(g.state.playerCash[1], rules::StartingCash - c.rent);
        EXPECT_EQ(g.state.playerCash[2], rules::StartingCash + c.rent);
        EXPECT_EQ(g.windows.calls, std::vector<std::string>{c.window});
        ASSERT_EQ(g.windows.cardOpenings.size(), 1u);
        const CardOpening& shown = g.windows.cardOpenings[0];
        EXPECT_EQ(shown.square, c.square);
        EXPECT_FALSE(shown.info);
        EXPECT_EQ(shown.rent.outcome, LandingRent::Outcome::Due);
        EXPECT_EQ(shown.rent.amount, c.rent);
        EXPECT_TRUE(shown.rent.paid);
        EXPECT_EQ(shown.message,
                  "ANNA fizet " + formatMoney(c.rent) + "-ot BÉLA tulajdonosnak");
        EXPECT_EQ(shown.ownerText, "Béla");
    }
}

TEST_F(TurnCycleTest, TrainAndWaterCuesComeBeforeTheirDialogs) {
    std::vector<Cue> heard;
    // The sounds are copied while the window is open, so a cue played after it would be missing
    // from the list.
    windows.onRailwayCard = [&] { heard = t.sounds.played; };
    s.playerPosition[1] = 25;
    cycle.openLandingCard();
    EXPECT_EQ(heard, std::vector<Cue>{Cue::Train});

    windows.onUtilityCard = [&] { heard = t.sounds.played; };
    s.playerPosition[1] = 28;
    cycle.openLandingCard();
    // The list of played sounds is not cleared between the two landings, so the train from the
    // first is still in front of the water.
    EXPECT_EQ(heard, (std::vector<Cue>{Cue::Train, Cue::Water}));
}

TEST_F(TurnCycleTest, KovetkezoPlayerSkipsHiddenTokensAndEndsWithNoneShown) {
    struct {
        // The search starts after the number passed in and wraps from 4 to 1. With 1 and 3 shown,
        // 1 leads to 3 and 3 back to 1; a lone token leads back to itself, and 0 is a valid start.
        // With no token shown, the number comes back unchanged.
        std::vector<int> shown;
        std::int16_t from;
        std::int16_t next;
    } const cases[] = {
        {{1, 2, 3, 4}, 1, 2}, {{1, 2, 3, 4}, 4, 1}, {{1, 3}, 1, 3}, {{1, 3}, 3, 1},
        {{2, 4}, 4, 2},       {{2}, 2, 2},           {{3}, 0, 3},    {{}, 3, 3},
    };
    for (const auto& c : cases) {
        TestGame g;
        g.seat(4);
        g.board.showTurn(); // the turn passes at the end of a roll
        TurnCycle turn(g.game);
        for (int n = 1; n <= 4; ++n)
            g.board.setTokenShown(n, false);
        for (int n : c.shown)
            g.board.setTokenShown(n, true);
        // The current player is set apart from the starting number in most cases, so the search
        // must go by its argument. It also gives the case with no tokens a value that must
        // survive.
        g.state.currentPlayer = 2;
        g.state.playerName[c.next] = " Zoé ";
        g.state.playerCash[c.next] = 4321;
        g.state.playerPosition[c.next] = 7;
        const std::string cashBefore = g.board.cashCaption();
        g.board.setSquareCaption("before");

        std::int16_t n = c.from;
        turn.nextPlayer(n);

        EXPECT_EQ(n, c.next) << "from " << c.from;
        // When nobody is found the labels must be left alone, which is why the old cash caption
        // and a marker text were put aside beforehand.
        if (c.shown.empty()) {
            EXPECT_EQ(g.state.currentPlayer, 2);
            EXPECT_EQ(g.board.cashCaption(), cashBefore);
            EXPECT_EQ(g.board.squareCaption(), "before");
        } else {
            EXPECT_EQ(g.state.currentPlayer, c.next);
            // The caption shows the name with its spaces, unlike the messages, which trim it and
            // put it in capitals.
            EXPECT_EQ(g.board.nameCaption(), " Zoé ");
            EXPECT_EQ(g.board.cashCaption(), formatMoney(4321));
            EXPECT_EQ(g.board.squareCaption(), "MEGLEPETÉS");
        }
    }
}

TEST_F(TurnCycleTest, TelekNeveNamesTheCurrentSquareInItsColour) {
    struct {
        int square;
        const char* name;
        std::uint32_t colour;
    } const cases[] = {
        {0, "STARTMEZŐ", 0x00C000},  {2, "SZERENCSE", 0xFF0000}, {17, "SZERENCSE", 0xFF0000},
        {33, "SZERENCSE", 0xFF0000}, {7, "MEGLEPETÉS", 0x0000FF}, {22, "MEGLEPETÉS", 0x0000FF},
        {36, "MEGLEPETÉS", 0x0000FF}, {10, "BÖRTÖN", 0x000000},  {39, "Dunakorzó", 0x000000},
        {30, "<--- IRÁNY A BÖRTÖN", 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        s.playerPosition[1] = static_cast<std::int16_t>(c.square);
        cycle.showSquareName();
        EXPECT_EQ(board.squareCaption(), c.name);
        EXPECT_EQ(board.squareCaptionColour(), c.colour);
    }
    // Square 45 is off the board. Name and colour must stay as the last case left them, so the
    // entry for square 30 has to remain at the end of the table.
    s.playerPosition[1] = 45;
    cycle.showSquareName();
    EXPECT_EQ(board.squareCaption(), "<--- IRÁNY A BÖRTÖN") << "an impossible square keeps the caption";
    EXPECT_EQ(board.squareCaptionColour(), 0x000000u);
}

TEST_F(TurnCycleTest, LocationLineNamesTheSquareAfterEveryMoveAlsoAfterADouble) {
    // Player 2 waits on square 15, away from the stops of player 1 at 6, 8 and 11, so the last
    // check can tell whose square is named once the turn has passed.
    put(2, 15);
    roll(3, 3);
    EXPECT_EQ(s.currentPlayer, 1);
    EXPECT_EQ(board.squareCaption(), "Nagykőrösi út") << "the double keeps the turn on square 6";
    roll(1, 1);
    EXPECT_EQ(board.squareCaption(), "Lestár tér") << "the second double moved on to square 8";
    roll(1, 2);
    EXPECT_EQ(s.currentPlayer, 2);
    EXPECT_EQ(board.squareCaption(), "Nyugati Pu.") << "the turn passed: the next player's square";
}

TEST_F(TurnCycleTest, MortgageAndTradeButtonsRefreshTheMoneyLabelsAfterwards) {
    s.currentPlayer = 2;
    // 15000 + 800 gives 15800, and the sale below takes 300 off again. The cash caption belongs to
    // the current player, player 2.
    windows.onMortgage = [&] { s.playerCash[2] += 800; };
    cycle.mortgageButton();
    EXPECT_EQ(board.cashCaption(), formatMoney(15800));
    EXPECT_EQ(board.wealthLine(2).money, formatMoney(15800));

    windows.onTrade = [&] {
        s.playerCash[2] -= 300;
        s.playerCash[1] += 300;
    };
    // A trade changes two purses at once, so the wealth line of player 1 has to be redrawn too,
    // although it is not his turn.
    cycle.tradeButton();
    EXPECT_EQ(board.cashCaption(), formatMoney(15500));
    EXPECT_EQ(board.wealthLine(1).money, formatMoney(15300));

    TestGame g; // no game yet: the labels stay empty
    TurnCycle turn(g.game);
    // The cash changes inside the window even though no game is running. A refresh that did not
    // check for this would write that amount into the empty labels.
    g.windows.onMortgage = [&] { g.state.playerCash[1] = 1; };
    turn.mortgageButton();
    EXPECT_EQ(g.board.cashCaption(), "");
    EXPECT_EQ(g.board.wealthLine(1).money, "");
}

} // namespace
} // namespace vk
