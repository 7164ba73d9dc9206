/*
 * Turns the slot index and the player state of a saved game into fixed-size byte records and back.
 * Each encoder and its decoder walk the same offsets, so a change to one needs the same change in
 * the other. Numbers go through the little-endian helpers, texts through putText and getText,
 * which convert between UTF-8 and cp1250. The decoders check that there are enough bytes but not
 * whether the values make sense; that is left to the callers.
 */
#include "saves/save_records.h"

#include "text/cp1250.h"
#include "text/le_bytes.h"
#include "text/text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace vk {

namespace {

// Offsets of the player-state record.
constexpr std::size_t CurrentPlayerAt = 0;
// The offsets follow from the widths before them: four names of 30 bytes from 201 end at 321,
// where the player count begins. Bytes 2-9 and 46-47 belong to no field named here.
constexpr std::size_t PlayerActiveAt = 10;
constexpr std::size_t PlayerPosAt = 18;
constexpr std::size_t JailCardsAt = 26;
constexpr std::size_t DoublesFlagAt = 34;
constexpr std::size_t InJailAt = 36;
constexpr std::size_t DoublesCountAt = 44;
constexpr std::size_t JailTurnsAt = 48;
constexpr std::size_t TokenTopAt = 56;
constexpr std::size_t TokenLeftAt = 88;
constexpr std::size_t SquareNameCaptionAt = 120;
constexpr std::size_t MoneyCaptionAt = 150;
constexpr std::size_t PlayerNameCaptionAt = 170;
constexpr std::size_t CurrentPlayerCaptionAt = 200;
constexpr std::size_t PlayerNameAt = 201;
constexpr std::size_t PlayerCountAt = 321;
constexpr std::size_t PlayerMoneyAt = 323;
constexpr std::size_t JailCountAt = 339;

constexpr std::size_t SquareNameCaptionWidth = 30;
constexpr std::size_t MoneyCaptionWidth = 20;
constexpr std::size_t PlayerNameCaptionWidth = 30;
constexpr std::size_t CurrentPlayerCaptionWidth = 1;

// cp1250Field must give at least width bytes, since exactly that many are copied whatever the
// length of the text.
void putText(std::uint8_t* out, std::size_t at, std::size_t width, std::string_view utf8) {
    const std::string field = cp1250Field(utf8, width);
    std::memcpy(out + at, field.data(), width);
}

// The width counts bytes in the file. The result can be longer, as a letter such as "é" is one
// byte in cp1250 and two in UTF-8.
std::string getText(const std::uint8_t* in, std::size_t at, std::size_t width) {
    std::string field(reinterpret_cast<const char*>(in + at), width);
    // A NUL has no place in a text a player typed; a damaged file's NUL
    // would cut the text short on the screen.
    std::replace(field.begin(), field.end(), '\0', ' ');
    return cp1250ToUtf8(field);
}

// The four players' values of one array field, one after the other.
template <typename T>
void putPlayers(std::uint8_t* out, std::size_t at, const PerPlayer<T>& values) {
    // Player n stands n - 1 elements after the start, and the element size is the size of T:
    // player 3's money is at 323 + 2 * 4 = 331.
    for (int n = 1; n <= MaxPlayers; ++n)
        putLittleEndian(out + at + (n - 1) * sizeof(T), values[n]);
}

template <typename T>
void getPlayers(const std::uint8_t* in, std::size_t at, PerPlayer<T>& values) {
    for (int n = 1; n <= MaxPlayers; ++n)
        values[n] = getLittleEndian<T>(in + at + (n - 1) * sizeof(T));
}

} // namespace

bool SlotEntry::used() const { return !trimmed(name).empty(); }

SaveIndexBytes encodeSaveIndex(const SaveIndexRecord& index) {
    SaveIndexBytes out{};
    for (int k = 0; k < SlotCount; ++k) {
        const SlotEntry& entry = index.slots[k];
        // Slot 2 begins at 300, with its name at 300, its file name at 350 and its time at 400.
        const std::size_t at = SlotEntrySize * k;
        putText(out.data(), at, SlotTextWidth, entry.name);
        putText(out.data(), at + SlotTextWidth, SlotTextWidth, entry.fileName);
        putText(out.data(), at + 2 * SlotTextWidth, SlotTextWidth, entry.savedAt);
    }
    return out;
}

SaveIndexRecord decodeSaveIndex(const std::uint8_t* bytes, std::size_t available) {
    SaveIndexBytes in;
    // The blanks must be there before the copy, because a short or null input overwrites only part
    // of them or nothing. After this each getText reads inside a full record.
    in.fill(' ');
    if (bytes)
        std::memcpy(in.data(), bytes, std::min(available, SaveIndexSize));
    SaveIndexRecord index;
    for (int k = 0; k < SlotCount; ++k) {
        SlotEntry& entry = index.slots[k];
        const std::size_t at = SlotEntrySize * k;
        entry.name = getText(in.data(), at, SlotTextWidth);
        entry.fileName = getText(in.data(), at + SlotTextWidth, SlotTextWidth);
        entry.savedAt = getText(in.data(), at + 2 * SlotTextWidth, SlotTextWidth);
    }
    return index;
}

std::vector<int> damagedSlotEntries(const std::uint8_t* bytes, std::size_t available) {
    std::vector<int> damaged;
    if (!bytes || available == 0)
        return damaged;
    for (int k = 0; k < SlotCount; ++k) {
        const std::size_t at = SlotEntrySize * k;
        // The length is tested first, so the loop never reads past the end. In a file of 400 bytes
        // slots 0 and 1 are complete, while slot 2 needs 450, so slots 2, 3 and 4 are reported.
        bool whole = available >= at + SlotEntrySize;
        for (std::size_t i = at; whole && i < at + SlotEntrySize; ++i) {
            const std::uint8_t c = bytes[i];
            if (c != 0 && (c < 0x20 || c == 0x7F || cp1250ToUnicode(c) == ReplacementCharacter))
                whole = false;
        }
        if (!whole)
            damaged.push_back(k);
    }
    return damaged;
}

SavedGameBytes encodeSavedGame(const SavedGameRecord& r) {
    // Starting from zeros is what leaves the reserved bytes zero, as nothing below writes to them.
    SavedGameBytes out{};
    std::uint8_t* b = out.data();
    putLittleEndian(b + CurrentPlayerAt, r.currentPlayer);
    putPlayers(b, PlayerActiveAt, r.playerInGame);
    putPlayers(b, PlayerPosAt, r.playerPosition);
    putPlayers(b, JailCardsAt, r.jailFreeCards);
    putLittleEndian(b + DoublesFlagAt, r.doublesRolled);
    putPlayers(b, InJailAt, r.playerInJail);
    putLittleEndian(b + DoublesCountAt, r.doublesCount);
    putPlayers(b, JailTurnsAt, r.jailTurnsLeft);
    putPlayers(b, TokenTopAt, r.tokenTop);
    putPlayers(b, TokenLeftAt, r.tokenLeft);
    putText(b, SquareNameCaptionAt, SquareNameCaptionWidth, r.squareNameCaption);
    putText(b, MoneyCaptionAt, MoneyCaptionWidth, r.moneyCaption);
    putText(b, PlayerNameCaptionAt, PlayerNameCaptionWidth, r.playerNameCaption);
    putText(b, CurrentPlayerCaptionAt, CurrentPlayerCaptionWidth, r.currentPlayerCaption);
    for (int n = 1; n <= MaxPlayers; ++n)
        putText(b, PlayerNameAt + (n - 1) * PlayerNameWidth, PlayerNameWidth, r.playerName[n]);
    putLittleEndian(b + PlayerCountAt, r.playerCount);
    putPlayers(b, PlayerMoneyAt, r.playerCash);
    putPlayers(b, JailCountAt, r.timesJailed);
    return out;
}

std::optional<SavedGameRecord> decodeSavedGame(const std::uint8_t* bytes, std::size_t available) {
    // This one test covers the reads below: the last field starts at 339 and its four 16-bit
    // values end at 347.
    if (!bytes || available < SavedGameSize)
        return std::nullopt;
    SavedGameRecord r;
    r.currentPlayer = getLittleEndian<std::int16_t>(bytes + CurrentPlayerAt);
    getPlayers(bytes, PlayerActiveAt, r.playerInGame);
    getPlayers(bytes, PlayerPosAt, r.playerPosition);
    getPlayers(bytes, JailCardsAt, r.jailFreeCards);
    r.doublesRolled = getLittleEndian<Flag>(bytes + DoublesFlagAt);
    getPlayers(bytes, InJailAt, r.playerInJail);
    r.doublesCount = getLittleEndian<std::int16_t>(bytes + DoublesCountAt);
    getPlayers(bytes, JailTurnsAt, r.jailTurnsLeft);
    getPlayers(bytes, TokenTopAt, r.tokenTop);
    getPlayers(bytes, TokenLeftAt, r.tokenLeft);
    r.squareNameCaption = getText(bytes, SquareNameCaptionAt, SquareNameCaptionWidth);
    r.moneyCaption = getText(bytes, MoneyCaptionAt, MoneyCaptionWidth);
    r.playerNameCaption = getText(bytes, PlayerNameCaptionAt, PlayerNameCaptionWidth);
    r.currentPlayerCaption = getText(bytes, CurrentPlayerCaptionAt, CurrentPlayerCaptionWidth);
    for (int n = 1; n <= MaxPlayers; ++n)
        r.playerName[n] = getText(bytes, PlayerNameAt + (n - 1) * PlayerNameWidth, PlayerNameWidth);
    r.playerCount = getLittleEndian<std::int16_t>(bytes + PlayerCountAt);
    getPlayers(bytes, PlayerMoneyAt, r.playerCash);
    getPlayers(bytes, JailCountAt, r.timesJailed);
    return r;
}

// Widened before the multiplication: 300000 twips give 3000000000, which no longer fits a 32-bit
// int.
std::int64_t fixedFromTwips(int twips) { return std::int64_t{twips} * TwipsScale; }

std::optional<int> twipsFromFixed(std::int64_t fixed) {
    const std::int64_t twips = fixed / TwipsScale;
    // Compared while still 64 bits wide, since after the cast an oversized value could no longer
    // be told from a good one.
    if (twips < std::numeric_limits<int>::min() || twips > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(twips);
}

} // namespace vk
