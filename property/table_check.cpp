/*
 * Looks for values in a table file that a game cannot use and, when the players agree, puts the
 * built-in table in the file's place. Each record is decoded and tested against fixed ranges, the
 * resulting texts are numbered by record, and the list of them decides whether the players are
 * asked at all. The same path and file access serve the check, the backup and the replacement, and
 * the backup has to come before the overwrite.
 */
#include "property/table_check.h"

#include "game/game.h"
#include "game/game_state.h"
#include "property/property_table.h"
#include "text/cp1250.h"

namespace vk {

namespace {

// Every reader of the table shows names as they are; a control character or
// a byte the code page lacks means the record holds something else.
bool isText(const std::string& name) {
    std::size_t i = 0;
    while (i < name.size()) {
        // Unsigned, so the bytes of accented UTF-8 letters count as 0x80 and up rather than as
        // negative values below 0x20.
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        // U+FFFD, what an undefined cp1250 byte reads as.
        if (name.compare(i, 3, "\xEF\xBF\xBD") == 0)
            return false;
        ++i;
    }
    return true;
}

constexpr std::size_t MaxListed = 8;

} // namespace

std::vector<std::string> recordFaults(const PropertyRecord& r) {
    std::vector<std::string> faults;
    const auto with = [](const char* what, long long value) {
        return std::string(what) + " (" + std::to_string(value) + ")";
    };
    if (!isText(r.name))
        faults.push_back("a neve nem olvasható szöveg");
    if (r.price < 0)
        faults.push_back(with("negatív ár", r.price));
    else if (r.price > MaxTableAmount)
        faults.push_back(with("az ár nagyobb 1000000-nál", r.price));
    if (r.housePrice < 0)
        faults.push_back(with("negatív házár", r.housePrice));
    else if (r.housePrice > MaxHousePrice)
        faults.push_back(with("a házár nagyobb 32767-nél", r.housePrice));
    // Two bad rents give two entries, told apart only by their amounts.
    for (const std::int32_t rent : r.rent)
        if (rent < 0)
            faults.push_back(with("negatív bérleti díj", rent));
        else if (rent > MaxTableAmount)
            faults.push_back(with("a bérleti díj nagyobb 1000000-nál", rent));
    if (r.owner < 0 || r.owner > MaxPlayers)
        faults.push_back(with("nem létező tulajdonos", r.owner));
    // Zero to five are the counts streetRent can turn into a rent.
    if (r.houses < 0 || r.houses > 5)
        faults.push_back(with("lehetetlen házszám", r.houses));
    if (!r.mortgaged && r.mortgaged)
        faults.push_back(with("hibás zálogjelzés", r.mortgaged));
    return faults;
}

std::vector<TableFault> tableFaults(const std::string& path, FileSteps& files) {
    std::vector<TableFault> faults;
    const PropertyTable table(path, PropertyTable::Mode::Read, files);
    // A file that did not open counts as zero records, so every one of 1-39 is then listed as
    // missing.
    const int count = table.isOpen() ? table.recordCount() : 0;
    for (int n = 1; n <= TableRecords; ++n) {
        if (n > count) {
            faults.push_back({n, "hiányzik"});
            continue;
        }
        for (std::string& text : recordFaults(table.read(n)))
            faults.push_back({n, std::move(text)});
    }
    return faults;
}

bool offerBuiltInTable(Game& game) {
    const std::string path = game.paths.work(rules::MasterTableFile);
    FileSteps& files = *game.files;
    const std::vector<TableFault> faults = tableFaults(path, files);
    if (faults.empty())
        return false;

    std::string text = std::string("A telektábla (") + rules::MasterTableFile
                       + ") olyan adatokat tartalmaz,\r\namelyekkel nem lehet játszani:\r\n";
    // With all 39 records missing, eight lines are shown and the line after them counts the other
    // 31.
    for (std::size_t i = 0; i < faults.size() && i < MaxListed; ++i)
        text += "   " + std::to_string(faults[i].record) + ". mező: " + faults[i].text + "\r\n";
    if (faults.size() > MaxListed)
        text += "   ... és még " + std::to_string(faults.size() - MaxListed) + " hiba\r\n";
    text += std::string("\r\nKicseréljem a játék saját táblájára?\r\n(A mostani fájl ")
            + rules::MasterTableFile + ".bak néven megmarad.)";
    if (game.prompter.message(" Hibás telektábla ", text, Icon::Exclamation, Buttons::YesNo)
        != Answer::Yes)
        return false;

    // The bytes are saved before writeTable touches the file. A missing file has nothing to save
    // and passes; a file that cannot be read, or a backup that cannot be written, stops the
    // replacement.
    const FileRead old = files.read(path);
    const bool kept = old.status == FileStatus::Missing
                      || (old.present() && files.write(path + ".bak", old.bytes));
    if (!kept || !writeTable(path, defaultTable(), files)) {
        game.prompter.message(" Hibás telektábla ",
                              std::string("A játék saját tábláját nem sikerült kiírni\r\n(")
                                  + rules::MasterTableFile + "), a régi tábla maradt.",
                              Icon::Critical, Buttons::Ok);
        return false;
    }
    return true;
}

} // namespace vk
