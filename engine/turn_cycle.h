#pragma once

// The turn cycle of the board: the roll request, the dice animation, the
// stepping of the current token, the landing and the passing of the turn.
// The board window wires its buttons, keys and timers to the entry points
// below; everything else goes through the Game seams, so the whole cycle can
// be driven tick by tick without a window.

#include "finance/cards.h"
#include "game/game.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vk {

// The dice timer's interval for the first pair of a roll: at once, so the
// dice answer the key within the frame it was pressed in.
inline constexpr int FirstDiceTickDelay = 0;

class TurnCycle {
public:
    explicit TurnCycle(Game& game);

    void rollRequest(); // the roll button, or Space/Enter while it is enabled
    void diceTick();
    void stepTick();
    void blinkTick();

    // Runs the dice and step ticks back to back, without waiting, for as long
    // as their timers are on: a roll request played out to the end of its
    // landing. For the machine-played games and the tests; the window waits
    // for its timers instead. False when a timer was still on after the
    // longest possible roll (a fault, never a normal turn).
    bool playOut();

    void stepToken();
    // Advances n to the next player whose token is shown and makes him
    // current. With no token shown there is nobody to pass to: n and
    // currentPlayer stay as they are and nothing else happens.
    void nextPlayer(std::int16_t& n);
    void openLandingCard();
    void showSquareName();
    void mortgageButton();
    void tradeButton();

    // Where the cycle takes its cards: the deck files through drawCard,
    // unless a test deals cards of its own.
    using CardDraw = std::function<DrawnCard(Game&, Deck)>;
    void setCardDraw(CardDraw draw) { m_cardDraw = std::move(draw); }

    // Called whenever a press of the board has been played out and the game
    // stands still: no dice turn, no token walks, no card is open (the end of
    // a landing, a jail turn, a bankruptcy, the mortgage or trade window
    // closed). What keeps the game (the autosave) writes it then.
    void setOnSettled(std::function<void()> settled) { m_onSettled = std::move(settled); }

    int rollTicks() const { return m_rollTicks; }
    int rollInterval() const { return m_rollInterval; }

private:
    void bankruptcy();
    void landing();
    // Draws a card of the deck, shows it and adds its money; the rest of
    // what it does is left to the caller.
    CardVariables drawCard(Deck deck);
    void luckCard();
    void surpriseCard();
    void applyCardEffects(Deck deck, const CardVariables& card);
    void walkTo(int square);
    // Every way into jail ends here: the jail square, three turns to sit out,
    // one more stay counted, and no doubles left to roll again on.
    void jailCurrentPlayer(JailReason why);
    void jailMessage(const std::string& ending);
    void play(Cue cue);
    void settled();

    Game& m_game;
    int m_rollTicks = 0;
    int m_rollInterval = 0;
    bool m_typedRoll = false; // the roll's dice came from the manual dice window
    CardDraw m_cardDraw = vk::drawCard;
    std::function<void()> m_onSettled;
    MoveKind m_walk = MoveKind::Dice; // what the steps being walked are told as
    bool m_startBonusWithheld = false; // a luck card's walk: START pays nothing
    // A modal window opened inside a tick runs a nested event loop in which
    // the same timer fires again; these keep each handler from re-entering.
    bool m_inDiceTick = false;
    bool m_inStepTick = false;
    bool m_inBlinkTick = false;
};

} // namespace vk
