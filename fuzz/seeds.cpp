// Writes a small starting corpus for each fuzz target into
// <folder>/<target>/, taken from the game's own default table and card decks
// so that the fuzzers begin from files shaped like the real ones.
//
//   fuzz_seeds <folder>

#include "text/cp1250.h"
#include "property/property_table.h"
#include "saves/save_records.h"

#include "default_table_csv.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vk::PropertyRecord;

bool save(const fs::path& folder, const std::string& name, const std::string& bytes) {
    std::error_code ec;
    // The error code is not looked at: without the folder the stream fails to open, and the result
    // is false.
    fs::create_directories(folder, ec);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string recordBytes(const PropertyRecord& record) {
    const auto bytes = vk::encodeRecord(record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Records follow one another with no header or separator, so record n, counted from 1, starts at
// (n - 1) times the record size.
std::string tableBytes(const std::vector<PropertyRecord>& records) {
    std::string out;
    for (const auto& record : records)
        out += recordBytes(record);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<PropertyRecord> table = vk::defaultTable();
    // The seeds below index the table directly, up to element 38, so anything but a full table
    // stops here.
    if (table.size() != static_cast<std::size_t>(vk::TableRecords)) {
        std::fprintf(stderr, "the built-in table does not parse\n");
        return 1;
    }
    // In the lines below save() stands left of ok, so a failure does not keep the later seeds from
    // being written, yet it is remembered to the end.
    bool ok = true;

    // A game in progress: owners, houses and a mortgage on a few squares.
    std::vector<PropertyRecord> played = table;
    played[0].owner = 1;
    // Five is the highest house count that the table check's own usable() accepts.
    played[0].houses = 5;
    played[2].owner = 1;
    played[5].owner = 3;
    // The flag is stored as -1 for true; usable() takes no other word than 0 and -1.
    played[5].mortgaged = -1;
    played[38].reserved = 7;

    const fs::path record = root / "fuzz_property_record";
    ok = save(record, "street", recordBytes(played[0])) && ok;
    ok = save(record, "railway", recordBytes(table[4])) && ok;
    ok = save(record, "mortgaged", recordBytes(played[5])) && ok;
    // Bytes 29 and 30 hold the mortgage word, so 31 bytes end the record just after it.
    ok = save(record, "cut", recordBytes(table[13]).substr(0, 31)) && ok;

    const fs::path file = root / "fuzz_property_table";
    ok = save(file, "shipped", tableBytes(table)) && ok;
    ok = save(file, "played", tableBytes(played)) && ok;
    // Three whole records and four stray bytes, so that the length is no multiple of the record
    // size.
    ok = save(file, "partial-tail", tableBytes({table.begin(), table.begin() + 3}) + "Piac") && ok;
    ok = save(file, "empty", "") && ok;

    // The table check: a leading byte for the answer (odd: yes), then the file.
    const fs::path check = root / "fuzz_table_check";
    std::vector<PropertyRecord> spoilt = table;
    // The faults sit in records 5, 9 and 12 when counted from 1, each in a different field: the
    // price, a rent and the owner. The question to the players has to name the first one.
    spoilt[4].price = -5;
    spoilt[8].rent[5] = 1000001;
    spoilt[11].owner = 9;
    ok = save(check, "shipped", "\x01" + tableBytes(table)) && ok;
    // The zero byte is built by count, because a "\0" literal would convert to an empty string and
    // the answer byte would be lost.
    ok = save(check, "played", std::string(1, '\0') + tableBytes(played)) && ok;
    ok = save(check, "spoilt-yes", "\x01" + tableBytes(spoilt)) && ok;
    ok = save(check, "spoilt-no", std::string(1, '\0') + tableBytes(spoilt)) && ok;
    // Every record here is a good one, but there are only 20, so the file must be stopped for its
    // length alone.
    ok = save(check, "short", "\x01" + tableBytes({table.begin(), table.begin() + 20})) && ok;

    const std::string csv(reinterpret_cast<const char*>(vk::generated::DefaultTableCsv),
                          vk::generated::DefaultTableCsvSize);
    const fs::path source = root / "fuzz_table_source";
    ok = save(source, "shipped.csv", csv) && ok;
    // These three bytes are the UTF-8 byte order mark; the loop then turns each LF into CR LF.
    std::string windows = "\xEF\xBB\xBF";
    for (const char c : csv)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ok = save(source, "bom-crlf.csv", windows) && ok;
    // Every name quoted, with blanks around the quotes.
    std::string quoted;
    bool header = true;
    for (std::size_t at = 0; at < csv.size();) {
        // When the last line has no line break, find gives npos and min brings it back to the end
        // of the text. The next start then lies past the end and the loop stops.
        const auto end = std::min(csv.find('\n', at), csv.size());
        std::string line = csv.substr(at, end - at);
        at = end + 1;
        const auto c1 = line.find(',');
        const auto c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
        // The name lies between the first two commas. A row 1,Abc,200 becomes 1, "Abc" ,200 while
        // the header and rows with fewer than two commas stay as they are.
        if (!header && c2 != std::string::npos)
            line = line.substr(0, c1 + 1) + " \"" + line.substr(c1 + 1, c2 - c1 - 1) + "\" "
                   + line.substr(c2);
        header = false;
        quoted += line + "\n";
    }
    ok = save(source, "quoted.csv", quoted) && ok;

    const fs::path text = root / "fuzz_cp1250";
    const std::string phrase = "ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP árvíztűrő tükörfúrógép € „idézet” – …";
    ok = save(text, "utf8", phrase) && ok;
    ok = save(text, "cp1250", vk::utf8ToCp1250(phrase)) && ok;
    // In order: a continuation byte with no lead, a lead byte followed by another lead, a
    // three-byte sequence cut after two, an overlong slash, the surrogate U+D800, the value
    // 0x110000 just past the last code point, and a byte that UTF-8 never uses.
    ok = save(text, "malformed", "a\x80z\xC3\xE2\x82z\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF") && ok;

    // The shipped decks as they are, in cp1250 with CR LF, cut short, and
    // with a UTF-8 line among cp1250 ones.
    const fs::path deck = root / "fuzz_deck";
    for (const char* name : {"Lucky.txt", "Surprise.txt"}) {
        std::ifstream in(fs::path(VARKONDA_DATA_DIR) / name, std::ios::binary);
        const std::string utf8{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string crlf;
        for (const char c : vk::utf8ToCp1250(utf8))
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        // A deck that cannot be opened reads as empty text, so emptiness counts as a failure
        // instead of giving a useless seed.
        ok = !utf8.empty() && save(deck, name, utf8) && ok;
        ok = save(deck, std::string("cp1250-") + name, crlf) && ok;
        // Cuts at the first line break at or after byte 200, so the last line stays whole. With no
        // such break the full text is kept.
        ok = save(deck, std::string("short-") + name, utf8.substr(0, utf8.find('\n', 200))) && ok;
        // Both limits count bytes, so either part may stop in the middle of a line, and the UTF-8
        // part even inside a character.
        ok = save(deck, std::string("mixed-") + name, crlf.substr(0, 300) + "\n" + utf8.substr(0, 300)) && ok;
    }
    ok = save(deck, "empty", "") && ok;

    vk::SaveIndexRecord index;
    index.slots[0] = {"Esti játék", "SavePlay0.dat", "2000.05.05 - 10:05:20"};
    // Slots count from 0; leaving 1 and 2 unset puts a gap between the used ones.
    index.slots[3] = {"Vasárnap", "SavePlay3.dat", "2000.05.07 - 18:30:00"};
    const auto indexBytes = vk::encodeSaveIndex(index);
    const std::string indexFile(indexBytes.begin(), indexBytes.end());
    const fs::path slots = root / "fuzz_save_index";
    ok = save(slots, "two-slots", indexFile) && ok;
    ok = save(slots, "cut", indexFile.substr(0, 200)) && ok;
    ok = save(slots, "empty", "") && ok;

    // Three players under way: one in jail, one bankrupt.
    vk::SavedGameRecord game;
    game.currentPlayer = 3;
    game.playerCount = 3;
    game.doublesRolled = -1;
    game.doublesCount = 1;
    // Players count from 1, so element 0 of these arrays belongs to nobody. With -1 for true,
    // players 1 and 3 are in the game and player 2, whose cash is below zero, is out.
    game.playerInGame = {0, -1, 0, -1, 0};
    game.playerPosition = {0, 12, 30, 7, 0};
    game.playerInJail = {0, 0, -1, 0, 0};
    game.jailTurnsLeft = {0, 0, 2, 0, 0};
    game.jailFreeCards = {0, 1, 0, 0, 0};
    game.timesJailed = {0, 0, 3, 1, 0};
    game.playerCash = {0, 12500, -300, 22000, 15000};
    game.playerName = {"", "Anna", "Béla", "Cili", ""};
    for (int n = 1; n <= 4; ++n) {
        // Each token gets its own place: player 1 at top 11150 and left 1000, player 4 at top
        // 10850 and left 4000, in twips before the conversion.
        game.tokenTop[n] = vk::fixedFromTwips(11250 - 100 * n);
        game.tokenLeft[n] = vk::fixedFromTwips(1000 * n);
    }
    game.squareNameCaption = "MEGLEPETÉS";
    game.moneyCaption = " 22 000,-Ft";
    game.playerNameCaption = "Cili";
    game.currentPlayerCaption = "3";
    const auto gameBytes = vk::encodeSavedGame(game);
    const std::string gameFile(gameBytes.begin(), gameBytes.end());
    const fs::path state = root / "fuzz_saved_game";
    ok = save(state, "under-way", gameFile) && ok;
    // One byte under the size that decodeSavedGame needs, so this must be refused while the seed
    // above is accepted.
    ok = save(state, "short", gameFile.substr(0, vk::SavedGameSize - 1)) && ok;
    std::string far = gameFile;
    // Eight bytes replace eight, so the later fields keep their offsets. Bytes 56 to 63 lie
    // outside the flag, reserved and text ranges of fuzz_saved_game.cpp, so they must come back
    // unchanged.
    far.replace(56, 8, std::string(8, '\x7F'));
    ok = save(state, "token-far-off", far) && ok;

    // The journal of a save into slot 0 cut short at a few points: which
    // files are there (a bit each, in the order of the target's list), the
    // step to fail, then the journal.
    const auto journalSeed = [](std::uint32_t present, std::uint8_t fault, const std::string& text) {
        // The mask goes out low byte first, then the fault byte, then the text. The "failing" seed
        // has the mask 0x80803 and so begins 03 08 08 00 03.
        std::string seed;
        for (int i = 0; i < 4; ++i)
            seed += static_cast<char>((present >> (8 * i)) & 0xFF);
        return seed + static_cast<char>(fault) + text;
    };
    const std::string journal =
        "temp.dat\tSaveTab0.dat\nSavePlay0.dat.new\tSavePlay0.dat\nSFile.dat.new\tSFile.dat\n";
    const fs::path journals = root / "fuzz_save_journal";
    // Bits: 0 SFile.dat, 1-10 SavePlayK/SaveTabK, 11 temp.dat, 12 regi.dat,
    // 13 SFile.dat.new, 14-18 SavePlayK.dat.new, 19-29 the .old files.
    ok = save(journals, "all-scratch", journalSeed(0x7FF | 1u << 11 | 1u << 13 | 1u << 14, 0, journal)) && ok;
    // The old table copy moved aside and no new one in its place.
    const std::uint32_t tableIn = (0x7FF & ~(1u << 2)) | 1u << 13 | 1u << 14 | 1u << 21;
    // Bit 11 is clear as well: temp.dat, the source in the first journal line, is already gone.
    ok = save(journals, "table-in", journalSeed(tableIn, 0, journal)) && ok;
    ok = save(journals, "failing", journalSeed(0x3 | 1u << 11 | 1u << 19, 3, journal)) && ok;
    ok = save(journals, "unreadable", journalSeed(0x7 | 1u << 11, 0x80, journal)) && ok;
    // The journal names SaveTab.dat, which is not among the files the bits stand for.
    ok = save(journals, "foreign", journalSeed(0x7, 0, "SaveTab.dat\tSaveTab0.dat\n")) && ok;

    // Play after a load: the game under way above, on the built-in table
    // and on a table where its players own and build.
    const fs::path play = root / "fuzz_play_after_load";
    // The size of the player state goes first, low byte before high, so that the state and the
    // table bytes after it can be told apart. Two bytes hold sizes up to 65535.
    const std::string length{static_cast<char>(vk::SavedGameSize & 0xFF),
                             static_cast<char>(vk::SavedGameSize >> 8)};
    vk::SavedGameRecord playable = game;
    // Only player 2's cash differs from the game above: 300 in place of -300.
    playable.playerCash = {0, 12500, 300, 22000, 15000};
    const auto playableBytes = vk::encodeSavedGame(playable);
    const std::string playableFile(playableBytes.begin(), playableBytes.end());
    ok = save(play, "built-in-table", length + playableFile) && ok;
    std::vector<vk::PropertyRecord> owned = vk::defaultTable();
    // Squares are numbered from 1 and the vector from 0. The comma joins both assignments into the
    // one statement the loop repeats.
    for (const int square : {1, 3})
        owned[square - 1].owner = 1, owned[square - 1].houses = 2;
    owned[5].owner = 3;
    owned[11].owner = 3, owned[11].mortgaged = -1;
    std::string ownedTable;
    for (const vk::PropertyRecord& r : owned)
        ownedTable += recordBytes(r);
    ok = save(play, "owned-and-built", length + playableFile + ownedTable) && ok;
    // Differs from the seed before it in two ways: it keeps the negative cash, and its table is
    // cut after 650 bytes.
    ok = save(play, "refused", length + gameFile + ownedTable.substr(0, 650)) && ok;

    const fs::path rtf = root / "fuzz_rtf";
    for (int n = 0; n < 8; ++n) {
        const std::string name = "help-" + std::to_string(n) + ".rtf";
        std::ifstream in(fs::path(VARKONDA_DATA_DIR) / name, std::ios::binary);
        const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // As with the decks, a page that cannot be read is empty and makes the run fail.
        ok = !page.empty() && save(rtf, name, page) && ok;
    }
    ok = save(rtf, "styles", "{\\rtf1{\\colortbl ;\\red0\\green0\\blue128;}\\fs28\\cf1{\\b\\i\\ul x}"
                             "\\plain\\qc\\uc2\\u-10179\\'3f\\'3f\\u-8694??\\par\\line\\tab\\bin2 {}}") && ok;
    // The font table, the starred groups and the picture hold no text to show; the field result b
    // and the escaped byte e1 do.
    ok = save(rtf, "skipped", "{\\rtf1{\\fonttbl{\\f0 A;}}{\\*\\x y}{\\pict 00}{\\field{\\*\\fldinst a}"
                              "{\\fldrslt b}}\\'e1}") && ok;

    if (!ok)
        std::fprintf(stderr, "could not write the corpus under %s\n", root.c_str());
    // A single failed seed makes the exit status 1, even though the others were written.
    return ok ? 0 : 1;
}
