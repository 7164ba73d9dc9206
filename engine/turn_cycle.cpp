#include "engine/turn_cycle.h"

#include "finance/cards.h"
#include "finance/game_end.h"
#include "finance/jail.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "game/token_geometry.h"
#include "info/board_readout.h"
#include "property/landing.h"
#include "text/text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vk {

namespace {

constexpr int LastRollTick = 15;

bool validPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

bool isOneOf(int square, const auto& squares) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

// Sets a flag for the lifetime of a tick handler.
class Busy {
public:
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& m_flag;
};

} // namespace

TurnCycle::TurnCycle(Game& game) : m_game(game) {}

void TurnCycle::play(Cue cue) {
    if (m_game.state.soundOn)
        m_game.sounds.play(cue);
}

void TurnCycle::settled() {
    if (m_onSettled && !m_game.timers.enabled(TimerId::Dice) && !m_game.timers.enabled(TimerId::Step))
        m_onSettled();
}

void TurnCycle::rollRequest() {
    // A press that starts the dice settles at the end of its landing; one
    // that ends here (a jail turn, a debt, a bankruptcy) settles now.
    struct SettleOnReturn {
        TurnCycle& cycle;
        ~SettleOnReturn() { cycle.settled(); }
    } settleOnReturn{*this};
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;

    m_game.timers.setEnabled(TimerId::Blink, false);
    if (s.playerCount == 0)
        return;
    if (s.currentPlayer <= 0)
        s.currentPlayer = 1;
    if (!validPlayer(s.currentPlayer))
        return;
    const int me = s.currentPlayer;
    // Captions a new game or a load held back give way to the player to roll.
    board.showTurn();

    // A debt is settled before anything else: the player sells or mortgages
    // until his cash is back to 0, or admits that nothing is left. No
    // bankruptcy without a deliberate Yes: a stray Enter answers No, and No
    // opens both windows again.
    for (;;) {
        s.playerInGame[me] = true;
        if (s.playerCash[me] >= 0)
            break;
        m_game.events.emit(DebtRound{me, -std::int64_t{s.playerCash[me]}});
        mortgageButton();
        if (s.playerCash[me] < 0)
            tradeButton();
        if (s.playerCash[me] >= 0)
            break;
        const Answer answer = m_game.prompter.message(
            " C S Ő D ! ",
            "Biztos hogy nincs több eladható\r\nvagy zálogba adható ingatlanod? \r\n",
            Icon::Question, Buttons::YesNoDefaultNo);
        if (answer == Answer::Yes) {
            bankruptcy();
            return;
        }
        // Nobody answered: the program is closing and its windows close as
        // soon as they open, so another round would never end. He keeps the
        // turn, and his next press asks again.
        if (answer != Answer::No) {
            board.showCurrentToken();
            m_game.timers.setEnabled(TimerId::Blink, true);
            return;
        }
    }

    if (s.jailTurnsLeft[me] == 0 && s.playerInJail[me]) {
        s.playerInJail[me] = false;
        m_game.events.emit(JailLeft{me, JailExit::Served, 0});
    }

    if (!s.doublesRolled && s.playerInJail[me] && s.jailTurnsLeft[me] > 0) {
        s.jailTurnsLeft[me] -= 1;
        const JailAnswer asked = m_game.windows.jail(jailOffer(s));
        board.showCurrentToken();
        const JailAnswer answer = applyJailAnswer(s, asked);
        switch (answer) {
        case JailAnswer::PaidFine:
        case JailAnswer::UsedCard:
            s.jailTurnsLeft[me] = 0;
            s.playerInJail[me] = false;
            m_game.events.emit(answer == JailAnswer::PaidFine ? JailLeft{me, JailExit::PaidFine, rules::JailFine}
                                                              : JailLeft{me, JailExit::UsedCard, 0});
            break;
        case JailAnswer::Stays:
            m_game.events.emit(JailTurnSatOut{me, s.jailTurnsLeft[me]});
            nextPlayer(s.currentPlayer);
            break;
        }
        m_game.timers.setEnabled(TimerId::Dice, false);
        return;
    }

    // The first pair shows at once: left alone, the timer would first wait
    // out the last interval of the previous roll. The ticks after it set
    // their own growing intervals.
    m_game.timers.setInterval(TimerId::Dice, FirstDiceTickDelay);
    m_game.timers.setEnabled(TimerId::Dice, true);
    m_game.timers.setInterval(TimerId::Step, board.stepSpeed());
    m_rollTicks = 0;
    m_rollInterval = board.diceSpeed();
}

void TurnCycle::bankruptcy() {
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;

    m_game.windows.bankruptcyNotice();
    board.setTokenShown(s.currentPlayer, false);
    s.playerInGame[s.currentPlayer] = false;
    s.doublesRolled = false;
    s.doublesCount = 0;
    m_game.events.emit(WentBankrupt{s.currentPlayer, s.playerCash[s.currentPlayer]});
    if (board.shownTokenCount() == 1) {
        m_game.events.emit(GameEnded{winner(s)});
        m_game.windows.gameEnd();
        // The game is over: nobody is left to raise cash or trade.
        board.setRollEnabled(false);
        board.setMortgageEnabled(false);
        board.setTradeEnabled(false);
        m_game.timers.setEnabled(TimerId::Dice, false);
        return;
    }
    nextPlayer(s.currentPlayer);
    board.setDoublesCaption(s.doublesCount);
    m_game.timers.setEnabled(TimerId::Dice, false);
}

void TurnCycle::diceTick() {
    if (m_inDiceTick)
        return;
    Busy busy(m_inDiceTick);
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;

    play(Cue::Dice);
    m_game.timers.setEnabled(TimerId::Blink, true);

    if (m_rollTicks >= LastRollTick) {
        board.showCurrentToken();
        if (s.die1 == s.die2) {
            s.doublesRolled = true;
            s.doublesCount += 1;
        } else {
            s.doublesRolled = false;
            s.doublesCount = 0;
        }
        m_game.timers.setEnabled(TimerId::Dice, false);
        board.setDiceFrameShown(true);
        m_game.events.emit(
            DiceRolled{s.currentPlayer, s.die1, s.die2, m_typedRoll, s.doublesCount});
        m_game.timers.setEnabled(TimerId::Step, true);
        return;
    }

    board.setRollEnabled(false);
    board.setDiceFrameShown(false);
    if (s.typedDice) {
        // Until the window answers the dice read 0: the roll waits for it.
        s.die1 = 0;
        s.die2 = 0;
        const Dice typed = m_game.windows.manualDice();
        s.die1 = static_cast<std::int16_t>(typed.die1);
        s.die2 = static_cast<std::int16_t>(typed.die2);
        m_rollTicks = LastRollTick;
        m_typedRoll = true;
    } else {
        m_typedRoll = false;
        m_rollTicks += 1;
        m_rollInterval += board.diceSpeed();
        m_game.timers.setInterval(TimerId::Dice, m_rollInterval);
        m_game.random.reseed();
        s.die1 = static_cast<std::int16_t>(int(6 * m_game.random.next()) + 1);
        s.die2 = static_cast<std::int16_t>(int(6 * m_game.random.next()) + 1);
    }
    board.setDieFaces(s.die1, s.die2);
    s.stepsLeft = static_cast<std::int16_t>(s.die1 + s.die2);
}

void TurnCycle::stepTick() {
    if (m_inStepTick)
        return;
    Busy busy(m_inStepTick);
    GameState& s = m_game.state;
    if (s.stepsLeft != 0) {
        s.stepsLeft -= 1;
        stepToken();
    } else {
        landing();
    }
}

void TurnCycle::blinkTick() {
    if (m_inBlinkTick)
        return;
    Busy busy(m_inBlinkTick);
    m_game.board.blink();
}

bool TurnCycle::playOut() {
    // The dice show LastRollTick pairs; a card walk adds at most 40 steps to a
    // roll's 12, and a manual roll or a window may stop the timers early.
    constexpr int MostDiceTicks = 4 * LastRollTick;
    constexpr int MostStepTicks = 4 * (12 + rules::LongestCardWalk);
    for (int i = 0; i < MostDiceTicks && m_game.timers.enabled(TimerId::Dice); ++i)
        diceTick();
    for (int i = 0; i < MostStepTicks && m_game.timers.enabled(TimerId::Step); ++i)
        stepTick();
    return !m_game.timers.enabled(TimerId::Dice) && !m_game.timers.enabled(TimerId::Step);
}

void TurnCycle::stepToken() {
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;
    const int me = s.currentPlayer;
    if (!validPlayer(me))
        return;

    play(Cue::Step);

    if (s.doublesCount == rules::DoublesToJail) {
        jailMessage(" barátunknak,\r\n \r\nhárom azonos dobás miatt...");
        board.setTokenPlace(me, doublesJailSpot(me));
        jailCurrentPlayer(JailReason::ThreeDoubles);
        board.showCurrentToken();
        nextPlayer(s.currentPlayer);
        board.setDoublesCaption(s.doublesCount);
        m_game.timers.setEnabled(TimerId::Step, false);
        board.setRollEnabled(true);
        settled();
        return;
    }

    const int square = s.playerPosition[me];
    board.setTokenPlace(me, stepFrom(square, board.tokenPlace(me), me));
    if (square < 0 || square >= SquareCount)
        return;
    if (square == SquareCount - 1) {
        s.playerPosition[me] = 0;
        m_game.events.emit(TokenMoved{me, square, 0, m_walk});
        // A luck card's walk passes START for nothing.
        const std::int32_t bonus = m_startBonusWithheld ? 0 : rules::PassStartBonus;
        if (addCash(s, me, bonus))
            m_game.events.emit(StartBonusPaid{me, bonus, StartBonusKind::Passed});
    } else {
        s.playerPosition[me] = static_cast<std::int16_t>(square + 1);
        m_game.events.emit(TokenMoved{me, square, square + 1, m_walk});
    }
}

void TurnCycle::walkTo(int square) {
    GameState& s = m_game.state;
    m_walk = MoveKind::Card;
    for (int step = 0; step < rules::LongestCardWalk && s.playerPosition[s.currentPlayer] != square; ++step)
        stepToken();
    m_walk = MoveKind::Dice;
}

void TurnCycle::jailMessage(const std::string& ending) {
    play(Cue::Jail);
    const std::string name = upper(trimmed(m_game.board.nameCaption()));
    m_game.prompter.message(" BÖRTÖN !", "Sajnos a börtönbe kell vonulnia\r\n \r\n" + name + ending,
                            Icon::Critical, Buttons::Ok);
}

void TurnCycle::jailCurrentPlayer(JailReason why) {
    GameState& s = m_game.state;
    const int me = s.currentPlayer;
    const int from = s.playerPosition[me];
    s.playerPosition[me] = rules::JailSquare;
    if (from != rules::JailSquare)
        m_game.events.emit(TokenMoved{me, from, rules::JailSquare, MoveKind::ToJail});
    s.doublesRolled = false;
    s.doublesCount = 0;
    s.playerInJail[me] = true;
    s.jailTurnsLeft[me] = rules::JailTurnsWhenJailed;
    s.timesJailed[me] += 1;
    m_game.events.emit(JailEntered{me, why, rules::JailTurnsWhenJailed});
}

CardVariables TurnCycle::drawCard(Deck deck) {
    GameState& s = m_game.state;
    play(Cue::Card);
    const DrawnCard drawn = m_cardDraw(m_game, deck);
    const CardVariables& card = drawn.effect;
    m_game.windows.showCard(drawn.face);
    if (card.money != 0 && addCash(s, s.currentPlayer, card.money))
        m_game.events.emit(CardPayment{s.currentPlayer, card.money});
    return card;
}

void TurnCycle::luckCard() {
    const CardVariables card = drawCard(Deck::Luck);

    // A luck card's walk never pays for passing START.
    if (card.goTo == 0) {
        goToStart(m_game);
    } else if (card.goTo == 1) {
        m_startBonusWithheld = true;
        walkTo(1);
        m_startBonusWithheld = false;
        } else if (card.goTo == rules::JailSquare) {
        m_startBonusWithheld = true;
        walkTo(rules::JailSquare);
        m_startBonusWithheld = false;
        jailCurrentPlayer(JailReason::Card);
    }
    applyCardEffects(Deck::Luck, card);
}

void TurnCycle::surpriseCard() {
    const CardVariables card = drawCard(Deck::Surprise);

    if (card.goTo == 0)
        goToStart(m_game);
    else if (card.goTo >= 1)
        walkTo(card.goTo);
    applyCardEffects(Deck::Surprise, card);
}

void TurnCycle::applyCardEffects(Deck deck, const CardVariables& card) {
    GameState& s = m_game.state;
    // Bankrupt players and player numbers beyond the game are charged too.
    if (card.eachPlayer < 0) {
        for (int n = 1; n <= MaxPlayers; ++n)
            if (n != s.currentPlayer && addCash(s, n, card.eachPlayer))
                m_game.events.emit(CardPayment{n, card.eachPlayer});
    }
    if (card.jailFree > 0) {
        s.jailFreeCards[s.currentPlayer] += 1;
        m_game.events.emit(JailCardGained{s.currentPlayer, deck});
    }
}

void TurnCycle::landing() {
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;
    const int me = s.currentPlayer;
    if (!validPlayer(me))
        return;

    // Each check looks at the square the token holds at that moment, so a
    // card walk is never settled again by the checks before it.
    m_game.events.emit(Landed{me, s.playerPosition[me]});
    if (s.playerPosition[me] == 0) {
        if (addCash(s, me, rules::LandOnStartBonus))
            m_game.events.emit(StartBonusPaid{me, rules::LandOnStartBonus, StartBonusKind::LandedOn});
    }
    if (s.playerPosition[me] == rules::IncomeTaxSquare) {
        play(Cue::Tax);
        if (addCash(s, me, -rules::IncomeTax))
            m_game.events.emit(TaxPaid{me, rules::IncomeTaxSquare, rules::IncomeTax});
    }
    if (s.playerPosition[me] == rules::ExtraTaxSquare) {
        play(Cue::Tax);
        if (addCash(s, me, -rules::ExtraTax))
            m_game.events.emit(TaxPaid{me, rules::ExtraTaxSquare, rules::ExtraTax});
    }
    if (isOneOf(s.playerPosition[me], rules::LuckSquares))
        luckCard();
    if (isOneOf(s.playerPosition[me], rules::SurpriseSquares))
        surpriseCard();
    if (s.playerPosition[me] == rules::GoToJailSquare) {
        jailMessage(" barátunknak...\r\n\r\nSorry.");
        board.setTokenPlace(me, goToJailSpot(me));
        jailCurrentPlayer(JailReason::GoToJailSquare);
    }

    // The line names the square the move ended on; after a double the turn
    // stays, and nextPlayer would not name it.
    showSquareName();
    openLandingCard();
    if (!s.doublesRolled)
        nextPlayer(s.currentPlayer);
    board.setDoublesCaption(s.doublesCount);
    m_game.timers.setEnabled(TimerId::Step, false);
    board.setRollEnabled(true);
    settled();
}

void TurnCycle::openLandingCard() {
    GameState& s = m_game.state;
    if (!validPlayer(s.currentPlayer))
        return;
    const int square = s.playerPosition[s.currentPlayer];
    if (isStreet(square)) {
        m_game.windows.streetCard(openStreetCard(m_game));
    } else if (isOneOf(square, rules::RailwaySquares)) {
        play(Cue::Train);
        m_game.windows.railwayCard(openRailwayCard(m_game));
    } else if (square == rules::ElectricitySquare) {
        m_game.windows.utilityCard(openUtilityCard(m_game));
    } else if (square == rules::WaterSquare) {
        play(Cue::Water);
        m_game.windows.utilityCard(openUtilityCard(m_game));
    }
    m_game.board.showCurrentToken();
}

void TurnCycle::nextPlayer(std::int16_t& n) {
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;
    if (board.shownTokenCount() == 0)
        return;

    // The blink phase belongs to whoever is current; the token that hands the
    // turn on is left shown, and the next one starts its blink visible.
    board.showCurrentToken();
    const int from = s.currentPlayer;
    int next = n;
    do {
        next = next >= MaxPlayers || next < 0 ? 1 : next + 1;
    } while (!board.tokenShown(next));
    n = static_cast<std::int16_t>(next);
    s.currentPlayer = n;
    showSquareName();
    m_game.events.emit(TurnPassed{from, next});
}

void TurnCycle::showSquareName() {
    GameState& s = m_game.state;
    BoardModel& board = m_game.board;
    if (!validPlayer(s.currentPlayer))
        return;
    const std::optional<SquareNameLine> line = squareNameLine(s.playerPosition[s.currentPlayer]);
    // Off the board the caption stays as it was, but no longer in colour.
    board.setSquareCaptionColour(line ? line->colour : 0x000000);
    if (line)
        board.setSquareCaption(line->name);
}

// Before the first roll of a new game the cash line is empty; raising cash
// shows it.
void TurnCycle::mortgageButton() {
    m_game.windows.mortgage();
    if (m_game.state.currentPlayer > 0)
        m_game.board.showCash();
    settled();
}

void TurnCycle::tradeButton() {
    m_game.windows.trade();
    if (m_game.state.currentPlayer > 0)
        m_game.board.showCash();
    settled();
}

} // namespace vk
