#pragma once

// Building houses and hotels from the street card: the rows of its building
// frame, the rules that offer the building buttons, and one press of a
// button. A hotel is the fifth step on a street (Houses = 5).

#include <array>
#include <cstdint>
#include <string>

namespace vk {

struct Game;
struct GameState;
struct PropertyRecord;
class PropertyTable;

inline constexpr int Hotel = 5;

// The street's group as the building frame lists it.
struct BuildFrame {
    int size = 0;                         // 2 or 3 streets; 0 when the square is no street
    std::array<int, 3> streets{};    // in group order; 0 for an unused row
    std::array<std::int16_t, 3> houses{}; // as read
    bool groupComplete = false;           // every street of the group has the same Owner
};
BuildFrame readBuildFrame(const PropertyTable& table, int street);

// "&1   Piac tér": the access key of the row (0-2) and the street's own name
// from the group table, whatever the record calls it.
std::string buildButtonCaption(int row, int street);
// Beside a row: the house count, "Szálloda" for a hotel.
std::string houseCountText(int houses);
// The card's "Felépítve:" value: "2 db. ház", "Szálloda" for a hotel.
std::string housesBuiltText(int houses);

// The buttons are offered at the opening of a landing on one's own street of
// a complete group while the cash covers one house of the shown street.
bool buildingOffered(const GameState& state, bool info, const PropertyRecord& shown,
                     const BuildFrame& frame);
// After the mortgage dialog, from the table as it is now: the shown street
// and its whole group are the current player's and his cash is more than the
// house price taken at the opening. False leaves the buttons as they were.
bool buildingOfferedAgain(const Game& game, int street, std::int32_t housePriceAtOpening);

struct BuildStep {
    enum class Result {
        Built,
        AlreadyHotel, // nothing written: the button goes off
        Refused,      // information mode, not the player's whole group, or too little cash
        TableError,   // the table is missing, lacks the record or cannot be written
    };
    Result result = Result::Refused;
    std::int16_t houses = 0; // the street's houses afterwards
    // The cash no longer covers a house on that street: every button goes off.
    bool cashShort = false;
};
// One press of a building button on a street of the group.
BuildStep buildHouse(Game& game, int street, bool info);

} // namespace vk
