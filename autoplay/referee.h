#pragma once

// The referee of a machine-played game. It keeps its own books of what the
// rules promised, worked out independently of the code that carries them
// out: every player's cash; every square's owner, houses and mortgage, and
// the names, prices and rents that no rule changes; every player's jail
// sentence and get-out-of-jail cards. It compares them with the table file
// and the game state at every step, and also finds a board that disagrees
// with the table, houses where none may stand, a token on no square, a jail
// sentence out of range. Everything it finds goes into a bounded list of
// violations.

#include "finance/jail.h"
#include "game/game_state.h"
#include "property/property_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vk {

struct Game;

namespace autoplay {

enum class DeckKind { Luck, Surprise };

class Referee {
public:
    // A referee that is off watches nothing: the same game at full speed.
    explicit Referee(bool on) : m_on(on) {}
    // The game watched; set once it has been built.
    void attach(Game& game) { m_game = &game; }
    bool on() const { return m_on; }

    // The books start from the game as it is now (after the set-up, and
    // after a load has put back a saved moment).
    void openBooks();

    // One money movement that a rule explains. Player 0 is the bank.
    void pay(int from, int to, std::int64_t amount, const char* rule);

    // What a rule has just done to the table, as the players' windows saw
    // it done: the books of the squares follow.
    void bought(int square, int player);
    void built(int street);
    void houseSold(int street);
    void mortgaged(int record, bool on);
    void soldToBank(int record);
    void traded(int record, int buyer);
    // The jail window's answer; the sentence it ends is settled with the
    // rest of the roll request.
    void jailAnswered(JailAnswer answer);

    // --- the road of one press of the roll button
    void beforeRollRequest();
    // After the request: did the dice start rolling?
    void afterRollRequest();
    // At the opening of any window or message box: the walk since the last
    // look is settled (START, taxes, card moves) and the books compared.
    void checkpoint(const char* where);
    // A card is on show: its variables are what the rest of the landing
    // applies.
    void cardDrawn(DeckKind deck, int card);
    // The roll has been played out to the end of its landing.
    void afterRoll();

    // The rent that the landing on `square` must have charged the current
    // player, from the table (which the rent leaves as it was), booked and
    // returned; 0 when none is due.
    std::int64_t expectRent(int square);

    // Board, table and state agree; called by the driver between presses.
    // Once the game is over nobody is current any more.
    void checkBoard(const char* where, bool gameOver);

    void violation(const std::string& what);
    int violationCount() const { return m_violationCount; }
    // The first few violations, in order (the list does not grow further).
    const std::vector<std::string>& violations() const { return m_violations; }

    // The books, for putting back together with a load.
    struct Books {
        std::array<std::int64_t, MaxPlayers + 1> cash{}; // entry 0: the bank
        // The table as the rules left it, index = record number.
        std::array<PropertyRecord, TableRecords + 1> table{};
        PerPlayer<bool> inJail{};
        PerPlayer<std::int16_t> jailTurns{};
        PerPlayer<std::int16_t> jailCards{};
    };
    Books books() const { return m_books; }
    void restoreBooks(const Books& books);

    static constexpr std::size_t KeptViolations = 20;

private:
    enum class Phase { Idle, Moving, AfterCard, Settled };
    void settleWalk();
    void settleCard();
    void compareCash(const char* where);
    void compareTable(const std::string& at, const std::array<PropertyRecord, TableRecords + 1>& found);
    void compareJail(const std::string& at);
    void settleJail();
    void expectJailed();
    PropertyRecord& booked(int record);

    Game* m_game = nullptr;
    bool m_on;
    bool m_booksOpen = false; // nothing is booked while the game is set up
    Books m_books;

    Phase m_phase = Phase::Idle;
    int m_me = 0;
    int m_from = 0;
    bool m_jailExpected = false;
    DeckKind m_deck = DeckKind::Luck;
    int m_cardSquare = 0;
    std::int32_t m_cardMoney = 0;
    std::int16_t m_cardGoto = 0;
    std::int16_t m_cardEachPlayer = 0;
    std::int16_t m_cardJailFree = 0;
    std::int16_t m_jailCardsBefore = 0;
    // The roll request: who pressed, and whether a double was pending.
    int m_requester = 0;
    bool m_doublePending = false;
    bool m_jailWindow = false;
    bool m_tablePromised = false; // a rule changed the table since the last look
    JailAnswer m_jailAnswer = JailAnswer::Stays;

    int m_violationCount = 0;
    std::vector<std::string> m_violations;
};

// Whole forints from numerator / denominator (denominator above 0), an exact
// half going to the even neighbour.
std::int64_t halfEven(std::int64_t numerator, std::int64_t denominator);

} // namespace autoplay
} // namespace vk
