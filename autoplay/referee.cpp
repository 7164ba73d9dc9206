/*
 * Keeps a second set of books on cash, property table and jail beside the running game, and
 * reports where the game's state departs from them. The rules' calls post what they are about to
 * change, while the effects of dice and cards are worked out here on their own. A roll passes
 * through beforeRollRequest, afterRollRequest, checkpoints, cardDrawn if a card comes up, and
 * afterRoll; m_phase remembers which part is still to be settled. Expected changes must be posted
 * before the next comparison, or a correct move is reported as a violation.
 */
#include "autoplay/referee.h"

#include "finance/cards.h"
#include "game/board_model.h"
#include "game/game.h"
#include "property/running_table.h"

#include <algorithm>
#include <string>

namespace vk::autoplay {

namespace {

constexpr std::int64_t StartMoney = 2000;
// Index 0 of the cash books, and also the owner number of an unsold square. The bank's balance may
// go below zero and is not compared with anything.
constexpr int Bank = 0;

// Guards the arrays indexed by player number: 0 is the bank, and a damaged state may hold any
// number.
bool isPlayer(int n) { return n >= 1 && n <= MaxPlayers; }

template <std::size_t N>
bool isOneOf(int square, const std::array<int, N>& squares) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

std::string who(int n) { return n == Bank ? std::string("the bank") : "player " + std::to_string(n); }

} // namespace

// Rounds a quotient to the nearest whole number, and a tie to the even neighbour: 5/2 gives 2, 7/2
// gives 4 and -5/2 gives -2. The denominator must be positive.
std::int64_t halfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) { // floor division
        quotient -= 1;
        remainder += denominator;
    }
    // After the floor step the remainder lies between 0 and the denominator, so doubling it
    // compares it with one half without fractions. For -5/2 the floor is -3 with remainder 1: a
    // tie, and -3 is odd, so it goes up to -2. Testing for "not 0" matters, since -3 % 2 is -1 in
    // C++.
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        quotient += 1;
    return quotient;
}

// Takes the game's present state as correct, so it has to run when the game stands between two
// rolls. Everything later is judged by the changes from here.
void Referee::openBooks() {
    const GameState& s = m_game->state;
    m_books = {};
    for (int n = 1; n <= MaxPlayers; ++n)
        m_books.cash[static_cast<std::size_t>(n)] = s.playerCash[n];
    {
        // The block ends the table object's life as soon as the records are copied.
        const PropertyTable table = openRunningTable(*m_game);
        for (int n = 1; n <= TableRecords; ++n)
            m_books.table[static_cast<std::size_t>(n)] = table.read(n);
    }
    m_books.inJail = s.playerInJail;
    m_books.jailTurns = s.jailTurnsLeft;
    m_books.jailCards = s.jailFreeCards;
    m_phase = Phase::Idle;
    // Until this is set, checkpoint does nothing, so a window that opens earlier isn't measured
    // against empty books.
    m_booksOpen = true;
}

// Puts back a set of books kept earlier, to go with a game state of the same moment. The phase
// returns to Idle, or a roll begun before would be settled against the wrong books.
void Referee::restoreBooks(const Books& books) {
    m_books = books;
    m_phase = Phase::Idle;
}

void Referee::violation(const std::string& what) {
    // The count goes on after the list of texts is full, so the total stays right while a badly
    // broken game can't fill the memory.
    ++m_violationCount;
    if (m_violations.size() < KeptViolations)
        m_violations.push_back(what);
}

// Moves money between two accounts, so the sum of all the books stays the same. A negative amount
// turns the direction round: pay(Bank, 2, -300) takes 300 from player 2. Nothing stops a balance
// from going below zero, as a player may be in debt until he raises cash.
void Referee::pay(int from, int to, std::int64_t amount, const char* /*rule*/) {
    if (!m_on)
        return;
    m_books.cash[static_cast<std::size_t>(from)] -= amount;
    m_books.cash[static_cast<std::size_t>(to)] += amount;
}

PropertyRecord& Referee::booked(int record) {
    // Each change of the table goes through here, and the flag makes the next checkpoint compare
    // the whole table.
    m_tablePromised = true;
    static PropertyRecord nowhere;
    if (record < 1 || record > TableRecords) {
        // The caller writes through the reference it gets back, so a bad number still needs a
        // record to write to. This spare one is emptied each time and belongs to no square.
        violation("a rule changed record " + std::to_string(record) + ", which is not on the board");
        nowhere = {};
        return nowhere;
    }
    return m_books.table[static_cast<std::size_t>(record)];
}

// Books the owner only. The price has to be posted through pay as well, or the next comparison of
// cash reports it.
void Referee::bought(int square, int player) {
    if (m_on)
        booked(square).owner = static_cast<std::int16_t>(player);
}

// The count isn't held to 0..5 here; checkBoard tests the range on the game's own table.
void Referee::built(int street) {
    if (m_on)
        booked(street).houses += 1;
}

void Referee::houseSold(int street) {
    if (m_on)
        booked(street).houses -= 1;
}

void Referee::mortgaged(int record, bool on) {
    if (m_on)
        booked(record).mortgaged = on ? true : false;
}

void Referee::soldToBank(int record) {
    if (!m_on)
        return;
    // The bank takes the square as it is, mortgage mark and all.
    PropertyRecord& r = booked(record);
    r.owner = 0;
    r.houses = 0;
}

// Only the owner changes: a mortgage mark goes over to the buyer with the square, and the price is
// posted separately.
void Referee::traded(int record, int buyer) {
    if (m_on)
        booked(record).owner = static_cast<std::int16_t>(buyer);
}

void Referee::jailAnswered(JailAnswer answer) {
    if (!m_on)
        return;
    // Only noted here. settleJail books the answer later, after it has taken off the turn being
    // served.
    m_jailWindow = true;
    m_jailAnswer = answer;
}

void Referee::compareCash(const char* where) {
    const GameState& s = m_game->state;
    // Starts at 1 because the bank has no counterpart in the game's state.
    for (int n = 1; n <= MaxPlayers; ++n) {
        auto& booked = m_books.cash[static_cast<std::size_t>(n)];
        if (booked == s.playerCash[n])
            continue;
        // With 1500 in the books and 1700 in the game, this reports the player once; then the
        // bank's account loses 200 and the player's rises to 1700, so the sum of the books holds.
        violation(std::string(where) + ": " + who(n) + " has " + std::to_string(s.playerCash[n])
                  + " Ft, no rule explains it (the books say " + std::to_string(booked) + ")");
        // Booked as a gift of the bank, so that one fault is reported once.
        m_books.cash[Bank] -= s.playerCash[n] - booked;
        booked = s.playerCash[n];
    }
}

namespace {

// The first field in which the table differs from the books, in words.
std::string difference(const PropertyRecord& found, const PropertyRecord& booked) {
    // Must be called with two records that differ, since the last return names the reserved field
    // by elimination, without testing it. Only the first difference is told, in the order of the
    // tests.
    const auto field = [](const char* what, long long has, long long should) {
        return std::string(what) + " " + std::to_string(has) + ", the rules left " + std::to_string(should);
    };
    if (found.owner != booked.owner)
        return field("owner", found.owner, booked.owner);
    if (found.houses != booked.houses)
        return field("houses", found.houses, booked.houses);
    if (found.mortgaged != booked.mortgaged)
        return field("mortgage mark", found.mortgaged, booked.mortgaged);
    if (found.price != booked.price)
        return field("price", found.price, booked.price);
    if (found.housePrice != booked.housePrice)
        return field("house price", found.housePrice, booked.housePrice);
    for (std::size_t k = 0; k < found.rent.size(); ++k)
        if (found.rent[k] != booked.rent[k])
            return field(("rent " + std::to_string(k)).c_str(), found.rent[k], booked.rent[k]);
    if (found.name != booked.name)
        return "name '" + found.name + "', the rules left '" + booked.name + "'";
    return field("last field", found.reserved, booked.reserved);
}

} // namespace

// Compares records the caller has already read, so checkBoard can go on using the same copy for
// its own tests.
void Referee::compareTable(const std::string& at, const std::array<PropertyRecord, TableRecords + 1>& found) {
    for (int n = 1; n <= TableRecords; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (found[i] == m_books.table[i])
            continue;
        violation(at + "square " + std::to_string(n) + " has " + difference(found[i], m_books.table[i]));
        // Booked as found, so that one fault is reported once.
        m_books.table[i] = found[i];
    }
}

void Referee::compareJail(const std::string& at) {
    const GameState& s = m_game->state;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (s.playerInJail[n] != m_books.inJail[i] || s.jailTurnsLeft[n] != m_books.jailTurns[i])
            violation(at + who(n) + " has playerInJail " + std::to_string(s.playerInJail[n]) + " and "
                      + std::to_string(s.jailTurnsLeft[n]) + " jail turns, the rules left "
                      + std::to_string(m_books.inJail[i]) + " and " + std::to_string(m_books.jailTurns[i]));
        if (s.jailFreeCards[n] != m_books.jailCards[i])
            violation(at + who(n) + " holds " + std::to_string(s.jailFreeCards[n])
                      + " get-out-of-jail cards, the rules left " + std::to_string(m_books.jailCards[i]));
        // Taken over as found, whether or not they differed, so that one fault isn't reported
        // again at each later press.
        m_books.inJail[i] = s.playerInJail[n];
        m_books.jailTurns[i] = s.jailTurnsLeft[n];
        m_books.jailCards[i] = s.jailFreeCards[n];
    }
}

void Referee::beforeRollRequest() {
    if (!m_on)
        return;
    m_phase = Phase::Idle;
    // Changes made between the presses, such as a trade or a mortgage, must be in the books by
    // now.
    compareCash("before the roll");
    const GameState& s = m_game->state;
    // Before anyone has had the turn the current player may be 0, and the request then counts as
    // player 1's.
    m_requester = s.currentPlayer <= 0 ? 1 : s.currentPlayer;
    // Kept from before the request, because the request may change it and settleJail has to judge
    // by the old value.
    m_doublePending = s.doublesRolled;
    // An answer left from an earlier request must not count for this one.
    m_jailWindow = false;
}

// The jail part of a roll request: a sentence served to its end is over; a
// jailed player without a pending double sits one turn of it and answers the
// jail window, which may end it.
void Referee::settleJail() {
    const GameState& s = m_game->state;
    const int me = m_requester;
    // Copied and cleared at once, so that each opening of the window is used for one settlement
    // only, whichever return is taken.
    const bool windowOpened = m_jailWindow;
    m_jailWindow = false;
    // A request still in debt, or ended by bankruptcy, never reaches the jail.
    if (!isPlayer(me) || s.playerCount == 0 || !s.playerInGame[me] || s.playerCash[me] < 0) {
        if (windowOpened)
            violation("the jail window opened for " + who(me) + " before his debt was settled");
        return;
    }
    const auto i = static_cast<std::size_t>(me);
    // A sentence that has run down to 0 turns is closed here, at the player's next request, and
    // not in the request that used up the last turn.
    if (m_books.jailTurns[i] == 0)
        m_books.inJail[i] = false;
    const bool serving = !m_doublePending && m_books.inJail[i] && m_books.jailTurns[i] > 0;
    if (!serving) {
        if (windowOpened)
            violation("the jail window opened for " + who(me) + ", who is not serving a sentence");
        return;
    }
    // The turn is used up first, whatever the answer. With 2 turns left, staying leaves 1, while
    // the fine or a card leaves 0 and frees him at once. With 1 left, staying leaves 0 and the
    // mark stays until the next request.
    m_books.jailTurns[i] -= 1;
    if (!windowOpened) {
        violation(who(me) + " sits in jail and the jail window did not open");
        return;
    }
    // The fine's money isn't booked here: cash was compared before this call, so pay must have
    // posted it already.
    if (m_jailAnswer == JailAnswer::PaidFine || m_jailAnswer == JailAnswer::UsedCard) {
        m_books.jailTurns[i] = 0;
        m_books.inJail[i] = false;
    }
    if (m_jailAnswer == JailAnswer::UsedCard)
        m_books.jailCards[i] -= 1;
}

void Referee::afterRollRequest() {
    if (!m_on)
        return;
    compareCash("roll request");
    settleJail();
    const GameState& s = m_game->state;
    m_jailExpected = false;
    // A running dice timer shows that the request led to a roll; a request stopped by debt or jail
    // leaves it off, and there is no walk to settle. The position is read now, before the token
    // moves, as settleWalk counts from it.
    if (m_game->timers.enabled(TimerId::Dice) && isPlayer(s.currentPlayer)) {
        m_phase = Phase::Moving;
        m_me = s.currentPlayer;
        m_from = s.playerPosition[m_me];
    } else {
        m_phase = Phase::Idle;
    }
}

void Referee::checkpoint(const char* where) {
    if (!m_on || !m_booksOpen)
        return;
    // Settled before the cash is compared, so that START money, tax and card money are in the
    // books by then. Both functions set the phase to Settled, so a second window in the same roll
    // doesn't book them twice.
    if (m_phase == Phase::Moving)
        settleWalk();
    else if (m_phase == Phase::AfterCard)
        settleCard();
    compareCash(where);
    // The table too, once a rule has promised a change of it: the window
    // that opens next must find the promise kept (between presses the whole
    // table is compared anyway). The jail is compared only between presses,
    // since a request changes it before its window opens.
    if (!m_tablePromised)
        return;
    // Cleared before comparing, so the table is read again only after another rule has changed it.
    m_tablePromised = false;
    std::array<PropertyRecord, TableRecords + 1> records;
    {
        const PropertyTable table = openRunningTable(*m_game);
        for (int n = 1; n <= TableRecords; ++n)
            records[static_cast<std::size_t>(n)] = table.read(n);
    }
    compareTable(std::string(where) + ": ", records);
}

void Referee::settleWalk() {
    const GameState& s = m_game->state;
    m_phase = Phase::Settled;
    if (s.die1 < 1 || s.die1 > 6 || s.die2 < 1 || s.die2 > 6)
        violation("dice " + std::to_string(s.die1) + " and " + std::to_string(s.die2));
    // The third double in a row: the player is jailed before the first step.
    if (s.doublesCount >= rules::DoublesToJail && s.playerPosition[m_me] == m_from) {
        // No step is taken, so neither START nor tax is booked; afterRoll checks the jailing.
        m_jailExpected = true;
        return;
    }
    const int steps = s.die1 + s.die2;
    // From square SquareCount - 3 a roll of 5 leads to square 2, and the sum before the remainder
    // shows that START was passed.
    const int to = (m_from + steps) % SquareCount;
    if (s.playerPosition[m_me] != to)
        violation(who(m_me) + " rolled " + std::to_string(steps) + " from square "
                  + std::to_string(m_from) + " and stands on " + std::to_string(s.playerPosition[m_me]));
    if (m_from + steps >= SquareCount)
        pay(Bank, m_me, StartMoney, "START passed");
    // Landing exactly on START meets the test above too, so it brings 2000 twice, 4000 in all.
    if (to == 0)
        pay(Bank, m_me, StartMoney, "START reached");
    if (to == rules::IncomeTaxSquare)
        pay(m_me, Bank, rules::IncomeTax, "tax");
    if (to == rules::ExtraTaxSquare)
        pay(m_me, Bank, rules::ExtraTax, "tax");
    // Only the expectation is noted: the check above still wants the token on this square, and the
    // move to jail is tested at the end of the roll.
    if (to == rules::GoToJailSquare)
        m_jailExpected = true;
}

void Referee::cardDrawn(DeckKind deck, int card) {
    if (!m_on)
        return;
    const GameState& s = m_game->state;
    m_deck = deck;
    // Square and card count are taken before the card has its effect; settleCard compares with
    // them afterwards.
    m_cardSquare = s.playerPosition[m_me];
    m_jailCardsBefore = s.jailFreeCards[m_me];
    // This replaces the phase, so the walk must have been settled by a checkpoint before the card
    // is drawn, or its START money would never be booked.
    m_phase = Phase::AfterCard;

    // What the card does follows from its number alone; the houses of a
    // repair card are counted here from the table. The settling is then
    // checked against these books.
    const Deck kind = deck == DeckKind::Luck ? Deck::Luck : Deck::Surprise;
    if (card < 0 || card > 15) {
        violation("card number " + std::to_string(card));
        // Neutral values, so that settleCard expects neither money nor a move from an unknown
        // card.
        m_cardMoney = 0;
        m_cardGoto = -1;
        m_cardEachPlayer = 0;
        m_cardJailFree = 0;
        return;
    }
    std::int64_t houses = 0;
    {
        const PropertyTable table = openRunningTable(*m_game);
        for (int n = 1; n <= TableRecords; ++n) {
            const PropertyRecord r = table.read(n);
            // Counts houses, not streets: two streets with 3 and 5 houses give 8.
            if (r.owner == m_me && r.houses > 0)
                houses += r.houses;
        }
    }
    const CardVariables expected =
        cardVariables(cardRules(kind)[static_cast<std::size_t>(card)], s.playerCount, m_cardSquare, houses);
    m_cardMoney = expected.money;
    m_cardGoto = expected.goTo;
    m_cardEachPlayer = expected.eachPlayer;
    m_cardJailFree = expected.jailFree;
}

void Referee::settleCard() {
    const GameState& s = m_game->state;
    m_phase = Phase::Settled;
    // A card that costs money has a negative amount here, which pay turns into a payment to the
    // bank.
    pay(Bank, m_me, m_cardMoney, "card");

    // Unless the card moves him, the player is expected where he drew it.
    int expectedSquare = m_cardSquare;
    if (m_cardGoto == 0) {
        pay(Bank, m_me, StartMoney, "card to START");
        expectedSquare = 0;
    } else if (m_deck == DeckKind::Luck) {
        // A luck card's walk never pays for START.
        if (m_cardGoto == 1 || m_cardGoto == rules::JailSquare)
            expectedSquare = m_cardGoto;
        // A luck card that sends to jail must also set the sentence, which expectJailed tests; the
        // square alone wouldn't be enough.
        if (m_cardGoto == rules::JailSquare)
            m_jailExpected = true;
    } else if (m_cardGoto >= 1 && m_cardGoto < SquareCount) {
        expectedSquare = m_cardGoto;
        // A card walk goes forward, so a target with a lower number means START lay on the way:
        // from 22 to 5 brings 2000, from 7 to 24 nothing.
        if (m_cardGoto < m_cardSquare)
            pay(Bank, m_me, StartMoney, "START passed on a card walk");
    }
    // Where a jailing is due the token's square isn't tested here, since expectJailed tests it at
    // the end of the roll.
    if (expectedSquare == rules::GoToJailSquare)
        m_jailExpected = true;
    else if (s.playerPosition[m_me] != expectedSquare && !m_jailExpected)
        violation("after a card with goto " + std::to_string(m_cardGoto) + " from square "
                  + std::to_string(m_cardSquare) + " " + who(m_me) + " stands on "
                  + std::to_string(s.playerPosition[m_me]));

    // The other players pay the bank, not the drawer; what he gets can reach him only through
    // m_cardMoney above. The sign is turned because the field is negative when they pay.
    if (m_cardEachPlayer < 0) {
        for (int n = 1; n <= MaxPlayers; ++n)
            if (n != m_me)
                pay(n, Bank, -std::int64_t{m_cardEachPlayer}, "card, every other player");
    }
    const int cardsExpected = m_jailCardsBefore + (m_cardJailFree > 0 ? 1 : 0);
    if (s.jailFreeCards[m_me] != cardsExpected)
        violation(who(m_me) + " holds " + std::to_string(s.jailFreeCards[m_me])
                  + " get-out-of-jail cards, expected " + std::to_string(cardsExpected));
    // Booked after the test above, so that compareJail finds the new card in the books.
    if (m_cardJailFree > 0)
        m_books.jailCards[static_cast<std::size_t>(m_me)] += 1;
}

void Referee::expectJailed() {
    const GameState& s = m_game->state;
    if (s.playerPosition[m_me] != rules::JailSquare || !s.playerInJail[m_me]
        || s.jailTurnsLeft[m_me] != rules::JailTurnsWhenJailed)
        violation(who(m_me) + " should sit in jail: square " + std::to_string(s.playerPosition[m_me])
                  + ", playerInJail " + std::to_string(s.playerInJail[m_me]) + ", jailTurnsLeft "
                  + std::to_string(s.jailTurnsLeft[m_me]));
    // The books take the full sentence even if the game didn't set it, so later comparisons go by
    // the rule.
    const auto i = static_cast<std::size_t>(m_me);
    m_books.inJail[i] = true;
    m_books.jailTurns[i] = rules::JailTurnsWhenJailed;
}

void Referee::afterRoll() {
    if (!m_on)
        return;
    // Copied because the settling changes m_phase, and the tests below need to know whether a roll
    // took place at all.
    const Phase phase = m_phase;
    if (phase == Phase::Moving)
        settleWalk();
    else if (phase == Phase::AfterCard)
        settleCard();
    compareCash("end of the roll");
    // Without a roll the turn doesn't pass, so there is no jailing or next player to check.
    if (phase == Phase::Idle)
        return;
    m_phase = Phase::Idle;
    if (m_jailExpected)
        expectJailed();

    // A double keeps the turn; otherwise it goes to the next player in the game.
    const GameState& s = m_game->state;
    const BoardModel& board = m_game->board;
    int next = m_me;
    if (!s.doublesRolled) {
        for (int k = 1; k <= MaxPlayers; ++k) {
            // Goes round the table from the next seat: after the last player number it wraps to 1.
            // The last k comes back to m_me himself, so the turn stays with him if nobody else has
            // a token.
            const int n = (m_me - 1 + k) % MaxPlayers + 1;
            if (board.tokenShown(n)) {
                next = n;
                break;
            }
        }
    }
    if (s.currentPlayer != next)
        violation("after the roll of " + who(m_me) + " the turn is with " + who(s.currentPlayer)
                  + ", expected " + who(next));
}

// Works out the rent the current player owes on this square, books it and returns it. It has to
// run before the game moves the money, and the square must be a street, a railway or a utility,
// since whatever isn't one of the first two is charged as a utility.
std::int64_t Referee::expectRent(int square) {
    if (!m_on)
        return 0;
    const GameState& s = m_game->state;
    const int me = s.currentPlayer;
    const PropertyTable table = openRunningTable(*m_game);
    const PropertyRecord r = table.read(square);
    const int owner = r.owner;
    // The bank's squares, the player's own and mortgaged ones cost nothing, and nothing is booked.
    if (!isPlayer(owner) || owner == me || r.mortgaged)
        return 0;

    std::int64_t rent = 0;
    if (isStreet(square)) {
        // The number of houses is the index into the rents, so a damaged count is kept out and
        // leaves the rent at 0.
        if (r.houses >= 0 && r.houses <= 5)
            rent = r.rent[static_cast<std::size_t>(r.houses)];
        const StreetGroup& g = StreetGroups[static_cast<std::size_t>(streetGroupOf(square))];
        bool whole = true;
        for (int i = 0; i < g.size; ++i)
            whole = whole && table.read(g.streets[static_cast<std::size_t>(i)]).owner == owner;
        // Only a complete group without a house on this street doubles: a base rent of 50 becomes
        // 100, while with one house rent[1] applies as it stands. Mortgaged streets still count
        // towards the group.
        if (whole && r.houses == 0)
            rent *= 2;
    } else if (isOneOf(square, rules::RailwaySquares)) {
        int owned = 0;
        for (int railway : rules::RailwaySquares)
            owned += table.read(railway).owner == owner ? 1 : 0;
        // The rents are indexed from 0, so three railways of one owner take rent[2].
        if (owned >= 1)
            rent = r.rent[static_cast<std::size_t>(owned - 1)];
    } else {
        const int owned = (table.read(rules::ElectricitySquare).owner == owner ? 1 : 0)
                          + (table.read(rules::WaterSquare).owner == owner ? 1 : 0);
        // With dice 4 and 3 an owner of one utility gets 700, an owner of both 1400.
        rent = std::int64_t{s.die1 + s.die2} * (owned == 2 ? 200 : 100);
    }
    pay(me, owner, rent, "rent");
    return rent;
}

// The full check between presses. Comparing with the books finds changes no rule explains; the
// tests after it look for states the rules forbid, which would go unseen if books and game shared
// the same mistake.
void Referee::checkBoard(const char* where, bool gameOver) {
    if (!m_on)
        return;
    compareCash(where);
    const GameState& s = m_game->state;
    const BoardModel& board = m_game->board;
    const std::string at = std::string(where) + ": ";

    std::array<PropertyRecord, TableRecords + 1> records;
    {
        const PropertyTable table = openRunningTable(*m_game);
        if (table.recordCount() < TableRecords)
            violation(at + "the table holds " + std::to_string(table.recordCount()) + " records");
        for (int n = 1; n <= TableRecords; ++n)
            records[static_cast<std::size_t>(n)] = table.read(n);
    }
    compareTable(at, records);
    compareJail(at);
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord& r = records[static_cast<std::size_t>(n)];
        // An unsold square must carry an empty mark, so any owner outside the player numbers gives
        // an empty text.
        const std::string mark = isPlayer(r.owner) ? std::to_string(r.owner) : std::string();
        if (board.ownerMark(n) != mark)
            violation(at + "square " + std::to_string(n) + " is marked '" + board.ownerMark(n)
                      + "', the table says owner " + std::to_string(r.owner));
        if (r.houses < 0 || r.houses > 5)
            violation(at + "square " + std::to_string(n) + " has " + std::to_string(r.houses) + " houses");
        // The tests that follow concern houses only, so a square without them is done.
        if (r.houses == 0)
            continue;
        if (!isStreet(n)) {
            violation(at + "houses on square " + std::to_string(n) + ", which is no street");
            continue;
        }
        if (r.mortgaged)
            violation(at + "houses on the mortgaged street " + std::to_string(n));
        const StreetGroup& g = StreetGroups[static_cast<std::size_t>(streetGroupOf(n))];
        for (int i = 0; i < g.size; ++i) {
            const int other = g.streets[static_cast<std::size_t>(i)];
            // The owner must be a player as well, otherwise houses on a group held entirely by the
            // bank would pass. The break reports a street once, however many of its neighbours are
            // missing.
            if (!isPlayer(r.owner) || records[static_cast<std::size_t>(other)].owner != r.owner) {
                violation(at + "houses on street " + std::to_string(n) + " of an incomplete group");
                break;
            }
        }
    }

    for (int n = 1; n <= MaxPlayers; ++n) {
        const bool inGame = s.playerInGame[n];
        // afterRoll finds the next player by the tokens shown, so they have to agree with the
        // state.
        if (board.tokenShown(n) != inGame)
            violation(at + "the token of " + who(n) + (board.tokenShown(n) ? " is" : " is not")
                      + " shown, playerInGame " + std::to_string(s.playerInGame[n]));
        if (s.playerPosition[n] < 0 || s.playerPosition[n] >= SquareCount)
            violation(at + who(n) + " on square " + std::to_string(s.playerPosition[n]));
        if (s.jailTurnsLeft[n] < 0 || s.jailTurnsLeft[n] > rules::JailTurnsWhenJailed)
            violation(at + who(n) + " has " + std::to_string(s.jailTurnsLeft[n]) + " jail turns");
        if (s.jailFreeCards[n] < 0)
            violation(at + who(n) + " holds " + std::to_string(s.jailFreeCards[n]) + " jail cards");
    }
    // Once the game is over the current player may be anyone, so this is tested only while it
    // runs.
    if (!gameOver && (!isPlayer(s.currentPlayer) || !s.playerInGame[s.currentPlayer]))
        violation(at + "the current player " + std::to_string(s.currentPlayer) + " is not in the game");
}

} // namespace vk::autoplay
