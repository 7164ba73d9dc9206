/*
 * Puts the board into Hungarian sentences in two stages for squares: one function gathers the
 * facts from the game state, the running table and the board model, and another words them without
 * touching the game. The status lines are built in one go from the state and the board model.
 * Nothing here changes the game.
 */
#include "info/board_speech.h"

#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game.h"
#include "property/running_table.h"
#include "text/money.h"
#include "text/text.h"

#include <algorithm>

namespace vk {

namespace {

// A blank name is replaced by the number, "2. játékos", so that no player is read out as silence.
// The number must be 1-4, since it indexes the array unchecked.
std::string playerName(const GameState& state, int player) {
    const std::string name = trimmed(state.playerName[player]);
    return name.empty() ? std::to_string(player) + ". játékos" : name;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

} // namespace

std::string squareSpeech(const SquareFacts& f) {
    std::string text = std::to_string(f.square) + " – " + f.name;
    // The price decides whether ownership is spoken at all: without one, owner, houses and
    // mortgage are left out even if set.
    if (f.price) {
        text += ", " + trimmed(formatMoney(*f.price));
        text += ", " + (f.owner.empty() ? std::string("eladó") : f.owner);
        if (f.houses >= 5)
            text += ", szálloda";
        else if (f.houses >= 1)
            text += ", " + std::to_string(f.houses) + " ház";
        if (f.mortgaged)
            text += ", zálogban";
    }
    // Jailed players are told apart by name, so `jailed` must repeat the exact texts in `tokens`.
    // With Anna and Béla on square 10 and Béla jailed, Anna is read as standing there and Béla as
    // in jail.
    std::vector<std::string> visiting;
    for (const std::string& t : f.tokens)
        if (std::find(f.jailed.begin(), f.jailed.end(), t) == f.jailed.end())
            visiting.push_back(t);
    if (!visiting.empty())
        text += ", itt áll: " + joined(visiting);
    if (!f.jailed.empty())
        text += ", börtönben: " + joined(f.jailed);
    return text;
}

SquareFacts squareFacts(const Game& game, int square) {
    SquareFacts f;
    f.square = square;
    // Off the board only the number is filled in, and the fixed names are not indexed.
    if (square < 0 || square >= SquareCount)
        return f;
    f.name = std::string(Board[square].name);
    const GameState& state = game.state;
    if (isOwnable(square) && !state.tablePath.empty()) {
        const PropertyTable table = openRunningTable(game);
        // With the record lost, the board's name stays and the price stays unset, so the square is
        // not announced as for sale.
        if (square <= table.recordCount()) {
            const PropertyRecord record = table.read(square);
            if (!record.name.empty())
                f.name = record.name;
            f.price = record.price;
            // An owner outside 1-4 leaves the text empty, which is spoken as "eladó".
            if (record.owner >= 1 && record.owner <= MaxPlayers)
                f.owner = playerName(state, record.owner);
            f.houses = record.houses;
            f.mortgaged = record.mortgaged;
        }
    }
    for (int n = 1; n <= MaxPlayers; ++n) {
        if (!game.board.tokenShown(n) || state.playerPosition[n] != square)
            continue;
        f.tokens.push_back(playerName(state, n));
        if (state.playerInJail[n])
            f.jailed.push_back(f.tokens.back());
    }
    return f;
}

BoardStatusSpeech boardStatusSpeech(const GameState& state, const BoardModel& board) {
    BoardStatusSpeech s;
    // From the state rather than the captions: before a new game's first roll
    // the board leaves the name line empty, but the player to roll is known.
    const int p = state.currentPlayer;
    // The range test must come first, as it guards the index into `playerInGame`.
    if (p >= 1 && p <= MaxPlayers && state.playerInGame[p])
        s.turn = "Soron: " + playerName(state, p) + " (" + std::to_string(p) + ". játékos), " +
                 trimmed(formatMoney(state.playerCash[p]));
    // Face 0 on the first die stands for no roll yet and leaves the line empty.
    if (board.dieFace(1) != 0)
        s.dice = "Dobás: " + std::to_string(board.dieFace(1)) + " és " + std::to_string(board.dieFace(2));
    // Unlike the turn and dice lines, this one is filled even before a game.
    s.doubles = "Dupla dobások sorban: " + trimmed(board.turnCaption(1));
    for (int n = 1; n <= MaxPlayers; ++n) {
        const WealthLine line = board.wealthLine(n);
        if (line.shown)
            s.wealth.push_back(trimmed(line.name) + ": " + trimmed(line.money));
    }
    return s;
}

} // namespace vk
