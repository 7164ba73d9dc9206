#pragma once

// What happened in the game, told once, as it happens. The rules announce
// every change a player would want to hear about (money moved, a token
// stepped, a square changed hands, a player went to jail or out of the game)
// through the hub `Game::events`; a game log, statistics, an autosave,
// computer players or a screen reader listen there instead of watching the
// state.
//
// Each event is sent right after its change has been made in the state and
// the table, so a listener that reads the game while it hears the event sees
// the change and nothing that comes after it. Players are numbered 1-4
// (0 is the bank), squares 0-39, amounts are forints.

#include "game/game_state.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace vk {

// A game set up from the menus: every player on START with his cash. The
// cash is given for every player number, also those beyond the game, since
// a card charges them too.
struct GameStarted {
    int players = 0;
    PerPlayer<std::string> names{};
    PerPlayer<std::int32_t> cash{};
};

// The last pair of a roll. `doubles` counts the doubles in a row, this one
// included (3 sends the player to jail before he moves).
struct DiceRolled {
    int player = 0;
    int die1 = 0;
    int die2 = 0;
    bool typed = false; // entered by hand ("Kézi dobás")
    int doubles = 0;
};

enum class MoveKind {
    Dice,    // one step of the roll's walk
    Card,    // one step of a walk a card ordered
    ToStart, // a card put the token on START
    ToJail,  // square 30 or three doubles put the token in jail
};
// One step forward, or a jump for ToStart and ToJail.
struct TokenMoved {
    int player = 0;
    int from = 0;
    int to = 0;
    MoveKind how = MoveKind::Dice;
};

enum class StartBonusKind {
    Passed,   // stepped onto START; a luck card's walk passes it for nothing (amount 0)
    LandedOn, // the roll ended on START
    Card,     // a card put the token on START
};
struct StartBonusPaid {
    int player = 0;
    std::int64_t amount = 0;
    StartBonusKind how = StartBonusKind::Passed;
};

// The roll's walk ended here; the landing is settled next.
struct Landed {
    int player = 0;
    int square = 0;
};

struct TaxPaid {
    int player = 0;
    int square = 0;
    std::int64_t amount = 0;
};

struct RentPaid {
    int payer = 0;
    int owner = 0;
    int square = 0;
    std::int64_t amount = 0;
};

struct SquareBought {
    int player = 0;
    int square = 0;
    std::int64_t price = 0;
};

// `houses` is the street's count afterwards, 5 being a hotel.
struct HouseBuilt {
    int player = 0;
    int square = 0;
    int houses = 0;
    std::int64_t price = 0;
};
struct HouseSold {
    int player = 0;
    int square = 0;
    int houses = 0;
    std::int64_t price = 0;
};

struct PropertyMortgaged {
    int player = 0;
    int square = 0;
    std::int64_t amount = 0; // received
};
struct PropertyRedeemed {
    int player = 0;
    int square = 0;
    std::int64_t amount = 0; // paid
};

// To another player at an agreed price (houses and mortgage go with the
// square), or to the bank (buyer 0) at its value, its houses taken down.
struct PropertySold {
    int seller = 0;
    int buyer = 0;
    int square = 0;
    std::int64_t price = 0; // below 0: the seller paid the buyer
};

// The card as its window shows it. Card 0 is what a missing deck file gives.
struct CardDrawn {
    int player = 0;
    Deck deck = Deck::Luck;
    int number = 0;
    std::string text;   // the card's line in the deck file, or why there is none
    std::string effect; // what the card does, in a player's words
};
// Money a card moved: to the player who drew it, or from each other player
// (every player number, in the game or not, as the card has always charged).
struct CardPayment {
    int player = 0;
    std::int64_t amount = 0; // below 0: paid
};
struct JailCardGained {
    int player = 0;
    Deck deck = Deck::Luck;
};

enum class JailReason { GoToJailSquare, ThreeDoubles, Card };
struct JailEntered {
    int player = 0;
    JailReason why = JailReason::GoToJailSquare;
    int turns = 0; // turns to sit out
};

// A jailed player stays for this turn.
struct JailTurnSatOut {
    int player = 0;
    int turnsLeft = 0;
};

enum class JailExit { PaidFine, UsedCard, Served };
struct JailLeft {
    int player = 0;
    JailExit how = JailExit::Served;
    std::int64_t fine = 0;
};

// A player who is to roll owes money: he goes through the mortgage and trade
// windows first. Sent at each round.
struct DebtRound {
    int player = 0;
    std::int64_t debt = 0;
};

struct WentBankrupt {
    int player = 0;
    std::int64_t cash = 0;
};

struct GameEnded {
    int winner = 0;
};

struct TurnPassed {
    int from = 0;
    int to = 0;
};

// Slots 0-4, shown as "1. játszma" to "5. játszma".
struct GameSaved {
    int slot = 0;
    std::string name;
};
// The game now is the one the slot kept: a listener that keeps books takes
// them from what it knew at that save, or reads the game afresh. The
// autosave's game, put back at the start, comes as AutosaveSlot.
inline constexpr int AutosaveSlot = -1;
struct GameLoaded {
    int slot = 0;
};
// A slot emptied from the save dialog; what it kept can no longer be loaded.
struct SaveDeleted {
    int slot = 0;
};

// "Új játék" answered Yes: the board is empty and the master table's owners,
// houses and mortgages are cleared; the next game starts at GameStarted.
struct GameCleared {};

// The table editor wrote record `record` (1-39: its name, price, house price
// and rents), or, as record 0, cleared the owners, houses and mortgages of
// every record ("Nulláz").
struct TableEdited {
    int record = 0;
};

using GameEvent =
    std::variant<GameStarted, DiceRolled, TokenMoved, StartBonusPaid, Landed, TaxPaid, RentPaid,
                 SquareBought, HouseBuilt, HouseSold, PropertyMortgaged, PropertyRedeemed,
                 PropertySold, CardDrawn, CardPayment, JailCardGained, JailEntered,
                 JailTurnSatOut, JailLeft, DebtRound, WentBankrupt, GameEnded, TurnPassed,
                 GameSaved, GameLoaded, SaveDeleted, GameCleared, TableEdited>;

// The hub. Listeners hear every event in the order they subscribed; a
// listener may subscribe or unsubscribe anyone, itself included, while it
// hears one: who is unsubscribed hears nothing more, who subscribes hears
// from the next event on.
class GameEvents {
public:
    using Listener = std::function<void(const GameEvent&)>;
    using ListenerId = int;

    GameEvents() = default;
    // One game, one hub: a copy would leave the listeners on the old one.
    GameEvents(const GameEvents&) = delete;
    GameEvents& operator=(const GameEvents&) = delete;

    ListenerId subscribe(Listener listener);
    void unsubscribe(ListenerId id);
    void emit(const GameEvent& event);

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool gone = false; // unsubscribed during an emit, cleared away after it
    };
    // A deque: a listener subscribed during an emit does not move the one
    // that is running.
    std::deque<Entry> m_entries;
    ListenerId m_nextId = 1;
    int m_emitting = 0;
};

} // namespace vk
