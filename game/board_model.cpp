#include "game/board_model.h"

#include "game/board_layout.h"
#include "text/money.h"

#include <algorithm>
#include <utility>

namespace vk {

namespace {
bool validPlayer(int player) { return player >= 1 && player <= MaxPlayers; }
bool validSquare(int square) { return square >= 0 && square < SquareCount; }
const std::string Empty;
} // namespace

BoardModel::BoardModel(const GameState& state) : m_state(state) {
    for (int n = 1; n <= MaxPlayers; ++n)
        m_tokenPlace[n] = designPlace(n);
    for (int s = 0; s < SquareCount; ++s)
        m_boxColour[s] = designBoxColour(s);
}

void BoardModel::setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

void BoardModel::changed() {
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
    changed();
}

bool BoardModel::tokenShown(int player) const { return validPlayer(player) && m_tokenShown[player]; }

void BoardModel::setTokenShown(int player, bool shown) {
    if (!validPlayer(player))
        return;
    m_tokenShown[player] = shown;
    changed();
}

bool BoardModel::tokenPainted(int player) const {
    return tokenShown(player) && !(player == m_state.CurrentPlayer && m_blinkedAway);
}

void BoardModel::blink() {
    if (m_state.CurrentPlayer == 0)
        return;
    m_blinkedAway = !m_blinkedAway;
    changed();
}

void BoardModel::showCurrentToken() {
    if (!m_blinkedAway)
        return;
    m_blinkedAway = false;
    changed();
}

int BoardModel::shownTokenCount() const {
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
    changed();
}

void BoardModel::clearOwnerMarks() {
    for (auto& mark : m_ownerMark)
        mark.clear();
    changed();
}

const std::string& BoardModel::turnCaption(int index) const {
    return index == 0 || index == 1 ? m_turnCaption[index] : Empty;
}

void BoardModel::setTurnCaption(int index, std::string caption) {
    if (index != 0 && index != 1)
        return;
    m_turnCaption[index] = std::move(caption);
    turnCaptionChanged();
    changed();
}

void BoardModel::setTurnCaption(int index, int number) { setTurnCaption(index, std::to_string(number)); }

void BoardModel::turnCaptionChanged() {
    // The name follows the number shown; the cash follows the current player.
    const std::string& text = m_turnCaption[0];
    const int number = text.size() == 1 && text[0] >= '1' && text[0] <= '4' ? text[0] - '0' : 0;
    m_nameCaption = number ? m_state.PlayerName[number] : std::string();
    if (validPlayer(m_state.CurrentPlayer))
        m_cashCaption = formatMoney(m_state.PlayerMoney[m_state.CurrentPlayer]);
    else
        m_cashCaption.clear();
}

void BoardModel::setNameCaption(std::string caption) {
    m_nameCaption = std::move(caption);
    changed();
}

void BoardModel::setCashCaption(std::string caption) {
    m_cashCaption = std::move(caption);
    changed();
}

void BoardModel::setCashMoney(std::int32_t amount) { setCashCaption(formatMoney(amount)); }

void BoardModel::setSquareCaption(std::string caption) {
    m_squareCaption = std::move(caption);
    changed();
}

void BoardModel::setSquareCaptionColour(std::uint32_t rgb) {
    m_squareCaptionColour = rgb;
    changed();
}

const WealthLine& BoardModel::wealthLine(int player) const {
    return m_wealth[validPlayer(player) ? player : 0];
}

void BoardModel::setWealthShown(int player, bool shown) {
    if (!validPlayer(player))
        return;
    m_wealth[player].shown = shown;
    changed();
}

void BoardModel::setWealthName(int player, std::string name) {
    if (!validPlayer(player))
        return;
    m_wealth[player].name = std::move(name);
    changed();
}

void BoardModel::setWealthMoney(int player, std::int32_t amount) {
    if (!validPlayer(player))
        return;
    m_wealth[player].money = formatMoney(amount);
    changed();
}

void BoardModel::refreshWealthMoney() {
    for (int n = 1; n <= MaxPlayers; ++n)
        m_wealth[n].money = formatMoney(m_state.PlayerMoney[n]);
    changed();
}

void BoardModel::setRollEnabled(bool on) {
    m_rollEnabled = on;
    changed();
}

void BoardModel::setMortgageEnabled(bool on) {
    m_mortgageEnabled = on;
    changed();
}

void BoardModel::setTradeEnabled(bool on) {
    m_tradeEnabled = on;
    changed();
}

void BoardModel::setPlayerMenuEnabled(bool on) {
    m_playerMenuEnabled = on;
    changed();
}

int BoardModel::dieFace(int die) const { return die == 1 || die == 2 ? m_dieFace[die - 1] : 0; }

void BoardModel::setDieFaces(int first, int second) {
    m_dieFace = {first, second};
    changed();
}

void BoardModel::setDiceFrameShown(bool shown) {
    m_diceFrameShown = shown;
    changed();
}

std::uint32_t BoardModel::boxColour(int square) const {
    return validSquare(square) ? m_boxColour[square] : 0;
}

void BoardModel::setBoxColour(int square, std::uint32_t rgb) {
    if (!validSquare(square))
        return;
    m_boxColour[square] = rgb;
    changed();
}

std::uint32_t BoardModel::designBoxColour(int square) {
    return validSquare(square) ? BoxLayouts[square].colour : 0;
}

void BoardModel::setSpeedFrameShown(bool shown) {
    m_speedFrameShown = shown;
    changed();
}

void BoardModel::setDiceSpeed(int ms) {
    m_diceSpeed = std::clamp(ms, 1, 100);
    changed();
}

void BoardModel::setStepSpeed(int ms) {
    m_stepSpeed = std::clamp(ms, 1, 1000);
    changed();
}

} // namespace vk
