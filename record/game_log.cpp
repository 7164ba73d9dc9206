/*
 * Turns game events into lines of Hungarian text and keeps them in one LogBook with the dice
 * record and the statistics. hear() takes each event from the subscription made in the
 * constructor: it first writes out a card walk that has ended, then adds the event's line, then
 * has count() update the statistics, and last calls m_changed if the lines changed. count() relies
 * on that order, since by then the book has been reset or the round raised. closeRound() reads
 * cash from the live GameState, and slotBytes() and slotLoaded() carry the whole book to and from
 * a saved slot.
 */
#include "record/game_log.h"

#include "info/board_readout.h"
#include "record/log_file.h"
#include "text/money.h"
#include "text/text.h"

#include <type_traits>

namespace vk {

namespace {

std::string money(std::int64_t amount) { return logMoney(amount); }
std::string squareName(int square) { return logSquareName(square); }

std::string deckName(Deck deck) { return deck == Deck::Luck ? "Szerencse" : "Meglepetés"; }

// Five stands for a hotel, so 5 gives "szálloda", 3 gives "3 ház" and 0 gives "nincs ház".
std::string houseCount(int houses) {
    if (houses >= 5)
        return "szálloda";
    if (houses <= 0)
        return "nincs ház";
    return std::to_string(houses) + " ház";
}

// Slots count from 0 but are shown from 1: slot 0 is "1. játszma".
std::string slotName(int slot) { return std::to_string(slot + 1) + ". játszma"; }

// The range is tested first, since a number outside 1 to MaxPlayers must not index playerInGame.
bool inGame(const GameState& s, int player) {
    return player >= 1 && player <= MaxPlayers && s.playerInGame[player];
}

} // namespace

std::string logMoney(std::int64_t amount) { return trimmed(formatMoney(amount)); }

// A square without a name line is told by its number, so 17 would read "17. mező".
std::string logSquareName(int square) {
    const std::optional<SquareNameLine> line = squareNameLine(square);
    return line ? line->name : std::to_string(square) + ". mező";
}

std::string fullLine(const LogLine& line) {
    return std::to_string(line.round) + ". kör – " + line.text;
}

// The callback holds this object's address, so the log must stay where it was made, and both
// events and state must outlive it. Events told before this point leave no line.
GameLog::GameLog(GameEvents& events, const GameState& state) : m_events(events), m_state(state) {
    m_id = m_events.subscribe([this](const GameEvent& e) { hear(e); });
}

// Without this the events would go on calling hear() on a log that is gone.
GameLog::~GameLog() { m_events.unsubscribe(m_id); }

// Gives the name as the state holds it at this moment. It is copied into the line's text, so a
// later change of name leaves older lines as they were. A number outside 1 to MaxPlayers is the
// bank, and a blank name becomes "2. játékos" for player 2.
std::string GameLog::name(int player) const {
    if (player < 1 || player > MaxPlayers)
        return "a bank";
    const std::string n = trimmed(m_state.playerName[player]);
    return n.empty() ? std::to_string(player) + ". játékos" : n;
}

// Stamps the line with the book's present round, so a caller that changes the round must do so
// before adding.
void GameLog::add(int player, std::string text) {
    m_book.lines.push_back({m_book.round, player, std::move(text)});
    // A tenth at a time, so that a long game does not move every line at
    // every event.
    if (m_book.lines.size() > MaxLogLines) {
        // Positions in the list shift when old lines go; the new generation tells a reader that
        // remembers a position to start again.
        ++m_generation;
        m_book.lines.erase(m_book.lines.begin(),
                           m_book.lines.begin()
                               + static_cast<std::ptrdiff_t>(m_book.lines.size() - MaxLogLines + MaxLogLines / 10));
    }
}

// Writes the single line of a card's walk once the walk is over. hear() calls it ahead of the
// event that ends the walk, so this line stands before that event's own and still bears the
// earlier round if the event is a turn passing.
void GameLog::flushCardWalk() {
    if (m_walkTo < 0)
        return;
    const int player = m_walkPlayer;
    const int to = m_walkTo;
    m_walkTo = -1;
    add(player, name(player) + " a kártya szerint továbblép: " + squareName(to));
}

void GameLog::hear(const GameEvent& event) {
    // Both are kept for the test at the end: a new game over a log of one line again leaves one
    // line, and only the generation shows the change.
    const std::size_t before = m_book.lines.size();
    const unsigned generation = m_generation;
    // The walk goes on through a step and through START passed on the way.
    const auto* step = std::get_if<TokenMoved>(&event);
    const auto* bonus = std::get_if<StartBonusPaid>(&event);
    // A Passed bonus must not close a card's walk: on a walk over START to square 5, the START
    // line comes first and the walk's line follows with 5. The LandedOn and Card bonuses do close
    // it, so the walk's line comes before theirs.
    const bool walking = (step && step->how == MoveKind::Card) || (bonus && bonus->how == StartBonusKind::Passed
                                                                   && m_walkTo >= 0);
    if (!walking)
        flushCardWalk();

    // The branch is picked by type at compile time, and a type without one adds no line and gives
    // no error. A new event therefore needs a branch here, and one in count() if it bears on the
    // statistics.
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, GameStarted>) {
                // Empties lines, dice and statistics together. It has to come before the round and
                // the first line are set, or they would go with the old book.
                m_book = {};
                m_book.round = 1;
                ++m_generation;
                std::string who;
                for (int n = 1; n <= e.players && n <= MaxPlayers; ++n)
                    who += (who.empty() ? "" : ", ") + name(n) + " (" + money(e.cash[n]) + ")";
                add(0, "Új játék kezdődik: " + who);
            } else if constexpr (std::is_same_v<E, DiceRolled>) {
                m_book.dice.add(e.player, e.die1, e.die2, e.typed);
                std::string text = name(e.player) + " dob: " + std::to_string(e.die1) + " + "
                                   + std::to_string(e.die2) + " = " + std::to_string(e.die1 + e.die2);
                // e.doubles takes this roll in too: a second double of 4 + 4 ends in "= 8 (dupla,
                // 2. egymás után)", a first one in "(dupla)".
                if (e.die1 == e.die2)
                    text += e.doubles > 1 ? " (dupla, " + std::to_string(e.doubles) + ". egymás után)" : " (dupla)";
                if (e.typed)
                    text += " (kézi dobás)";
                add(e.player, std::move(text));
            } else if constexpr (std::is_same_v<E, TokenMoved>) {
                // The roll's walk ends at Landed, the way into jail is told
                // by JailEntered, and START by its bonus.
                if (e.how == MoveKind::Card) {
                    // Each step overwrites the one before, so steps to 7, 8 and 9 leave 9 to be
                    // logged. No line is added yet, so m_changed is not called for a step.
                    m_walkPlayer = e.player;
                    m_walkTo = e.to;
                }
            } else if constexpr (std::is_same_v<E, StartBonusPaid>) {
                const std::string who = name(e.player);
                switch (e.how) {
                case StartBonusKind::Passed:
                    add(e.player, e.amount > 0 ? who + " áthalad a START mezőn – kap: " + money(e.amount)
                                               : who + " áthalad a START mezőn (a kártya útján nem jár érte pénz)");
                    break;
                case StartBonusKind::LandedOn:
                    add(e.player, who + " a START mezőre lép – ráadásként kap: " + money(e.amount));
                    break;
                case StartBonusKind::Card:
                    add(e.player, who + " a kártya szerint a START mezőre lép – kap: " + money(e.amount));
                    break;
                }
            } else if constexpr (std::is_same_v<E, Landed>) {
                add(e.player, name(e.player) + " megérkezik: " + squareName(e.square));
            } else if constexpr (std::is_same_v<E, TaxPaid>) {
                add(e.player, name(e.player) + " adót fizet: " + money(e.amount) + " (" + squareName(e.square) + ")");
            } else if constexpr (std::is_same_v<E, RentPaid>) {
                add(e.payer, name(e.payer) + " fizet " + money(e.amount) + " bérleti díjat – kap: " + name(e.owner)
                                 + " (" + squareName(e.square) + ")");
            } else if constexpr (std::is_same_v<E, SquareBought>) {
                add(e.player, name(e.player) + " vásárol: " + squareName(e.square) + " – ár: " + money(e.price));
            } else if constexpr (std::is_same_v<E, HouseBuilt>) {
                // e.houses is the number after building, so 5 means this step made the hotel.
                add(e.player, name(e.player) + (e.houses >= 5 ? " szállodát épít: " : " házat épít: ")
                                  + squareName(e.square) + " (most: " + houseCount(e.houses)
                                  + ") – ár: " + money(e.price));
            } else if constexpr (std::is_same_v<E, HouseSold>) {
                // Here e.houses is what remains after the sale: 4 left means a hotel went, 3 left
                // means the fourth house did.
                add(e.player, name(e.player) + (e.houses == 4 ? " szállodát ad el a banknak: " : " házat ad el a banknak: ")
                                  + squareName(e.square) + " (marad: " + houseCount(e.houses)
                                  + ") – kap: " + money(e.price));
            } else if constexpr (std::is_same_v<E, PropertyMortgaged>) {
                add(e.player, name(e.player) + " zálogba ad: " + squareName(e.square) + " – kap: " + money(e.amount));
            } else if constexpr (std::is_same_v<E, PropertyRedeemed>) {
                add(e.player, name(e.player) + " kivált a zálogból: " + squareName(e.square) + " – fizet: "
                                  + money(e.amount));
            } else if constexpr (std::is_same_v<E, PropertySold>) {
                // Buyer 0 is the bank. Between players the sign of the price tells who pays: 500
                // comes from the buyer, while -200 means the seller gives 200 along with the
                // square, so the sign is turned for the text.
                if (e.buyer == 0)
                    add(e.seller, name(e.seller) + " elad a banknak: " + squareName(e.square) + " – kap: "
                                      + money(e.price));
                else if (e.price >= 0)
                    add(e.seller, name(e.seller) + " elad: " + squareName(e.square) + " – vevő: " + name(e.buyer)
                                      + ", ár: " + money(e.price));
                else
                    add(e.seller, name(e.seller) + " elad: " + squareName(e.square) + " – vevő: " + name(e.buyer)
                                      + ", ráadásul az eladó fizet: " + money(-e.price));
            } else if constexpr (std::is_same_v<E, CardDrawn>) {
                const std::string text = trimmed(e.text);
                add(e.player, name(e.player) + " kártyát húz (" + deckName(e.deck)
                                  + (e.number > 0 ? ", " + std::to_string(e.number) + ". lap" : std::string())
                                  + "): " + text);
            } else if constexpr (std::is_same_v<E, CardPayment>) {
                // A card charges players no longer in the game too; the log
                // tells only about those who still play.
                if (e.player == m_state.currentPlayer || inGame(m_state, e.player)) {
                    // The sign gives the direction: 50 is logged as received, -50 as 50 paid.
                    if (e.amount >= 0)
                        add(e.player, name(e.player) + " kap a kártya szerint: " + money(e.amount));
                    else
                        add(e.player, name(e.player) + " fizet a kártya szerint: " + money(-e.amount));
                }
            } else if constexpr (std::is_same_v<E, JailCardGained>) {
                add(e.player, name(e.player) + " szabadulókártyát kap (" + deckName(e.deck) + ")");
            } else if constexpr (std::is_same_v<E, JailEntered>) {
                const char* why = e.why == JailReason::GoToJailSquare ? "a mező küldi"
                                  : e.why == JailReason::ThreeDoubles ? "három dupla egymás után"
                                                                      : "egy kártya küldi";
                add(e.player, name(e.player) + " börtönbe kerül (" + why + "), " + std::to_string(e.turns)
                                  + " körre");
            } else if constexpr (std::is_same_v<E, JailTurnSatOut>) {
                add(e.player, name(e.player) + " a börtönben marad, még " + std::to_string(e.turnsLeft) + " kör");
            } else if constexpr (std::is_same_v<E, JailLeft>) {
                const std::string who = name(e.player);
                switch (e.how) {
                case JailExit::PaidFine:
                    add(e.player, who + " kiszabadul a börtönből – fizet: " + money(e.fine));
                    break;
                case JailExit::UsedCard:
                    add(e.player, who + " kiszabadul a börtönből szabadulókártyával");
                    break;
                case JailExit::Served:
                    add(e.player, who + " letöltötte a büntetését, kiszabadul a börtönből");
                    break;
                }
            } else if constexpr (std::is_same_v<E, DebtRound>) {
                add(e.player, name(e.player) + " adóssága: " + money(e.debt)
                                  + " – dobás előtt zálogba adhat és eladhat");
            } else if constexpr (std::is_same_v<E, WentBankrupt>) {
                add(e.player, name(e.player) + " csődbe megy (pénze: " + money(e.cash) + ")");
            } else if constexpr (std::is_same_v<E, GameEnded>) {
                add(e.winner, "A játéknak vége, győztes: " + name(e.winner));
            } else if constexpr (std::is_same_v<E, TurnPassed>) {
                // Passing to the same or a lower number opens a new round: 2 to 4 stays in the
                // round, 4 to 1 starts the next, and so does 1 to 1. The round goes up before the
                // line is added, so "következik" already bears the new number.
                if (e.to <= e.from)
                    m_book.round += 1;
                add(e.to, name(e.to) + " következik");
            } else if constexpr (std::is_same_v<E, GameSaved>) {
                add(0, "A játék mentve: " + slotName(e.slot) + " (" + trimmed(e.name) + ")");
            } else if constexpr (std::is_same_v<E, GameLoaded>) {
                add(0, e.slot == AutosaveSlot ? std::string("A félbemaradt játék folytatódik")
                                               : "A játék betöltve: " + slotName(e.slot));
            } else if constexpr (std::is_same_v<E, SaveDeleted>) {
                add(0, "Mentés törölve: " + slotName(e.slot));
            } else if constexpr (std::is_same_v<E, GameCleared>) {
                add(0, "Új játék: a tábla üres, a játékosok nevére vár");
            } else if constexpr (std::is_same_v<E, TableEdited>) {
                add(0, e.record == 0 ? std::string("A táblaszerkesztő törölte a tulajdonosokat, házakat és zálogokat")
                                     : "A táblaszerkesztő módosította: " + std::to_string(e.record) + ". mező ("
                                           + squareName(e.record) + ")");
            }
        },
        event);
    // Has to follow the lines: GameStarted empties the book above, which would wipe statistics
    // counted earlier, and TurnPassed is counted with the round already raised.
    count(event);

    if ((m_book.lines.size() != before || m_generation != generation) && m_changed)
        m_changed();
}

void GameLog::count(const GameEvent& event) {
    GameStatistics& stats = m_book.statistics;
    // Gives no pointer for the bank or a number out of range, so rent with no player as owner
    // counts for the payer alone and entry 0 stays empty.
    auto of = [&stats](int player) -> PlayerStatistics* {
        return player >= 1 && player <= MaxPlayers ? &stats.player[static_cast<std::size_t>(player)] : nullptr;
    };
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, GameStarted>) {
                // The book was started afresh for the new game just now.
                stats.players = e.players;
                // The round stays 0, and both figures come from the event's cash: a start with
                // 1500 stands as 1500 in cash and in wealth.
                RoundStanding start;
                for (int n = 1; n <= e.players && n <= MaxPlayers; ++n) {
                    const auto i = static_cast<std::size_t>(n);
                    start.cash[i] = start.wealth[i] = e.cash[i];
                }
                stats.addStanding(start);
            } else if constexpr (std::is_same_v<E, RentPaid>) {
                if (PlayerStatistics* payer = of(e.payer))
                    payer->rentPaid += e.amount;
                if (PlayerStatistics* owner = of(e.owner)) {
                    // The total grows whatever the square; only the share by square needs a valid
                    // index.
                    owner->rentReceived += e.amount;
                    if (e.square >= 0 && e.square < SquareCount)
                        owner->rentBySquare[static_cast<std::size_t>(e.square)] += e.amount;
                }
            } else if constexpr (std::is_same_v<E, SquareBought>) {
                if (PlayerStatistics* p = of(e.player)) {
                    p->purchases += 1;
                    p->purchaseSpending += e.price;
                }
            } else if constexpr (std::is_same_v<E, HouseBuilt>) {
                if (PlayerStatistics* p = of(e.player))
                    p->housesBuilt += 1;
            } else if constexpr (std::is_same_v<E, CardDrawn>) {
                if (PlayerStatistics* p = of(e.player))
                    p->cardsDrawn += 1;
            } else if constexpr (std::is_same_v<E, JailEntered>) {
                if (PlayerStatistics* p = of(e.player))
                    p->timesJailed += 1;
            } else if constexpr (std::is_same_v<E, JailTurnSatOut>) {
                if (PlayerStatistics* p = of(e.player))
                    p->jailTurns += 1;
            } else if constexpr (std::is_same_v<E, TurnPassed>) {
                // The round was counted up as the turn came round.
                if (e.to <= e.from)
                    closeRound(m_book.round - 1);
            } else if constexpr (std::is_same_v<E, GameEnded>) {
                // The last round ends with the game, so its own number is used: an end in round 7
                // is entered as 7.
                closeRound(m_book.round);
            }
        },
        event);
}

void GameLog::closeRound(int round) {
    GameStatistics& stats = m_book.statistics;
    RoundStanding standing;
    standing.round = round;
    for (int n = 1; n <= stats.players && n <= MaxPlayers; ++n) {
        const auto i = static_cast<std::size_t>(n);
        standing.cash[i] = m_state.playerCash[i];
        // Standings are not worked out again later, so any taken before setHoldingsValue() is
        // called keep plain cash as their wealth.
        standing.wealth[i] = standing.cash[i] + (m_holdingsValue ? m_holdingsValue(n) : 0);
    }
    stats.addStanding(standing);
}

std::string GameLog::slotBytes() const { return encodeLogBook(m_book); }

// Puts the slot's book in place of the present one. The statistics may be started from m_state
// below, so the state must already hold the loaded game when this is called.
void GameLog::slotLoaded(const std::optional<std::string>& bytes) {
    // A walk still open belongs to the game that was left; its line would otherwise be written
    // into the loaded book.
    m_walkTo = -1;
    ++m_generation;
    // A missing file and one that cannot be decoded both end in an empty book; bytes still tells
    // them apart for the wording below.
    std::optional<LogBook> book = bytes ? decodeLogBook(*bytes) : std::nullopt;
    m_book = book ? std::move(*book) : LogBook{};
    if (!book) {
        m_book.round = 1;
        add(0, bytes ? "A mentett napló sérült, a napló innen indul"
                     : "Ehhez a mentéshez nem tartozik napló, a napló innen indul");
    }
    // A log saved before it kept statistics gives them from the load on,
    // starting with everybody's standing as loaded.
    if (m_book.statistics.players == 0) {
        m_book.statistics.players = m_state.playerCount;
        // The present round has not closed, so the standing is entered one before it: a log in
        // round 12 gets one for 11, and a fresh log in round 1 gets round 0.
        closeRound(m_book.round - 1);
    }
    if (m_changed)
        m_changed();
}

} // namespace vk
