/*
 * Holds what the board window paints and answers its queries, taking the current player's data and
 * the wealth lines live from the game state. Setters store the new value first and then go through
 * changed(), which records the kind of change and runs the one callback, so a callback that reads
 * the model sees the new value. Writes for a player or square out of range are dropped without a
 * callback, and such reads give an empty or zero value. Held captions win over the state until
 * they are released.
 */
#include "game/board_model.h"

#include "game/board_layout.h"
#include "game/events.h"
#include "text/money.h"
#include "text/text.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace vk {

namespace {
bool validPlayer(int player) { return player >= 1 && player <= MaxPlayers; }
bool validSquare(int square) { return square >= 0 && square < SquareCount; }
// ownerMark returns a reference, so its fallback must outlive the call; a temporary string would
// dangle.
const std::string Empty;
} // namespace

BoardModel::BoardModel(const GameState& state) : m_state(state) {
    // Players count from 1, so slot 0 of the token arrays keeps its default and is never a player.
    for (int n = 1; n <= MaxPlayers; ++n)
        m_tokenPlace[n] = designPlace(n);
    for (int s = 0; s < SquareCount; ++s)
        m_boxColour[s] = designBoxColour(s);
}

void BoardModel::setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

void BoardModel::follow(GameEvents& events) {
    // The listener id is dropped, so the model cannot unsubscribe later, and following the same
    // hub twice would report each event twice.
    events.subscribe([this](const GameEvent& event) {
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                // The visitor gets a const reference; without the decay above, no comparison with
                // a plain event type would match.
                if constexpr (std::is_same_v<E, SquareBought>) {
                    if (isOwnable(e.square))
                        m_ownerMark[e.square] = std::to_string(e.player);
                } else if constexpr (std::is_same_v<E, PropertySold>) {
                    // A sale to player 3 writes "3"; a sale to the bank, buyer 0, empties the
                    // mark. Writing the array directly, not through setOwnerMark, keeps it to one
                    // callback per event.
                    if (isOwnable(e.square))
                        m_ownerMark[e.square] = validPlayer(e.buyer) ? std::to_string(e.buyer) : std::string();
                }
            },
            event);
        // A step of the walk moves only a token and the roll's last tick only
        // the dice, which their own changes repaint; the rest may have moved
        // anything the state and the table hold.
        if (std::holds_alternative<TokenMoved>(event))
            changed(ChangedTokens);
        else if (std::holds_alternative<DiceRolled>(event))
            changed(ChangedDice);
        else
            changed(ChangedGame);
    });
}

// The bits are replaced, not added up: a window that delays its repaint has to gather them itself,
// callback by callback.
void BoardModel::changed(unsigned what) {
    m_lastChange = what;
    if (m_onChange)
        m_onChange();
}

TokenPlace BoardModel::tokenPlace(int player) const {
    return validPlayer(player) ? m_tokenPlace[player] : TokenPlace{};
}

void BoardModel::setTokenPlace(int player, TokenPlace place) {
    if (!validPlayer(player))
        return;
    m_tokenPlace[player] = place;
    changed(ChangedTokens);
}

bool BoardModel::tokenShown(int player) const { return validPlayer(player) && m_tokenShown[player]; }

void BoardModel::setTokenShown(int player, bool shown) {
    if (!validPlayer(player))
        return;
    m_tokenShown[player] = shown;
    changed(ChangedTokens);
}

bool BoardModel::tokenPainted(int player) const {
    // The blink phase is one flag for the whole board, so it hides only the token of whoever is
    // current now.
    return tokenShown(player) && !(player == m_state.currentPlayer && m_blinkedAway);
}

void BoardModel::blink() {
    if (m_state.currentPlayer == 0)
        return;
    m_blinkedAway = !m_blinkedAway;
    changed(ChangedTokens);
}

void BoardModel::showCurrentToken() {
    // Nothing is reported when the token is already visible, which spares a repaint.
    if (!m_blinkedAway)
        return;
    m_blinkedAway = false;
    changed(ChangedTokens);
}

int BoardModel::shownTokenCount() const {
    // Starts at slot 1, as slot 0 belongs to no player.
    return static_cast<int>(std::count(m_tokenShown.begin() + 1, m_tokenShown.end(), true));
}

const std::string& BoardModel::ownerMark(int square) const {
    return validSquare(square) ? m_ownerMark[square] : Empty;
}

void BoardModel::setOwnerMark(int square, std::string mark) {
    // Squares that cannot be owned have no mark to write.
    if (!isOwnable(square))
        return;
    m_ownerMark[square] = std::move(mark);
    changed(ChangedMarks);
}

void BoardModel::clearOwnerMarks() {
    for (auto& mark : m_ownerMark)
        mark.clear();
    changed(ChangedMarks);
}

std::string BoardModel::turnCaption(int index) const {
    if (index == 1)
        return m_doublesCaption;
    if (index != 0)
        return {};
    // The held text is tested before the state, so the initial "1" shows even while the current
    // player is 0.
    if (m_held.number)
        return *m_held.number;
    return validPlayer(m_state.currentPlayer) ? std::to_string(m_state.currentPlayer) : std::string();
}

void BoardModel::setDoublesCaption(int count) {
    m_doublesCaption = std::to_string(count);
    changed(ChangedCaptions);
}

std::string BoardModel::nameCaption() const {
    if (m_held.name)
        return *m_held.name;
    return validPlayer(m_state.currentPlayer) ? m_state.playerName[m_state.currentPlayer] : std::string();
}

std::string BoardModel::cashCaption() const {
    if (m_held.cash)
        return *m_held.cash;
    return validPlayer(m_state.currentPlayer) ? formatMoney(m_state.playerCash[m_state.currentPlayer])
                                              : std::string();
}

void BoardModel::holdTurnCaptions(HeldCaptions held) {
    // Replaces all three captions together: one left empty here goes back to following the state,
    // even if it was held before.
    m_held = std::move(held);
    changed(ChangedCaptions);
}

void BoardModel::showTurn() {
    m_held = {};
    changed(ChangedCaptions);
}

void BoardModel::showCash() {
    // Releases the cash alone; a held number or name stays until showTurn.
    m_held.cash.reset();
    changed(ChangedCaptions);
}

void BoardModel::setSquareCaption(std::string caption) {
    m_squareCaption = std::move(caption);
    changed(ChangedCaptions);
}

void BoardModel::setSquareCaptionColour(std::uint32_t rgb) {
    m_squareCaptionColour = rgb;
    changed(ChangedCaptions);
}

WealthLine BoardModel::wealthLine(int player) const {
    WealthLine line;
    if (!validPlayer(player))
        return line;
    line.shown = player <= m_state.playerCount;
    line.name = trimmed(m_state.playerName[player]);
    // Until a game is set up nobody is current, and the lines hold no money.
    if (validPlayer(m_state.currentPlayer)) {
        line.money = formatMoney(m_state.playerCash[player]);
        // Requiring a shown line keeps a seat beyond the player count from being marked bankrupt,
        // whatever its in-game flag says.
        line.bankrupt = line.shown && !m_state.playerInGame[player];
        if (line.bankrupt)
            line.money += " (csőd)";
    }
    return line;
}

void BoardModel::setRollEnabled(bool on) {
    m_rollEnabled = on;
    changed(ChangedControls);
}

void BoardModel::setMortgageEnabled(bool on) {
    m_mortgageEnabled = on;
    changed(ChangedControls);
}

void BoardModel::setTradeEnabled(bool on) {
    m_tradeEnabled = on;
    changed(ChangedControls);
}

void BoardModel::setPlayerMenuEnabled(bool on) {
    m_playerMenuEnabled = on;
    changed(ChangedControls);
}

// Dice are numbered 1 and 2 but stored at 0 and 1; another number reads as 0, like a die not yet
// rolled.
int BoardModel::dieFace(int die) const { return die == 1 || die == 2 ? m_dieFace[die - 1] : 0; }

void BoardModel::setDieFaces(int first, int second) {
    m_dieFace = {first, second};
    changed(ChangedDice);
}

void BoardModel::setDiceFrameShown(bool shown) {
    m_diceFrameShown = shown;
    changed(ChangedDice);
}

std::uint32_t BoardModel::boxColour(int square) const {
    return validSquare(square) ? m_boxColour[square] : 0;
}

void BoardModel::setBoxColour(int square, std::uint32_t rgb) {
    if (!validSquare(square))
        return;
    m_boxColour[square] = rgb;
    changed(ChangedColours);
}

std::uint32_t BoardModel::designBoxColour(int square) {
    // Reads the fixed layout, not m_boxColour, so the design colour can still be had after
    // setBoxColour has replaced it.
    return validSquare(square) ? BoxLayouts[square].colour : 0;
}

void BoardModel::setSpeedFrameShown(bool shown) {
    m_speedFrameShown = shown;
    changed(ChangedControls);
}

void BoardModel::setDiceSpeed(int ms) {
    // Out-of-range values are pulled to the nearest limit: 0 becomes 1 and 250 becomes 100.
    m_diceSpeed = std::clamp(ms, 1, 100);
    changed(ChangedControls);
}

void BoardModel::setStepSpeed(int ms) {
    m_stepSpeed = std::clamp(ms, 1, 1000);
    changed(ChangedControls);
}

} // namespace vk
