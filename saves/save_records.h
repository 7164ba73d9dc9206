#pragma once

// The two records of a saved game, byte for byte: the slot index "SFile.dat"
// (one 750-byte record for all five slots) and a slot's player-state file
// (one 347-byte record). Integers are little-endian, texts one cp1250 byte
// per character, padded with blanks and cut at their width.

#include "game/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vk {

inline constexpr int SlotCount = 5;
inline constexpr std::size_t SaveIndexSize = 750;
inline constexpr std::size_t SlotEntrySize = 150;
inline constexpr std::size_t SlotTextWidth = 50;
inline constexpr std::size_t SavedGameSize = 347;
inline constexpr std::size_t PlayerNameWidth = 30;
// Token places are kept as twips times ten thousand.
inline constexpr std::int64_t TwipsScale = 10000;

// Texts are UTF-8 in memory and read back with their padding blanks; the
// readers of the records trim where they need to.
struct SlotEntry {
    std::string name;
    std::string fileName;
    std::string savedAt;
    // A slot is used when its name holds more than blanks.
    bool used() const;
    friend bool operator==(const SlotEntry&, const SlotEntry&) = default;
};

struct SaveIndexRecord {
    std::array<SlotEntry, SlotCount> slots{};
    friend bool operator==(const SaveIndexRecord&, const SaveIndexRecord&) = default;
};

using SaveIndexBytes = std::array<std::uint8_t, SaveIndexSize>;
SaveIndexBytes encodeSaveIndex(const SaveIndexRecord& index);
// Bytes missing at the end (a short file) read as blanks, so an empty or
// missing index shows five empty slots. A NUL reads as a blank.
SaveIndexRecord decodeSaveIndex(const std::uint8_t* bytes, std::size_t available);
// The slots (0-4) whose entry no save can have written: cut off by the end of
// a short file, or holding a byte that no typed text gives (a control
// character, a byte cp1250 leaves undefined). A NUL counts as a blank, and an
// empty file has no damaged entry: it is an index without a record.
std::vector<int> damagedSlotEntries(const std::uint8_t* bytes, std::size_t available);

// Per-player fields are indexed by player number 1-4, as in the game state;
// entry 0 is never written. The two reserved fields of the file are not kept:
// they are written as zeros.
struct SavedGameRecord {
    std::int16_t currentPlayer = 0;
    PerPlayer<bool> playerInGame{};
    PerPlayer<std::int16_t> playerPosition{};
    PerPlayer<std::int16_t> jailFreeCards{};
    bool doublesRolled = false;
    PerPlayer<bool> playerInJail{};
    std::int16_t doublesCount = 0;
    PerPlayer<std::int16_t> jailTurnsLeft{};
    PerPlayer<std::int64_t> tokenTop{};  // fixed point: twips x TwipsScale
    PerPlayer<std::int64_t> tokenLeft{};
    std::string squareNameCaption;       // 30 characters
    std::string moneyCaption;            // 20
    std::string playerNameCaption;       // 30
    std::string currentPlayerCaption;    // 1
    PerPlayer<std::string> playerName{}; // 30 each
    std::int16_t playerCount = 0;
    PerPlayer<std::int32_t> playerCash{};
    PerPlayer<std::int16_t> timesJailed{};
    friend bool operator==(const SavedGameRecord&, const SavedGameRecord&) = default;
};

using SavedGameBytes = std::array<std::uint8_t, SavedGameSize>;
SavedGameBytes encodeSavedGame(const SavedGameRecord& record);
// Nothing when fewer than 347 bytes are there; bytes past the record are not
// read. A NUL in a text reads as a blank.
std::optional<SavedGameRecord> decodeSavedGame(const std::uint8_t* bytes, std::size_t available);

std::int64_t fixedFromTwips(int twips);
// Cut toward zero to whole twips; nothing when the value is no int.
std::optional<int> twipsFromFixed(std::int64_t fixed);

} // namespace vk
