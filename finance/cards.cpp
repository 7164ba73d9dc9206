/*
 * Turns a draw from one of two fixed 16-card decks into a text to show and four numbers to apply.
 * drawCard picks the number, takes the text from the deck file or the rule table, and gets the
 * effect through cardVariablesOf, which gathers the player's square and houses and passes them to
 * the pure function cardVariables. A draw changes no purse and moves no token: the caller applies
 * the result. goToStart is the one function here that moves a player and pays him, and both paths
 * report what happened through game.events.
 */
#include "finance/cards.h"

#include "finance/deck_file.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/purse.h"
#include "game/token_geometry.h"
#include "property/running_table.h"

#include <algorithm>
#include <limits>

namespace vk {

namespace {

using A = CardAmount;
using M = CardMove;

constexpr const char* LuckTitle = "Szerencse-kártya";
constexpr const char* SurpriseTitle = "Meglepetés-kártya";

// Guards the per-player arrays, which are indexed by player number. Numbers start at 1, which
// leaves 0 free to stand for nobody in the events.
bool validPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

// An empty string counts as blank too, since the search then finds nothing. Only spaces and tabs
// are skipped, so a line holding any other character is shown as it is.
bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

// The texts say what the card does, in the words a player would use; the deck
// files tell the same with a little story around it.
const std::array<CardRule, 16> LuckCards{{
    // amount kind, amount, move, square, each other player, jail card, effect
    {A::Fixed, 200, M::Stay, 0, 0, 0, "Kapsz 200 Ft-ot."},
    {A::PerOtherPlayer, 100, M::Stay, 0, -100, 0,
     "Minden játékostársad fizet neked 100 Ft-ot."},
    {A::Fixed, 2000, M::Stay, 0, 0, 0, "Kapsz 2000 Ft-ot."},
    {A::Fixed, -100, M::Stay, 0, 0, 0, "Fizetsz 100 Ft-ot."},
    {A::Fixed, -500, M::Stay, 0, 0, 0, "Fizetsz 500 Ft-ot."},
    {A::Fixed, 100, M::Stay, 0, 0, 0, "Kapsz 100 Ft-ot."},
    {A::Fixed, 0, M::ToSquare, 1, 0, 0,
     "Előrelépsz a Piac térre. Ha közben áthaladsz a STARTMEZŐN, most nem kapsz érte pénzt."},
    {A::Fixed, 500, M::Stay, 0, 0, 0, "Kapsz 500 Ft-ot."},
    {A::Fixed, 1000, M::Stay, 0, 0, 0, "Kapsz 1000 Ft-ot."},
    {A::Fixed, 250, M::Stay, 0, 0, 0, "Kapsz 250 Ft-ot."},
    {A::Fixed, -1000, M::Stay, 0, 0, 0, "Fizetsz 1000 Ft-ot."},
    {A::Fixed, 0, M::Stay, 0, 0, 1,
     "Kapsz egy szabaduló kártyát: vele fizetés nélkül jöhetsz ki a börtönből."},
    {A::Fixed, 1000, M::Stay, 0, 0, 0, "Kapsz 1000 Ft-ot."},
    {A::Fixed, 0, M::ToSquare, 10, 0, 0,
     "Börtönbe vonulsz. Ha közben áthaladsz a STARTMEZŐN, most nem kapsz érte pénzt."},
    {A::Fixed, -500, M::Stay, 0, 0, 0, "Fizetsz 500 Ft-ot."},
    {A::Fixed, 2000, M::ToStart, 0, 0, 0,
     "Kapsz 2000 Ft-ot, és a STARTMEZŐRE lépsz, ahol még 2000 Ft-ot kapsz."},
}};

// A row's position is its card number and also its line in the deck file, so moving a row
// separates the effect from the story told for it. In the PassingStart rows the square does double
// duty: it is the target of the walk and the limit that decides whether START is passed.
const std::array<CardRule, 16> SurpriseCards{{
    {A::Fixed, 0, M::BackThree, 0, 0, 0,
     "Visszalépsz három mezőt: a bábud előre, körbe jár oda, és a STARTMEZŐN áthaladva "
     "megkapod a 2000 Ft-ot."},
    {A::Fixed, 500, M::Stay, 0, 0, 0, "Kapsz 500 Ft-ot."},
    {A::PerHouse, -250, M::Stay, 0, 0, 0,
     "Minden házad után fizetsz 250 Ft-ot; egy szálloda öt háznak számít."},
    {A::Fixed, 2000, M::ToStart, 0, 0, 0,
     "Kapsz 2000 Ft-ot, és a STARTMEZŐRE lépsz, ahol még 2000 Ft-ot kapsz."},
    {A::Fixed, -1500, M::Stay, 0, 0, 0, "Fizetsz 1500 Ft-ot."},
    {A::Fixed, -150, M::Stay, 0, 0, 0, "Fizetsz 150 Ft-ot."},
    {A::Fixed, 0, M::ToSquare, 39, 0, 0, "Előrelépsz a Dunakorzóra."},
    {A::Fixed, 0, M::Stay, 0, 0, 1,
     "Kapsz egy szabaduló kártyát: vele fizetés nélkül jöhetsz ki a börtönből."},
    {A::PassingStart, 2000, M::ToSquare, 11, 0, 0,
     "Előrelépsz az Egyetem utcára. Ha ehhez át kell haladnod a STARTMEZŐN, a kártya 2000 Ft-ot "
     "ad, és az áthaladásért is kapsz 2000 Ft-ot."},
    {A::PassingStart, 2000, M::ToSquare, 35, 0, 0,
     "Előrelépsz a Keleti pályaudvarra. Ha ehhez át kell haladnod a STARTMEZŐN, a kártya 2000 "
     "Ft-ot ad, és az áthaladásért is kapsz 2000 Ft-ot."},
    {A::Fixed, -200, M::Stay, 0, 0, 0, "Fizetsz 200 Ft-ot."},
    {A::PassingStart, 2000, M::ToSquare, 18, 0, 0,
     "Előrelépsz a Nagyerdőre. Ha ehhez át kell haladnod a STARTMEZŐN, a kártya 2000 Ft-ot ad, "
     "és az áthaladásért is kapsz 2000 Ft-ot."},
    {A::PerHouse, -400, M::Stay, 0, 0, 0,
     "Minden házad után fizetsz 400 Ft-ot; egy szálloda öt háznak számít."},
    {A::Fixed, 1500, M::Stay, 0, 0, 0, "Kapsz 1500 Ft-ot."},
    {A::Fixed, 1000, M::Stay, 0, 0, 0, "Kapsz 1000 Ft-ot."},
    {A::PassingStart, 2000, M::ToSquare, 24, 0, 0,
     "Előrelépsz a Dóm térre. Ha ehhez át kell haladnod a STARTMEZŐN, a kártya 2000 Ft-ot ad, "
     "és az áthaladásért is kapsz 2000 Ft-ot."},
}};

const std::array<CardRule, 16>& cardRules(Deck deck) {
    return deck == Deck::Luck ? LuckCards : SurpriseCards;
}

// Depends on its arguments alone and changes nothing. The sum is worked out in 64 bits and
// narrowed only after the clamp, so no product can overflow on the way.
CardVariables cardVariables(const CardRule& rule, int playerCount, int square, std::int64_t houses) {
    std::int64_t money = 0;
    switch (rule.amountKind) {
    case A::Fixed: money = rule.amount; break;
    // With four players an amount of 100 gives 3 * 100 = 300, which matches the 100 that
    // eachPlayer takes from each of the three others.
    case A::PerOtherPlayer: money = std::int64_t{rule.amount} * (playerCount - 1); break;
    // The amount is negative for a charge: -250 with a hotel and two houses, counted as 7, gives
    // -1750.
    case A::PerHouse: money = std::int64_t{rule.amount} * houses; break;
    // The walk only goes forward, so a target with a lower number lies beyond START. For target
    // 11, a player on 22 gets the 2000 and a player on 7 gets nothing.
    case A::PassingStart: money = square > rule.square ? rule.amount : 0; break;
    }
    // A table full of damaged house counts must not wrap the charge round.
    money = std::clamp<std::int64_t>(money, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());

    CardVariables v;
    v.money = static_cast<std::int32_t>(money);
    // -1 has to mean no move, because 0 is a real destination, the START square.
    switch (rule.move) {
    case M::Stay: v.goTo = -1; break;
    case M::ToStart: v.goTo = 0; break;
    case M::ToSquare: v.goTo = rule.square; break;
    case M::BackThree: v.goTo = static_cast<std::int16_t>(square - 3); break;
    }
    v.eachPlayer = rule.eachPlayer;
    v.jailFree = rule.jailFree;
    return v;
}

// Walks all the table's records on each call, so the count follows the table as it is now. Without
// a valid current player it is 0 and the table is not opened.
std::int64_t repairCount(const Game& game) {
    const int me = game.state.currentPlayer;
    if (!validPlayer(me))
        return 0;
    const PropertyTable table = openRunningTable(game);
    std::int64_t houses = 0;
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord record = table.read(n);
        // A negative house count is passed over, so it cannot cancel out real houses and lower the
        // charge.
        if (record.owner == me && record.houses > 0)
            houses += record.houses;
    }
    return houses;
}

// A card number out of range yields the default variables: no money, goTo -1, nothing for the
// others and no jail card. Without a valid current player the square is taken as 0.
CardVariables cardVariablesOf(const Game& game, Deck deck, int card) {
    const auto& rules = cardRules(deck);
    if (card < 0 || card >= static_cast<int>(rules.size()))
        return {};
    const CardRule& rule = rules[static_cast<std::size_t>(card)];
    const GameState& s = game.state;
    // The square of the draw: a walk is worked out from where the card was taken.
    const int square = validPlayer(s.currentPlayer) ? s.playerPosition[s.currentPlayer] : 0;
    const std::int64_t houses = rule.amountKind == A::PerHouse ? repairCount(game) : 0;
    return cardVariables(rule, s.playerCount, square, houses);
}

// The result has to be applied by the caller, and it holds for the square at the moment of the
// call, so draw before moving the token.
DrawnCard drawCard(Game& game, Deck deck) {
    const bool luck = deck == Deck::Luck;
    const std::string file = luck ? rules::LuckDeckFile : rules::SurpriseDeckFile;
    // Starts as card 0 with an empty text and no effect; the missing-file path below keeps that
    // number and fills in the rest.
    DrawnCard drawn{{deck, 0, luck ? LuckTitle : SurpriseTitle, {}}, {}};
    CardFace& face = drawn.face;

    game.random.reseed();
    // Parsed once and kept: a deck file changes only when a player edits it.
    const auto entries = rememberedDeck(game.paths.program(file), *game.files);
    // An invalid current player is reported as 0 in the events rather than stopping the draw.
    const int me = validPlayer(game.state.currentPlayer) ? game.state.currentPlayer : 0;
    // No random number is taken on this path. Card 0 still acts: the window names the missing
    // file, while the event also carries the text of rule 0, so its effect can be told.
    if (!entries) {
        face.text = "A " + file + " fájlt Nem találom... ";
        game.events.emit(CardDrawn{me, deck, 0, face.text, cardRules(deck)[0].effect});
        drawn.effect = cardVariablesOf(game, deck, 0);
        return drawn;
    }
    // A random number of 0.5 gives 15 * 0.5 + 1 = 8.5, so card 8. The result stays within 1-15,
    // which makes it a valid index into the 16 rules below.
    face.card = cardNumber(game.random.next());
    // A card whose line the file lacks still acts; it tells what it does.
    const auto line = static_cast<std::size_t>(face.card);
    // The length is tested before the line is read, because a player may have shortened the file.
    // Entry 0 belongs to card 0, so card 15 needs a sixteenth line to have a text of its own.
    face.text = line < entries->size() && !blank((*entries)[line]) ? (*entries)[line]
                                                                 : cardRules(deck)[line].effect;
    // Carries both the text shown and the rule's own wording, which can differ when the file tells
    // a story or has been edited.
    game.events.emit(CardDrawn{me, deck, face.card, face.text, cardRules(deck)[line].effect});
    // From the square of the draw: nothing the card window does can change it.
    drawn.effect = cardVariablesOf(game, deck, face.card);
    return drawn;
}

// Without a valid current player nothing moves, nothing is paid and no event goes out.
void goToStart(Game& game) {
    GameState& s = game.state;
    BoardModel& board = game.board;
    const int me = s.currentPlayer;
    if (!validPlayer(me))
        return;
    board.setTokenPlace(me, startSpot(me));
    // Kept before the position is overwritten, since the move event needs the square the player
    // came from.
    const int from = s.playerPosition[me];
    s.playerPosition[me] = 0;
    game.events.emit(TokenMoved{me, from, 0, MoveKind::ToStart});
    // This bonus comes on top of the card's own money, which is not handled here. The bonus event
    // follows the move event and is sent only if the purse accepted the sum.
    const bool paid = addCash(s, me, rules::PassStartBonus);
    if (paid)
        game.events.emit(StartBonusPaid{me, rules::PassStartBonus, StartBonusKind::Card});
}

} // namespace vk
