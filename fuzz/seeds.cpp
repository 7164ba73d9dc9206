// Writes a small starting corpus for each fuzz target into
// <folder>/<target>/, taken from the game's own default table and card decks
// so that the fuzzers begin from files shaped like the real ones.
//
//   fuzz_seeds <folder>

#include "text/cp1250.h"
#include "property/property_table.h"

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
    fs::create_directories(folder, ec);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string recordBytes(const PropertyRecord& record) {
    const auto bytes = vk::encodeRecord(record);
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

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
    if (table.size() != static_cast<std::size_t>(vk::TableRecords)) {
        std::fprintf(stderr, "the built-in table does not parse\n");
        return 1;
    }
    bool ok = true;

    // A game in progress: owners, houses and a mortgage on a few squares.
    std::vector<PropertyRecord> played = table;
    played[0].Owner = 1;
    played[0].Houses = 5;
    played[2].Owner = 1;
    played[5].Owner = 3;
    played[5].Mortgaged = -1;
    played[38].Reserved = 7;

    const fs::path record = root / "fuzz_property_record";
    ok = save(record, "street", recordBytes(played[0])) && ok;
    ok = save(record, "railway", recordBytes(table[4])) && ok;
    ok = save(record, "mortgaged", recordBytes(played[5])) && ok;
    ok = save(record, "cut", recordBytes(table[13]).substr(0, 31)) && ok;

    const fs::path file = root / "fuzz_property_table";
    ok = save(file, "shipped", tableBytes(table)) && ok;
    ok = save(file, "played", tableBytes(played)) && ok;
    ok = save(file, "partial-tail", tableBytes({table.begin(), table.begin() + 3}) + "Piac") && ok;
    ok = save(file, "empty", "") && ok;

    const std::string csv(reinterpret_cast<const char*>(vk::generated::DefaultTableCsv),
                          vk::generated::DefaultTableCsvSize);
    const fs::path source = root / "fuzz_table_source";
    ok = save(source, "shipped.csv", csv) && ok;
    std::string windows = "\xEF\xBB\xBF";
    for (const char c : csv)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ok = save(source, "bom-crlf.csv", windows) && ok;
    // Every name quoted, with blanks around the quotes.
    std::string quoted;
    bool header = true;
    for (std::size_t at = 0; at < csv.size();) {
        const auto end = std::min(csv.find('\n', at), csv.size());
        std::string line = csv.substr(at, end - at);
        at = end + 1;
        const auto c1 = line.find(',');
        const auto c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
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
        ok = !utf8.empty() && save(deck, name, utf8) && ok;
        ok = save(deck, std::string("cp1250-") + name, crlf) && ok;
        ok = save(deck, std::string("short-") + name, utf8.substr(0, utf8.find('\n', 200))) && ok;
        ok = save(deck, std::string("mixed-") + name, crlf.substr(0, 300) + "\n" + utf8.substr(0, 300)) && ok;
    }
    ok = save(deck, "empty", "") && ok;

    if (!ok)
        std::fprintf(stderr, "could not write the corpus under %s\n", root.c_str());
    return ok ? 0 : 1;
}
