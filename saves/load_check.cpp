/*
 * Judges whether a decoded save can be played on and puts what is wrong into Hungarian phrases.
 * savedGameFaults looks at the player state, tableCopyFaults at each property record by itself,
 * and holdingFaults at owners and houses across records and against the player count. They share
 * no state and collect faults instead of stopping at the first, so an empty list means that the
 * check passed. holdingFaults counts on the other two having passed.
 */
#include "saves/load_check.h"

#include "game/game_state.h"
#include "property/property_table.h"
#include "saves/save_records.h"
#include "text/cp1250.h"
#include "text/text.h"

namespace vk {

namespace {

bool isFlag(std::int16_t value) { return value || !value; }

// A name typed into the name dialog holds no control character and nothing
// the code page lacks.
bool isTypedText(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, where char is signed, the first byte of "é" (0xC3) would be negative
        // and count as below 0x20. The three bytes compared are U+FFFD in UTF-8; near the end of
        // the text compare takes only what is left.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || text.compare(i, 3, "\xEF\xBF\xBD") == 0)
            return false;
    }
    return true;
}

// "az 1. játékos", "a 2. játékos": the article follows the sound of the number.
std::string thePlayer(int n) {
    return std::string(n == 1 || n == 5 ? "az " : "a ") + std::to_string(n) + ". játékos";
}
std::string value(long long v) { return " (" + std::to_string(v) + ")"; }

} // namespace

std::vector<std::string> savedGameFaults(const SavedGameRecord& r) {
    std::vector<std::string> faults;
    const bool countOk = r.playerCount >= 2 && r.playerCount <= MaxPlayers;
    if (!countOk)
        faults.push_back("a játékosok száma nem 2, 3 vagy 4" + value(r.playerCount));

    // Counts only players whose number fits the player count. With a count of 3 and players 1 and
    // 4 marked in, player 4 gets a fault and inGame stays 1, so too few players is reported as
    // well.
    int inGame = 0;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const std::string who = thePlayer(n);
        // No game leaves these out of range for anybody, in it or out.
        if (!isFlag(r.playerInJail[n]))
            faults.push_back(who + " börtönjelzése hibás" + value(r.playerInJail[n]));
        if (r.jailTurnsLeft[n] < 0 || r.jailTurnsLeft[n] > rules::JailTurnsWhenJailed)
            faults.push_back(who + " börtönben töltendő köreinek száma lehetetlen"
                             + value(r.jailTurnsLeft[n]));
        // The cards are drawn at random, so a player may hold any number.
        if (r.jailFreeCards[n] < 0)
            faults.push_back(who + " szabadulókártyáinak száma negatív" + value(r.jailFreeCards[n]));
        if (r.timesJailed[n] < 0)
            faults.push_back(who + " börtönbe kerüléseinek száma negatív" + value(r.timesJailed[n]));
        if (!isFlag(r.playerInGame[n])) {
            faults.push_back(who + " játékban-jelzése hibás" + value(r.playerInGame[n]));
            continue;
        }
        if (!r.playerInGame[n])
            continue;
        if (countOk && n > r.playerCount) {
            faults.push_back(who + " játékban van, pedig csak " + std::to_string(r.playerCount)
                             + " játékos játszik");
            continue;
        }
        ++inGame;
        if (trimmed(r.playerName[n]).empty())
            faults.push_back(who + " neve üres");
        else if (!isTypedText(r.playerName[n]))
            faults.push_back(who + " neve nem olvasható szöveg");
    }
    if (inGame < 2)
        faults.push_back("kettőnél kevesebb játékos van játékban" + value(inGame));
    // The range test stands first because it keeps the index into playerInGame within 1 to
    // MaxPlayers.
    const bool currentOk = r.currentPlayer >= 1 && r.currentPlayer <= MaxPlayers
                           && (!countOk || r.currentPlayer <= r.playerCount)
                           && r.playerInGame[r.currentPlayer];
    if (!currentOk)
        faults.push_back("a soron következő játékos nincs játékban" + value(r.currentPlayer));
    if (!isFlag(r.doublesRolled))
        faults.push_back("a dupla dobás jelzése hibás" + value(r.doublesRolled));
    // A third double in a row sends the player to jail and starts the count again.
    if (r.doublesCount < 0 || r.doublesCount >= rules::DoublesToJail)
        faults.push_back("az egymás utáni dupla dobások száma lehetetlen" + value(r.doublesCount));
    return faults;
}

std::vector<TableFault> tableCopyFaults(std::string_view bytes) {
    std::vector<TableFault> faults;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (int n = 1; n <= TableRecords; ++n) {
        const std::size_t at = RecordSize * static_cast<std::size_t>(n - 1);
        // A record cut off part way is missing too: all of it must lie within the bytes before
        // decodeRecord may read it.
        if (bytes.size() < at + RecordSize) {
            faults.push_back({n, "hiányzik"});
            continue;
        }
        for (std::string& text : recordFaults(decodeRecord(data + at, RecordSize)))
            faults.push_back({n, std::move(text)});
    }
    return faults;
}

std::vector<TableFault> holdingFaults(std::string_view bytes, const SavedGameRecord& game) {
    std::vector<TableFault> faults;
    // All records are decoded before any is judged, because a street's group may reach records
    // further on. Entry 0 stays unused, so the index is the square number; records past the end of
    // the bytes keep their defaults.
    std::vector<PropertyRecord> records(TableRecords + 1);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    for (int n = 1; n <= TableRecords && bytes.size() >= RecordSize * static_cast<std::size_t>(n); ++n)
        records[n] = decodeRecord(data + RecordSize * (n - 1), RecordSize);
    for (int n = 1; n <= TableRecords; ++n) {
        const PropertyRecord& r = records[n];
        if (r.owner > game.playerCount)
            faults.push_back({n, "a tulajdonosa (" + std::to_string(r.owner)
                                     + ". játékos) nem játszik ebben a játékban"});
        if (r.houses <= 0)
            continue;
        if (!isStreet(n)) {
            faults.push_back({n, "ház áll rajta, pedig nem utca"});
            continue;
        }
        if (r.mortgaged)
            faults.push_back({n, "zálogban van, mégis ház áll rajta"});
        const StreetGroup& group = StreetGroups[static_cast<std::size_t>(streetGroupOf(n))];
        // An unowned street starts as not whole, otherwise a group with owner 0 throughout would
        // pass as one player's. With owners 2, 2 and 1 the comparison fails for each of the three
        // streets.
        bool whole = r.owner >= 1;
        for (int i = 0; i < group.size; ++i)
            whole = whole && records[group.streets[static_cast<std::size_t>(i)]].owner == r.owner;
        if (!whole)
            faults.push_back({n, "ház áll rajta, pedig a színcsoportja nem egy játékosé"});
    }
    return faults;
}

} // namespace vk
