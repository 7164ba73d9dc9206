#pragma once

// What the board window shows that is game state: token places and whether
// each token is in the game, owner marks, the captions of the labels, the
// enabled state of the buttons and the player menu, the dice faces and the box
// colours. The window paints this model and nothing else holds the state.
//
// The current player's number, name and cash and the four wealth lines are
// read from the GameState each time they are asked for, so no rule has to
// tell the board that money moved or the turn passed. Only what the state
// cannot tell is kept here: see holdTurnCaptions.
//
// A player is in the game exactly while his token is shown. The blink of the
// current token is only a drawing phase on top of that, so searching for the
// next player never mistakes a blinked-away token for a bankrupt one.

#include "game/game_state.h"
#include "game/token_geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vk {

class GameEvents;

struct WealthLine {
    bool shown = false;
    std::string name;
    std::string money;  // " (csőd)" follows the money of a player who went bankrupt
    bool bankrupt = false;
};

// What one change of the model touched, so that a window repaints only that.
// An event of the game may have moved anything the state holds (money, the
// table's owners and houses) and counts as Game.
enum BoardChange : unsigned {
    ChangedTokens = 1u << 0,   // a token's place, shown or blinked away
    ChangedDice = 1u << 1,     // the dice faces and their frame
    ChangedCaptions = 1u << 2, // the current player's lines, the square and doubles captions
    ChangedMarks = 1u << 3,    // owner marks
    ChangedColours = 1u << 4,  // box colours
    ChangedControls = 1u << 5, // buttons, the player menu, the speed frame: nothing painted
    ChangedGame = 1u << 6,     // an event of the game
};

// Captions of the current player's lines that show something else than the
// state would: empty before the first roll of a new game, and the texts a
// saved game kept until its first roll. An empty optional follows the state.
struct HeldCaptions {
    std::optional<std::string> number;
    std::optional<std::string> name;
    std::optional<std::string> cash;
};

class BoardModel {
public:
    explicit BoardModel(const GameState& state);

    // Called after every change, so a window can schedule a repaint.
    void setOnChange(std::function<void()> onChange);
    // What the change being told touched (BoardChange bits); read it in the
    // change callback.
    unsigned lastChange() const { return m_lastChange; }

    // From now on every event of the hub counts as a change (the money and
    // names read from the state may have moved), and a square bought or sold
    // moves its owner mark. The model must outlive the hub: declare it before
    // the Game that holds the hub.
    void follow(GameEvents& events);

    // Tokens Player(1)-Player(4).
    TokenPlace tokenPlace(int player) const;
    void setTokenPlace(int player, TokenPlace place);
    bool tokenShown(int player) const;
    void setTokenShown(int player, bool shown);
    // Shown and not blinked away at this moment.
    bool tokenPainted(int player) const;
    void blink();             // one tick of the blink timer
    void showCurrentToken();  // "show the current token if it is hidden"
    int shownTokenCount() const;

    // Owner marks of squares 1-39; empty when the bank owns it.
    // Purchases and sales move them through the events (see follow); a new
    // game and a load put the whole board's marks in place.
    const std::string& ownerMark(int square) const;
    void setOwnerMark(int square, std::string mark);
    void clearOwnerMarks();

    // lb_akt_player(0): current player number; lb_akt_player(1): doublesCount.
    std::string turnCaption(int index) const;
    // The doubles label changes when the token has arrived, not when the dice
    // stop, so the turn cycle writes it at the end of the walk.
    void setDoublesCaption(int count);

    // The current player's name as typed, and his cash.
    std::string nameCaption() const;
    std::string cashCaption() const;

    // Shows the given captions instead of the state's until the turn cycle
    // names the current player (showTurn) or his cash (showCash).
    void holdTurnCaptions(HeldCaptions held);
    void showTurn();
    void showCash();
    const std::string& squareCaption() const { return m_squareCaption; }
    void setSquareCaption(std::string caption);
    std::uint32_t squareCaptionColour() const { return m_squareCaptionColour; }
    void setSquareCaptionColour(std::uint32_t rgb);

    // One line for each player of the game: his name, trimmed, and his cash.
    // No money before the first game is set up.
    WealthLine wealthLine(int player) const;

    bool rollEnabled() const { return m_rollEnabled; }
    void setRollEnabled(bool on);
    bool mortgageEnabled() const { return m_mortgageEnabled; }
    void setMortgageEnabled(bool on);
    bool tradeEnabled() const { return m_tradeEnabled; }
    void setTradeEnabled(bool on);
    bool playerMenuEnabled() const { return m_playerMenuEnabled; }
    void setPlayerMenuEnabled(bool on);

    // Faces of the two dice; 0 until the first roll.
    int dieFace(int die) const;
    void setDieFaces(int first, int second);
    bool diceFrameShown() const { return m_diceFrameShown; }
    void setDiceFrameShown(bool shown);

    std::uint32_t boxColour(int square) const;
    void setBoxColour(int square, std::uint32_t rgb);
    static std::uint32_t designBoxColour(int square);

    // The speed frame and its sliders (milliseconds; small is fast).
    bool speedFrameShown() const { return m_speedFrameShown; }
    void setSpeedFrameShown(bool shown);
    int diceSpeed() const { return m_diceSpeed; }
    void setDiceSpeed(int ms);
    int stepSpeed() const { return m_stepSpeed; }
    void setStepSpeed(int ms);

private:
    void changed(unsigned what);

    const GameState& m_state;
    std::function<void()> m_onChange;
    unsigned m_lastChange = 0;
    std::array<TokenPlace, 5> m_tokenPlace{};
    std::array<bool, 5> m_tokenShown{};
    bool m_blinkedAway = false;
    std::array<std::string, 40> m_ownerMark{};
    // The number label shows its design caption until the first game.
    HeldCaptions m_held{std::string("1"), std::nullopt, std::nullopt};
    std::string m_doublesCaption = "0";
    std::string m_squareCaption;
    std::uint32_t m_squareCaptionColour = 0x0000FF;
    bool m_rollEnabled = false;
    bool m_mortgageEnabled = false;
    bool m_tradeEnabled = false;
    bool m_playerMenuEnabled = true;
    std::array<int, 2> m_dieFace{};
    bool m_diceFrameShown = true;
    std::array<std::uint32_t, 40> m_boxColour{};
    bool m_speedFrameShown = false;
    int m_diceSpeed = 10;
    int m_stepSpeed = 200;
};

} // namespace vk
