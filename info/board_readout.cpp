/*
 * Turns squares, tokens and points of the board into texts, captions and windows. A point is first
 * resolved to a square or player number by the hit tests, and that number is what the tooltip and
 * click functions take. Tooltips and captions open the running table anew at each call, so they
 * show its current records, and fall back on the fixed board names where a record has none.
 */
#include "info/board_readout.h"

#include "info/player_info.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/token_geometry.h"
#include "property/landing.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"

#include <algorithm>

namespace vk {

namespace {

constexpr std::uint32_t StartGreen = 0x00C000;
constexpr std::uint32_t LuckRed = 0xFF0000;
constexpr std::uint32_t SurpriseBlue = 0x0000FF;

template <std::size_t N>
bool isOneOf(int square, const std::array<int, N>& squares) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

} // namespace

std::optional<SquareNameLine> squareNameLine(int square) {
    if (square < 0 || square >= SquareCount)
        return std::nullopt;
    SquareNameLine line{std::string(Board[square].name), 0x000000};
    // The colour follows the square number, not its kind. Whatever is in none of these lists,
    // taxes and jail included, stays black.
    if (square == 0)
        line.colour = StartGreen;
    else if (isOneOf(square, rules::LuckSquares))
        line.colour = LuckRed;
    else if (isOneOf(square, rules::SurpriseSquares))
        line.colour = SurpriseBlue;
    return line;
}

std::string squareTooltip(const Game& game, int square) {
    // Checked before the table is opened: an empty path means there is no running table to read.
    if (game.state.tablePath.empty() || square < 1 || square >= SquareCount)
        return {};
    const PropertyRecord record = openRunningTable(game).read(square);
    // A table that has lost the record (missing or cut short) still names
    // the square the players are pointing at.
    std::string text = std::to_string(square) + " - " +
                       (record.name.empty() ? std::string(Board[square].name) : record.name);
    // A house count outside 1-5 adds no words, so a street without buildings shows just its number
    // and name.
    if (record.houses >= 1 && record.houses <= 4)
        text += "  Ház(ak): " + std::to_string(record.houses) + " db.";
    else if (record.houses == 5)
        text += "  Szálloda";
    if (record.mortgaged)
        text += " ZÁLOGBAN";
    return text;
}

std::string tokenTooltip(const GameState& state, int player) {
    if (player < 1 || player > MaxPlayers)
        return {};
    return std::to_string(player) + ". számú játékos - " + trimmed(state.playerName[player]) + " ";
}

bool squareClicked(Game& game, int square) {
    // `isStreet` checks the range itself, so a number off the board also ends here.
    if (game.state.currentPlayer == 0 || !isStreet(square))
        return false;
    game.windows.streetCard(streetCardView(game, square, true));
    return true;
}

void tokenClicked(Game& game, int player) {
    if (player < 1 || player > MaxPlayers)
        return;
    // Before any game there is no standing to show.
    if (const std::optional<PlayerInfoRows> rows = playerInfoRows(game, player))
        game.windows.playerInfo(*rows);
}

// The left and top edges belong to a box, the right and bottom edges do not, so boxes that touch
// never both claim a point. Should boxes overlap, the lower square number wins.
int squareAt(int x, int y) {
    for (int s = 0; s < SquareCount; ++s) {
        const BoxLayout& box = BoxLayouts[static_cast<std::size_t>(s)];
        if (x >= box.left && x < box.left + BoxSize && y >= box.top && y < box.top + BoxSize)
            return s;
    }
    return -1;
}

int tokenAt(const BoardModel& board, int x, int y) {
    // Later tokens are drawn over earlier ones.
    for (int n = MaxPlayers; n >= 1; --n) {
        // Tokens not shown are skipped, so they cannot hide one beneath them.
        if (!board.tokenShown(n))
            continue;
        const TokenPlace place = board.tokenPlace(n);
        // On START players 1 and 2 stand at 10530 and 10770, each 270 wide. A point at 10780
        // within their height lies in both, and the downward loop gives 2.
        if (x >= place.left && x < place.left + TokenWidth && y >= place.top &&
            y < place.top + TokenHeight)
            return n;
    }
    return 0;
}

std::array<BoxCaption, SquareCount> boxCaptions(const Game& game) {
    std::array<BoxCaption, SquareCount> captions{};
    const PropertyTable table = openRunningTable(game);
    // Record numbers equal square numbers, so a table of 20 records has nothing for square 21
    // onward; those boxes get the board's name and no price.
    const int count = table.recordCount();
    for (int s = 1; s < SquareCount; ++s) {
        if (!isOwnable(s))
            continue;
        BoxCaption& caption = captions[static_cast<std::size_t>(s)];
        if (s > count) {
            caption.name = std::string(Board[s].name);
            continue;
        }
        const PropertyRecord record = table.read(s);
        caption.name = record.name.empty() ? std::string(Board[s].name) : record.name;
        // A box shows either a price or buildings: the price while the owner is 0, the houses once
        // a street is owned. An owned railway or utility keeps its name alone. The clamp holds a
        // stored count to the 0-5 a caption may carry.
        if (record.owner == 0)
            caption.price = trimmed(formatMoney(record.price));
        else if (isStreet(s))
            caption.houses = std::clamp<int>(record.houses, 0, 5);
    }
    return captions;
}

} // namespace vk
