#pragma once

// The landing cards' rules on the running game: what a card shows when it
// opens and the rent it settles, the purchase, and the owner names. A rule
// that changes both the table and the cash writes the table first and moves
// the cash only once the table holds the change, so the two never disagree,
// whenever and however the card is closed.

#include "property/building.h"
#include "property/property_table.h"

#include <array>
#include <cstdint>
#include <string>

namespace vk {

struct Game;
struct GameState;

// Texts of the landing message.
inline constexpr const char* MortgagedMessage = " ZÁLOGBAN VAN !";
inline constexpr const char* InformationMessage = " I N F O R M Á C I Ó !";
inline constexpr const char* ForSale = "ELADÓ";
// A rent one of the two purses could not take (see game/purse.h).
inline constexpr const char* RentRefusedMessage = " A BÉRLETI DÍJ ELMARADT !";

enum class CardKind { Street, Railway, Utility };

// The owner as a card names him: the name without its blanks for a player
// 1-4, else "ELADÓ".
std::string ownerText(const GameState& state, int owner);

// "&Megvétel" is offered while the bank owns the square and the current
// player's cash is more than its price (equal is not enough).
bool purchaseOffered(const GameState& state, const PropertyRecord& record);
// The same for a square as the running table holds it now.
bool purchaseOffered(const Game& game, int square);

struct LandingRent {
    enum class Outcome {
        None,      // the bank's, the player's own, or no table in use
        Mortgaged, // another player's, mortgaged: nothing to pay
        Due,       // another player's: `amount` to `owner`
    };
    Outcome outcome = Outcome::None;
    int owner = 0;
    std::int64_t amount = 0;
    bool paid = false; // moved from the current player to the owner
};

// What a landing card shows when it opens, worked out before the window opens
// and handed to it (Windows::streetCard and the others). In landing mode the
// rent has been paid by the time this comes back; in information mode
// nothing changed.
struct CardOpening {
    bool tableInUse = false; // false before any game: the card shows nothing
    bool info = false;       // the street card opened from the board, not by a landing
    int square = 0;
    PropertyRecord record;   // as read at the opening
    std::string ownerText;
    std::string message;
    bool purchaseOffered = false;
    LandingRent rent;
    // The street card only: its group and whether building is offered.
    BuildFrame frame;
    bool buildingOffered = false;
    // The rent row to highlight, -1 for none (a house count outside 0-5).
    int rentRow = -1;
};

// The landing on the current player's square: each settles the rent of its
// kind of square and returns what the card shows.
CardOpening openStreetCard(Game& game);
CardOpening openRailwayCard(Game& game);
CardOpening openUtilityCard(Game& game);

// The street card of `square` as the table holds it now, settling nothing:
// the board's click shows it for information (info), and an open landing
// card takes its building frame again from it after the mortgage dialog.
// Without info a rent due is named in `rent` but neither paid nor told in
// `message`.
CardOpening streetCardView(const Game& game, int square, bool info);

// The owner texts of the four railways (5, 15, 25, 35) and of the two
// utilities (12, 28), in that order, from the running table.
std::array<std::string, 4> railwayOwners(const Game& game);
std::array<std::string, 2> utilityOwners(const Game& game);

enum class Purchase {
    Bought,
    NotOffered, // the bank no longer owns it, or the cash is not more than the price
    TableError, // the table is missing, lacks the record or cannot be written
};
// The current player buys the square: Owner in the table, then the price
// from his cash and his number on the board's owner mark.
Purchase buySquare(Game& game, int square);

// The message a player sees when the table refused a change.
std::string tableErrorMessage(const Game& game);

} // namespace vk
