/*
 * Shows the records of a table file as texts and takes edited texts back into it. Reading goes
 * from raw bytes through both storedName, which keeps the padding, and decodeRecord, which gives
 * the numbers. Writing checks the texts first and opens the file only when all of them pass, so a
 * refused edit leaves the file alone. The functions that take a path do the work; those that take
 * a Game supply the master table's path and, after a successful change, announce it with
 * TableEdited.
 */
#include "property/table_editor.h"

#include "game/game.h"
#include "property/property_table.h"
#include "property/running_table.h"
#include "text/cp1250.h"
#include "text/text.h"

#include <charconv>
#include <limits>

namespace vk {

namespace {

// Amounts are whole forints, never below nothing and never above what a game
// accepts (property_table.h); the street card keeps a 16-bit copy of the
// house price.
constexpr std::int64_t Max32 = std::numeric_limits<std::int32_t>::max();

// The order must match the boxes list in writeEditedRecord, since one index picks both the text
// and the name in its error message.
constexpr const char* BoxNames[] = {"Értéke",          "Ház ára",         "Üres telek",
                                    "Felépítve 1 ház", "Felépítve 2 ház", "Felépítve 3 ház",
                                    "Felépítve 4 ház", "Felépítve Hotel"};

// The 25 characters of the name field, padding included; a NUL byte of a
// damaged file shows as a blank, as every reader of the table takes it.
std::string storedName(const RecordBytes& bytes) {
    // Takes exactly NameLength bytes instead of stopping at a NUL, so the padding survives.
    std::string name(reinterpret_cast<const char*>(bytes.data()), NameLength);
    for (char& c : name)
        if (c == '\0')
            c = ' ';
    return cp1250ToUtf8(name);
}

std::string badNumber(const char* box, std::int64_t low, std::int64_t high) {
    return std::string("Hibás szám a(z) „") + box + "” mezőben.\r\nEgész számot írj be " +
           std::to_string(low) + " és " + std::to_string(high) +
           " között.\r\nA telek adatai nem változtak.";
}

// The first character of a UTF-8 text that cp1250 cannot store, if any.
std::optional<std::string> unstorableLetter(std::string_view utf8) {
    // A text comes back unchanged from the trip through cp1250 only if each of its letters has a
    // place there; the first difference marks the culprit.
    const std::string back = cp1250ToUtf8(utf8ToCp1250(utf8));
    if (back == utf8)
        return std::nullopt;
    // Compared byte by byte, so two letters sharing their first UTF-8 byte differ only at a later
    // one. Bytes of the form 10xxxxxx continue a letter, hence the step back to its start.
    std::size_t i = 0;
    while (i < back.size() && i < utf8.size() && back[i] == utf8[i])
        ++i;
    // Back to the start of the character that differs.
    while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
        --i;
    // Takes in the remaining continuation bytes, so that the message quotes a whole letter and not
    // half of one.
    std::size_t end = i + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        ++end;
    return std::string(utf8.substr(i, end - i));
}

} // namespace

std::string editorRow(int record, std::string_view storedName, std::int32_t price,
                      std::int32_t housePrice) {
    return std::to_string(record) + "  " + std::string(storedName) + " érték: " +
           std::to_string(price) + " házár: " + std::to_string(housePrice);
}

std::vector<std::string> editorRows(const std::string& path, FileSteps& files) {
    std::vector<std::string> rows;
    const PropertyTable table(path, PropertyTable::Mode::Read, files);
    const int count = table.recordCount();
    rows.reserve(static_cast<std::size_t>(count));
    for (int n = 1; n <= count; ++n) {
        const RecordBytes bytes = table.readBytes(n);
        const PropertyRecord record = decodeRecord(bytes.data(), bytes.size());
        rows.push_back(editorRow(n, storedName(bytes), record.price, record.housePrice));
    }
    return rows;
}

EditorFields editorFields(const std::string& path, int record, FileSteps& files) {
    const PropertyTable table(path, PropertyTable::Mode::Read, files);
    const RecordBytes bytes = table.readBytes(record);
    const PropertyRecord r = decodeRecord(bytes.data(), bytes.size());
    EditorFields fields;
    fields.name = storedName(bytes);
    fields.price = std::to_string(r.price);
    fields.housePrice = std::to_string(r.housePrice);
    for (std::size_t k = 0; k < fields.rents.size(); ++k)
        fields.rents[k] = std::to_string(r.rent[k]);
    return fields;
}

std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
    // The view below points into this copy, so the copy has to live until the parse is over.
    const std::string t = trimmed(text);
    std::string_view digits = t;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // After at most one sign a digit must follow, which turns away an empty box, "-" and "+-5".
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return std::nullopt;
    std::uint64_t magnitude = 0;
    // Parsing has to reach the end of the text, so "12a" fails, as does a number too long for 64
    // bits. The limit of 2147483648 keeps the negation below within range.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size() ||
        magnitude > static_cast<std::uint64_t>(Max32) + 1)
        return std::nullopt;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                        : static_cast<std::int64_t>(magnitude);
    // The sign is applied before the range test: "-5" fails against a low of 0, while "-0" passes
    // as 0.
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

EditorOutcome writeEditedRecord(const std::string& path, int record, const EditorFields& fields,
                                FileSteps& files) {
    if (record < 1)
        return {};
    // Checked first, as it is the first box: a record without a name leaves
    // its square nameless on every card.
    if (trimmed(fields.name).empty())
        return {false, "Üres a(z) „Neve” mező.\r\nÍrd be a telek nevét.\r\nA telek adatai nem változtak."};
    const std::string* boxes[] = {&fields.price,    &fields.housePrice, &fields.rents[0],
                                  &fields.rents[1], &fields.rents[2],   &fields.rents[3],
                                  &fields.rents[4], &fields.rents[5]};
    std::int32_t values[8] = {};
    for (std::size_t i = 0; i < 8; ++i) {
        const std::int64_t low = 0;
        const std::int64_t high = i == 1 ? MaxHousePrice : MaxTableAmount;
        const std::optional<std::int64_t> value = wholeNumber(*boxes[i], low, high);
        if (!value)
            return {false, badNumber(BoxNames[i], low, high)};
        values[i] = static_cast<std::int32_t>(*value);
    }
    if (const auto letter = unstorableLetter(fields.name))
        return {false, "A név „" + *letter +
                           "” betűjét a telektábla nem tudja tárolni.\r\nA telek adatai nem változtak."};

    // Opened only now because ReadWrite may create a missing file, which a refused edit must not
    // do.
    PropertyTable table(path, PropertyTable::Mode::ReadWrite, files);
    // The game data is taken as the file holds it now, so a reset made since
    // the row was chosen stays made.
    PropertyRecord r = table.read(record);
    r.name = fields.name;
    r.price = values[0];
    r.housePrice = values[1];
    // values[0] and values[1] are the two prices, so rent k sits at 2 + k: the hotel rent, k = 5,
    // is values[7].
    for (std::size_t k = 0; k < r.rent.size(); ++k)
        r.rent[k] = values[2 + k];
    if (!table.isOpen() || !table.write(record, r))
        return {false, "A telektábla (SaveTab.dat) nem írható.\r\nA telek adatai nem változtak."};
    return {true, {}};
}

EditorOutcome resetGameData(const std::string& path, FileSteps& files) {
    if (resetTable(path, files))
        return {true, {}};
    return {false, "A telektábla (SaveTab.dat) nem nyitható meg vagy nem írható.\r\n"
                   "A tulajdonosok, házak és zálogok nem törlődtek."};
}

TableEditorView tableEditorView(const Game& game) {
    return {editorRows(masterTablePath(game), *game.files)};
}

EditorFields tableEditorFields(const Game& game, int record) {
    return editorFields(masterTablePath(game), record, *game.files);
}

EditorOutcome editTableRecord(Game& game, int record, const EditorFields& fields) {
    EditorOutcome outcome = writeEditedRecord(masterTablePath(game), record, fields, *game.files);
    // Announced only after the write succeeded, so listeners do not react to a refused edit.
    if (outcome.done)
        game.events.emit(TableEdited{record});
    return outcome;
}

EditorOutcome clearTableGameData(Game& game) {
    EditorOutcome outcome = resetGameData(masterTablePath(game), *game.files);
    // Record 0 stands for the whole table, as real records start at 1.
    if (outcome.done)
        game.events.emit(TableEdited{0});
    return outcome;
}

void openTableEditor(Game& game) { game.windows.databaseEditor(tableEditorView(game)); }

} // namespace vk
