#pragma once

// The variables of the running game. Every window reads and writes them
// directly.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vk {

inline constexpr int MaxPlayers = 4;
inline constexpr int SquareCount = 40;

// The fixed rules of the game.
namespace rules {
inline constexpr std::int32_t StartingCash = 15000;
inline constexpr std::int32_t PassStartBonus = 2000;
inline constexpr std::int32_t LandOnStartBonus = 2000; // on top of passing: 4000 in all
inline constexpr std::int32_t IncomeTax = 2000;        // square 4
inline constexpr std::int32_t ExtraTax = 1000;         // square 38
inline constexpr int IncomeTaxSquare = 4;
inline constexpr int ExtraTaxSquare = 38;
inline constexpr int JailSquare = 10;
inline constexpr int GoToJailSquare = 30;
inline constexpr std::int16_t JailTurnsWhenJailed = 3;
inline constexpr std::int32_t JailFine = 500;
inline constexpr int DoublesToJail = 3;
inline constexpr int LongestCardWalk = 40;
inline constexpr std::array<int, 3> LuckSquares{2, 17, 33};
inline constexpr std::array<int, 3> SurpriseSquares{7, 22, 36};
inline constexpr std::array<int, 4> RailwaySquares{5, 15, 25, 35};
inline constexpr int ElectricitySquare = 12;
inline constexpr int WaterSquare = 28;
inline constexpr const char* LuckDeckFile = "Lucky.txt";
inline constexpr const char* SurpriseDeckFile = "Surprise.txt";
inline constexpr const char* MasterTableFile = "SaveTab.dat";
} // namespace rules

// Indexed by player number 1-4, entry 0 unused: the number is also what the
// table's owner field, the saved games and the owner marks hold (0 being the
// bank), so no index is converted at any file boundary.
template <typename T>
using PerPlayer = std::array<T, MaxPlayers + 1>;

// Who plays a seat: a person at the keyboard, or the computer at one of its
// two strengths ("Kezdő", "Haladó").
enum class Seat : std::uint8_t { Person, Beginner, Advanced };
inline bool isComputer(Seat seat) { return seat != Seat::Person; }

struct GameState {
    std::int16_t currentPlayer = 0;
    std::int16_t playerCount = 0;
    std::int16_t die1 = 0;
    std::int16_t die2 = 0;
    std::int16_t stepsLeft = 0;
    bool doublesRolled = false;
    std::int16_t doublesCount = 0;
    bool soundOn = true;
    bool typedDice = false;
    std::string tablePath;
    // The slot (1-5) the running game was loaded from, 0 for none: a save
    // may go into it although it is used.
    std::int16_t loadedSlot = 0;

    PerPlayer<std::int16_t> playerPosition{};
    PerPlayer<std::int32_t> playerCash{0, rules::StartingCash, rules::StartingCash,
                                        rules::StartingCash, rules::StartingCash};
    PerPlayer<std::string> playerName{};
    PerPlayer<bool> playerInGame{};
    PerPlayer<bool> playerInJail{};
    PerPlayer<std::int16_t> jailTurnsLeft{};
    PerPlayer<std::int16_t> jailFreeCards{};
    PerPlayer<std::int16_t> timesJailed{};
    // Not part of the slot's record: a file of its own rides along with it
    // (computer/seats_file.h), and a slot without one is played by people.
    PerPlayer<Seat> seats{};
};

// The deck kind the card window keeps: 1 Szerencse, 2 Meglepetés.
enum class Deck { Luck = 1, Surprise = 2 };

enum class SquareKind { Start, Street, Luck, Surprise, Tax, Railway, Utility, Jail, Parking, GoToJail };

struct Square {
    std::string_view name; // as the board read-out shows it
    SquareKind kind;
};

// The 40 squares of the ring, index = square number.
extern const std::array<Square, SquareCount> Board;

bool isOwnable(int square);
inline bool isStreet(int square) {
    return square >= 0 && square < SquareCount && Board[square].kind == SquareKind::Street;
}

// The eight street groups, streets in the order the cards list them.
struct StreetGroup {
    std::array<int, 3> streets; // 0 marks an unused slot
    int size;
    std::uint32_t colour;       // board colour, RGB
};
extern const std::array<StreetGroup, 8> StreetGroups;
// Group index 0-7 of a street, or -1 for any other square.
int streetGroupOf(int square);

} // namespace vk
