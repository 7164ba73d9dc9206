// The game's events told through whole machine-played games: a listener that
// keeps its own books from the events alone must agree with the state at
// every event, and with the property table at every event that changes a
// holding and after every step of the game. A change of cash, owner, houses,
// mortgage, position, jail or turn that no event tells, or an event told
// twice or out of order, shows as a difference.

#include "autoplay/machine_players.h"
#include "autoplay/referee.h"
#include "engine/clock_random.h"
#include "engine/new_game.h"
#include "engine/turn_cycle.h"
#include "finance/cards.h"
#include "game/board_model.h"
#include "game/events.h"
#include "game/game.h"
#include "game/game_state.h"
#include "property/running_table.h"
#include "saves/saved_games.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vk {
namespace {

// Looked up by the index of the event's type, so the order must be that of the alternatives in
// GameEvent: a swap would compile and count events under the wrong name. A name too many does not
// compile, while a name too few leaves a null pointer at the end.
constexpr std::array<const char*, std::variant_size_v<GameEvent>> EventNames{
    "GameStarted",      "DiceRolled",   "TokenMoved",     "StartBonusPaid",   "Landed",
    "TaxPaid",          "RentPaid",     "SquareBought",   "HouseBuilt",       "HouseSold",
    "PropertyMortgaged", "PropertyRedeemed", "PropertySold", "CardDrawn",     "CardPayment",
    "JailCardGained",   "JailEntered",  "JailTurnSatOut", "JailLeft",         "DebtRound",
    "WentBankrupt",     "GameEnded",    "TurnPassed",     "GameSaved",        "GameLoaded",
    "SaveDeleted",      "GameCleared",  "TableEdited"};
// Told by the menus between games (the save dialog's delete, "Új játék", the
// table editor), never by a machine-played game; their own tests hear them.
const std::set<std::string> MenuEvents{"SaveDeleted", "GameCleared", "TableEdited"};

// Joins the lambdas into one visitor for std::visit. None of those below is generic, so an event
// type without its own lambda stops the compiler instead of passing unheard.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The defaults describe a square still with the bank, owner 0. The three values are compared
// together and give one problem per square.
struct Holding {
    int owner = 0;
    int houses = 0;
    bool mortgaged = false;
    friend bool operator==(const Holding&, const Holding&) = default;
};

// What a listener knows of the game from the events alone.
struct Books {
    // Filled by GameStarted and changed by later events, never copied from the game's state: a
    // copy would hide the very change that no event told.
    int current = 0;
    PerPlayer<std::int64_t> cash{};
    PerPlayer<int> square{};
    PerPlayer<bool> playing{};
    PerPlayer<bool> inJail{};
    PerPlayer<int> jailTurns{};
    PerPlayer<int> jailCards{};
    std::array<Holding, SquareCount> holdings{};
};

// Each event is checked against the books as they stood, entered in them, and then the books are
// compared with the game. The game therefore has to change its state before it tells the event,
// and tell one change before it makes the next.
class BookKeeper {
public:
    explicit BookKeeper(Game& game) : m_game(game) {
        // The callback holds the address of this object. That is why the destructor unsubscribes
        // and copying is forbidden: a copy would unsubscribe the same id a second time.
        m_id = game.events.subscribe([this](const GameEvent& e) { heard(e); });
    }
    ~BookKeeper() { m_game.events.unsubscribe(m_id); }
    BookKeeper(const BookKeeper&) = delete;
    BookKeeper& operator=(const BookKeeper&) = delete;

    // The books against the game; every difference is one problem. The
    // table is read only when asked: at every event that changes a holding
    // and after every step, which finds a change no event told soon enough.
    void compare(const std::string& where, bool withTable = true) {
        // Until the first GameStarted the books have no cash and no players, so a comparison would
        // report differences that mean nothing.
        if (!m_open)
            return;
        const GameState& s = m_game.state;
        expect(s.currentPlayer == m_books.current, where, "current player");
        for (int n = 1; n <= MaxPlayers; ++n) {
            const std::string who = " of player " + std::to_string(n);
            expect(s.playerCash[n] == m_books.cash[n], where,
                   "cash" + who + ": " + std::to_string(s.playerCash[n]) + " for "
                       + std::to_string(m_books.cash[n]));
            expect(s.playerPosition[n] == m_books.square[n], where,
                   "square" + who + ": " + std::to_string(s.playerPosition[n]) + " for "
                       + std::to_string(m_books.square[n]));
            expect((s.playerInGame[n]) == m_books.playing[n], where, "in the game" + who);
            expect((s.playerInJail[n]) == m_books.inJail[n], where, "in jail" + who);
            expect(s.jailTurnsLeft[n] == m_books.jailTurns[n], where, "jail turns" + who);
            expect(s.jailFreeCards[n] == m_books.jailCards[n], where, "jail cards" + who);
        }
        if (!withTable)
            return;
        // Opened anew for each comparison, so it shows the holdings of that moment. Square 0 is
        // START and is left out.
        const PropertyTable table = openRunningTable(m_game);
        for (int n = 1; n < SquareCount; ++n) {
            const PropertyRecord r = table.read(n);
            const Holding h{r.owner, r.houses, r.mortgaged};
            expect(h == m_books.holdings[static_cast<std::size_t>(n)], where,
                   "holding of square " + std::to_string(n));
        }
    }

    const std::vector<std::string>& problems() const { return m_problems; }
    const std::map<std::string, int>& heardCounts() const { return m_counts; }
    const std::set<std::string>& seen() const { return m_seen; }

private:
    // One lost event leaves the books wrong from then on and can bring a difference at every later
    // one. Keeping the first ten keeps those nearest the cause.
    void expect(bool ok, const std::string& where, const std::string& what) {
        if (!ok && m_problems.size() < 10)
            m_problems.push_back(where + ": " + what);
    }

    std::int64_t& cash(int n) { return m_books.cash[static_cast<std::size_t>(n)]; }
    Holding& holding(int square) { return m_books.holdings[static_cast<std::size_t>(square)]; }

    void heard(const GameEvent& e) {
        const std::string name = EventNames[e.index()];
        ++m_counts[name];
        const std::string where = "event " + std::to_string(++m_heard) + " " + name;
        std::visit(Overloaded{
                       [&](const GameStarted& x) {
                           // Everybody stands on START, nobody is in jail and no square is owned.
                           // In a game of three, entries 1 to 3 are playing and 4 is not, though
                           // cash is entered for all four.
                           m_books = {};
                           m_books.current = 1;
                           for (int n = 1; n <= MaxPlayers; ++n) {
                               m_books.cash[n] = x.cash[n];
                               m_books.playing[n] = n <= x.players;
                           }
                           m_open = true;
                       },
                       [&](const DiceRolled& x) {
                           expect(x.player == m_books.current, where, "roll of another player");
                           expect(x.die1 >= 1 && x.die1 <= 6 && x.die2 >= 1 && x.die2 <= 6, where,
                                  "dice out of range");
                           // The count has to be above zero exactly when the dice match: 4 and 4
                           // with a count of 0 is a problem, and so is 4 and 5 with a count of 1.
                           expect((x.doubles > 0) == (x.die1 == x.die2), where, "doubles miscounted");
                           if (x.typed)
                               m_seen.insert("typed dice");
                           // The steps that the moves may still use up. A 2 and a 5 give 7; a roll
                           // that reaches DoublesToJail gives none, because the token then goes to
                           // jail without walking.
                           m_stepsDue = x.doubles >= rules::DoublesToJail ? 0 : x.die1 + x.die2;
                           m_doubles = x.doubles;
                       },
                       [&](const TokenMoved& x) {
                           expect(x.from == m_books.square[x.player], where, "moved from elsewhere");
                           switch (x.how) {
                           case MoveKind::Dice:
                               // A walk is told square by square, so the steps are counted down
                               // one at a time and a move too many is caught here.
                               expect(m_stepsDue > 0, where, "a step beyond the dice");
                               --m_stepsDue;
                               // A card also walks the token one square at a time and shares the
                               // next check, but its steps do not come out of the dice.
                               [[fallthrough]];
                           case MoveKind::Card:
                               // The remainder carries the walk over the end of the board: from
                               // SquareCount - 1 the next square has to be 0.
                               expect(x.to == (x.from + 1) % SquareCount, where, "not one step forward");
                               break;
                           case MoveKind::ToStart: expect(x.to == 0, where, "not to START"); break;
                           case MoveKind::ToJail: expect(x.to == rules::JailSquare, where, "not to jail"); break;
                           }
                           // Kept for JailEntered, which checks how the token last moved and from
                           // where.
                           m_lastMove = x;
                           m_books.square[x.player] = x.to;
                       },
                       [&](const StartBonusPaid& x) {
                           // The books know the new square from TokenMoved, so the move onto START
                           // has to be told before its bonus.
                           expect(m_books.square[x.player] == 0, where, "bonus away from START");
                           // Either the full bonus or, when START was only passed, nothing. An
                           // amount of 0 of another kind is a problem.
                           expect(x.amount == rules::PassStartBonus
                                      || (x.amount == 0 && x.how == StartBonusKind::Passed),
                                  where, "bonus of " + std::to_string(x.amount));
                           if (x.amount == 0)
                               m_seen.insert("START passed for nothing");
                           cash(x.player) += x.amount;
                       },
                       [&](const Landed& x) {
                           // After a roll of 7, seven moves must have come first. A landing told
                           // too early would find steps still open.
                           expect(m_stepsDue == 0, where, "landed before the dice were walked");
                           expect(x.square == m_books.square[x.player], where, "landed elsewhere");
                       },
                       [&](const TaxPaid& x) {
                           expect(x.square == m_books.square[x.player], where, "tax away from the tax square");
                           cash(x.player) -= x.amount;
                       },
                       [&](const RentPaid& x) {
                           expect(holding(x.square).owner == x.owner && !holding(x.square).mortgaged,
                                  where, "rent to someone who cannot collect it");
                           expect(x.square == m_books.square[x.payer], where, "rent away from the square");
                           // Both sides are booked from the one event, so rent taken from the
                           // payer but not given to the owner shows in the cash.
                           cash(x.payer) -= x.amount;
                           cash(x.owner) += x.amount;
                       },
                       [&](const SquareBought& x) {
                           // A purchase is from the bank alone; a square that passes between
                           // players is told as PropertySold.
                           expect(holding(x.square).owner == 0, where, "bought from a player");
                           cash(x.player) -= x.price;
                           holding(x.square).owner = x.player;
                       },
                       [&](const HouseBuilt& x) {
                           expect(holding(x.square).owner == x.player, where, "built on another's street");
                           // The event carries the number of houses after building. From 2 in the
                           // books only 3 will do, so a lost or repeated event shows at once.
                           expect(x.houses == holding(x.square).houses + 1, where, "not one house more");
                           cash(x.player) -= x.price;
                           holding(x.square).houses = x.houses;
                       },
                       [&](const HouseSold& x) {
                           expect(x.houses == holding(x.square).houses - 1, where, "not one house less");
                           cash(x.player) += x.price;
                           holding(x.square).houses = x.houses;
                       },
                       [&](const PropertyMortgaged& x) {
                           expect(!holding(x.square).mortgaged && holding(x.square).houses == 0, where,
                                  "mortgaged twice or with houses");
                           cash(x.player) += x.amount;
                           holding(x.square).mortgaged = true;
                       },
                       [&](const PropertyRedeemed& x) {
                           expect(holding(x.square).mortgaged, where, "redeemed unmortgaged");
                           cash(x.player) -= x.amount;
                           holding(x.square).mortgaged = false;
                       },
                       [&](const PropertySold& x) {
                           expect(holding(x.square).owner == x.seller, where, "sold another's square");
                           cash(x.seller) += x.price;
                           // Buyer 0 is the bank: nobody's cash is reduced and the houses go.
                           // Between players the price moves across and the houses stay. The
                           // mortgage flag is left alone on both paths, so the table has to keep
                           // it as well.
                           if (x.buyer != 0) {
                               cash(x.buyer) -= x.price;
                           } else {
                               holding(x.square).houses = 0;
                               m_seen.insert("sale to the bank");
                           }
                           holding(x.square).owner = x.buyer;
                       },
                       [&](const CardDrawn& x) {
                           expect(x.player == m_books.current, where, "card of another player");
                           expect(x.number >= 1 && x.number <= 15 && !x.text.empty() && !x.effect.empty(),
                                  where, "card " + std::to_string(x.number));
                           // Kept for a jail entry by card, which is judged by the last card
                           // drawn.
                           m_lastCard = x;
                       },
                       [&](const CardPayment& x) { cash(x.player) += x.amount; },
                       [&](const JailCardGained& x) { ++m_books.jailCards[x.player]; },
                       [&](const JailEntered& x) {
                           // The token has to be moved to the jail square before the entry is
                           // told. The reason given is then checked against what earlier events
                           // left behind: the doubles, the last move or the last card.
                           expect(m_books.square[x.player] == rules::JailSquare, where, "jailed elsewhere");
                           switch (x.why) {
                           case JailReason::ThreeDoubles:
                               expect(m_doubles == rules::DoublesToJail, where, "jailed for doubles never rolled");
                               m_seen.insert("jailed: doubles");
                               break;
                           case JailReason::GoToJailSquare:
                               expect(m_lastMove.how == MoveKind::ToJail && m_lastMove.from == rules::GoToJailSquare,
                                      where, "jailed by a square never stood on");
                               m_seen.insert("jailed: square");
                               break;
                           case JailReason::Card:
                               // The rules are indexed by the card's own number, without a shift;
                               // a card sends to jail when its target square is the jail.
                               expect(m_lastCard.deck == Deck::Luck
                                          && cardRules(Deck::Luck)[static_cast<std::size_t>(m_lastCard.number)].square
                                                 == rules::JailSquare,
                                      where, "jailed by a card never drawn");
                               m_seen.insert("jailed: card");
                               break;
                           }
                           m_books.inJail[x.player] = true;
                           m_books.jailTurns[x.player] = x.turns;
                       },
                       [&](const JailTurnSatOut& x) {
                           // With 2 turns left in the books the event has to say 1, so a skipped
                           // or repeated turn breaks the chain.
                           expect(x.turnsLeft == m_books.jailTurns[x.player] - 1, where, "not one turn less");
                           m_books.jailTurns[x.player] = x.turnsLeft;
                       },
                       [&](const JailLeft& x) {
                           expect(m_books.inJail[x.player], where, "left a jail he was not in");
                           m_books.inJail[x.player] = false;
                           // The turns go to zero however he leaves. Below, a fine costs cash and
                           // a card uses up one of his cards; serving the turns costs neither.
                           m_books.jailTurns[x.player] = 0;
                           if (x.how == JailExit::PaidFine)
                               cash(x.player) -= x.fine;
                           if (x.how == JailExit::UsedCard)
                               --m_books.jailCards[x.player];
                           m_seen.insert(x.how == JailExit::PaidFine   ? "jail: paid"
                                         : x.how == JailExit::UsedCard ? "jail: card"
                                                                       : "jail: served");
                       },
                       [&](const DebtRound& x) {
                           // A debt of 300 goes with cash of -300 in the books, so the payment
                           // that caused it has to be told before the round.
                           expect(x.debt > 0 && -x.debt == m_books.cash[x.player], where, "debt");
                       },
                       [&](const WentBankrupt& x) { m_books.playing[x.player] = false; },
                       [&](const GameEnded& x) {
                           // The losers must have been told bankrupt in earlier events, and the
                           // winner must still be playing.
                           for (int n = 1; n <= MaxPlayers; ++n)
                               expect(m_books.playing[n] == (n == x.winner), where, "winner not alone");
                       },
                       [&](const TurnPassed& x) {
                           expect(x.from == m_books.current, where, "turn passed by another");
                           m_books.current = x.to;
                       },
                       [&](const GameSaved& x) { m_saved[x.slot] = m_books; },
                       [&](const GameLoaded& x) {
                           expect(m_saved.count(x.slot) == 1, where, "loaded what was never saved");
                           // The books go back as a whole to those noted when the slot was saved.
                           // They are copied, so the same slot could be loaded again.
                           m_books = m_saved[x.slot];
                       },
                       [&](const SaveDeleted& x) { m_saved.erase(x.slot); },
                       [&](const GameCleared&) {},
                       [&](const TableEdited&) {},
                   },
                   e);
        // An event added later that changes a holding has to join this list, or its difference is
        // found only by the comparison after the whole step.
        compare(where, std::holds_alternative<GameStarted>(e) || std::holds_alternative<SquareBought>(e)
                           || std::holds_alternative<HouseBuilt>(e) || std::holds_alternative<HouseSold>(e)
                           || std::holds_alternative<PropertyMortgaged>(e)
                           || std::holds_alternative<PropertyRedeemed>(e)
                           || std::holds_alternative<PropertySold>(e) || std::holds_alternative<GameLoaded>(e));
    }

    Game& m_game;
    GameEvents::ListenerId m_id = 0;
    bool m_open = false;
    Books m_books;
    std::map<int, Books> m_saved;
    // This and the next three members carry facts from one event to a later one. They are not part
    // of Books, so a load does not bring them back; here loads come between rolls.
    int m_stepsDue = 0;
    int m_doubles = 0;
    TokenMoved m_lastMove;
    CardDrawn m_lastCard;
    long m_heard = 0;
    std::vector<std::string> m_problems;
    std::map<std::string, int> m_counts;
    std::set<std::string> m_seen;
};

class Silence : public Sounds {
public:
    void play(Cue) override {}
};

// One machine-played game as the autoplay command sets it up, with a save
// and a load in it, and, when asked, the dice typed by hand.
struct ScriptedGame {
    // The order of the members matters: game is built from those above it, and turn and books from
    // game. They are destroyed in reverse, so books unsubscribes while the game still exists.
    test::TempDir work;
    GameState state;
    BoardModel board{state};
    autoplay::Referee referee{false};
    autoplay::MachinePlayers players;
    Silence sounds;
    SeededRandom dice;
    test::FakeTimers timers;
    Game game;
    TurnCycle turn{game};
    BookKeeper books{game};

    // One seed serves both the players' choices and the dice. The players object is passed to the
    // game twice, because it fills two of its roles.
    explicit ScriptedGame(std::uint64_t seed)
        : players(referee, seed), dice(seed),
          game{state, board, players, players, sounds, dice, timers,
               Paths{VARKONDA_GAME_DIR, work.path().string()}} {
        board.follow(game.events);
        players.attach(game);
    }

    // ASSERT macros need a function that returns void, and they leave only this one: after a
    // failure the test goes on and still reports the books. The cap ends a game that finds no
    // winner.
    void play(int playerCount, bool typedDice, long saveAt, long loadAt, long cap) {
        startProgram(game);
        newGame(game);
        resetGame(game);
        choosePlayerCount(game, playerCount);
        ASSERT_TRUE(startGame(game, {"Anna", " Béla ", "Cili néni", "Ödön"}));
        state.typedDice = typedDice ? true : false;
        // Does nothing unless startGame() has told GameStarted, which opens the books.
        books.compare("set-up");
        for (long roll = 0; roll < cap; ++roll) {
            const std::string at = "roll " + std::to_string(roll);
            if (roll == saveAt) {
                ASSERT_EQ(saveIntoSlot(game, 2, "Könyvelt játék", readSaveIndex(game).record,
                                       "2026.01.01 12:00:00"),
                          SaveProblem::None);
                books.compare(at + ", save");
            }
            if (roll == loadAt) {
                ASSERT_EQ(loadSlot(game, 2), SaveProblem::None);
                // The flag is kept by the players and not by the slot. A game that ended on roll
                // 69 is put back at 70, and the old flag must not stop it at the check below.
                players.clearGameEnded();
                books.compare(at + ", load");
            }
            if (players.gameEnded() && !board.rollEnabled())
                break;
            // About one roll in 25 follows a visit to the mortgage window, and below one in 50
            // follows a trade, so holdings also change outside a roll.
            if (players.chance(0.04)) {
                turn.mortgageButton();
                books.compare(at + ", mortgage button");
            }
            if (players.chance(0.02)) {
                turn.tradeButton();
                books.compare(at + ", trade button");
            }
            turn.rollRequest();
            // The roll is played to its end before the comparison, so no half-finished step is
            // judged.
            ASSERT_TRUE(turn.playOut()) << at;
            books.compare(at);
            // From the first difference on the books no longer fit the game, and further rolls
            // would only repeat it.
            if (!books.problems().empty())
                return;
        }
    }
};

TEST(EventStream, ExplainsEveryChangeThroughWholeMachinePlayedGames) {
    struct Case {
        std::uint64_t seed;
        int players;
        bool typedDice;
    };
    // Gathered over all the games, since a single one need not bring every kind of event.
    std::map<std::string, int> heard;
    std::set<std::string> seen;
    bool ended = false;
    for (const Case& c : {Case{1, 2, false}, Case{2, 3, true}, Case{3, 4, false},
                          Case{4, 2, true}, Case{5, 3, false}}) {
        ScriptedGame g(c.seed);
        // Saved before roll 40 and loaded before roll 70, so the changes of thirty rolls have to
        // be taken back in the books as in the game. A game that is over well before 70 never
        // reaches the load.
        g.play(c.players, c.typedDice, 40, 70, 1500);
        std::ostringstream all;
        for (const std::string& p : g.books.problems())
            all << "\n  " << p;
        EXPECT_TRUE(g.books.problems().empty()) << "seed " << c.seed << ":" << all.str();
        for (const auto& [name, count] : g.books.heardCounts())
            heard[name] += count;
        seen.insert(g.books.seen().begin(), g.books.seen().end());
        ended = ended || g.players.gameEnded();
    }
    // The games are long and varied enough to tell every kind of event, so
    // the books above were kept through all of them.
    for (const char* name : EventNames) {
        if (MenuEvents.count(name) == 0) {
            // Indexing the map adds a missing name with 0, so an event that was never heard fails
            // here under its name.
            EXPECT_GT(heard[name], 0) << name << " never told";
        }
    }
    // Cases within an event that its count would not show: JailLeft could be told many times and
    // never once by a card.
    for (const char* what : {"typed dice", "START passed for nothing", "sale to the bank",
                             "jail: paid", "jail: card", "jail: served", "jailed: doubles",
                             "jailed: square", "jailed: card"})
        EXPECT_EQ(seen.count(what), 1u) << what << " never happened";
    // One game with a winner inside its 1 500 rolls is enough; the others may stop at the cap.
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace vk
