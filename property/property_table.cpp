/*
 * Turns squares into 65-byte records and back, serves them to handlers through PropertyTable, and
 * builds a whole table from comma-separated text. Opening a table takes the first 39 records into
 * a head buffer. Reads are answered from there, from the decoded copy in memory, or from the file
 * past the head. A write goes to the file first and only then into the head and the known length,
 * so later reads on the same table agree with the disk. The free functions at the end parse the
 * built-in source, encode it and put it in place when no table exists.
 */
#include "property/property_table.h"

#include "property/table_memory.h"

#include "text/cp1250.h"
#include "text/le_bytes.h"
#include "text/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

// Generated at configure time from data/property_table.csv (tools/table).
#include "default_table_csv.h"

namespace vk {

namespace {

// Byte offsets inside a record; the name fills bytes 0-24. Each offset is the one before plus that
// field's width, 4 bytes for amounts and 2 for the rest. The layout is that of existing files, so
// moving one offset makes them read wrongly.
constexpr std::size_t PriceAt = 25;
constexpr std::size_t MortgagedAt = 29;
constexpr std::size_t OwnerAt = 31;
constexpr std::size_t HousesAt = 33;
constexpr std::size_t HousePriceAt = 35;
constexpr std::size_t RentAt = 39;
// Six rents of 4 bytes follow RentAt, 39 + 24 = 63, and the two bytes here end the record at 65,
// which is RecordSize.
constexpr std::size_t ReservedAt = 63;
// The mortgage flag is -1 in the file when set. Only -1 reads as set: the
// game has always taken any other value for not mortgaged.
constexpr std::int16_t FileTrue = -1;

// No bounds check in these four helpers: the offset plus the width of the value must stay within
// the 65 bytes. Going through the little-endian helpers also spares the code unaligned access,
// since the price starts at the odd offset 25.
void put16(RecordBytes& out, std::size_t at, std::int16_t value) {
    putLittleEndian(out.data() + at, value);
}

void put32(RecordBytes& out, std::size_t at, std::int32_t value) {
    putLittleEndian(out.data() + at, value);
}

std::int16_t get16(const RecordBytes& in, std::size_t at) {
    return getLittleEndian<std::int16_t>(in.data() + at);
}

std::int32_t get32(const RecordBytes& in, std::size_t at) {
    return getLittleEndian<std::int32_t>(in.data() + at);
}

// The pattern for whatever a file does not hold: blanks in the name, zeros in the rest, which
// decodes to an unnamed, unmortgaged square of the bank. Reads and gap filling both take it from
// here, so the two agree.
RecordBytes emptyRecordBytes() {
    RecordBytes bytes{};
    std::memset(bytes.data(), ' ', NameLength);
    return bytes;
}

} // namespace

// Widened to 64 bits before multiplying, so no stored values can overflow it. A price of 60 with 5
// houses at 50 gives 60 + 250 = 310.
std::int64_t PropertyRecord::value() const {
    return std::int64_t{price} + std::int64_t{houses} * std::int64_t{housePrice};
}

RecordBytes encodeRecord(const PropertyRecord& record) {
    RecordBytes out{};
    // The copy below takes exactly 25 bytes, so it relies on the field coming back at full width,
    // padding included.
    const std::string name = cp1250Field(record.name, NameLength);
    std::memcpy(out.data(), name.data(), NameLength);
    put32(out, PriceAt, record.price);
    put16(out, MortgagedAt, record.mortgaged ? FileTrue : std::int16_t{0});
    put16(out, OwnerAt, record.owner);
    put16(out, HousesAt, record.houses);
    put32(out, HousePriceAt, record.housePrice);
    for (std::size_t i = 0; i < record.rent.size(); ++i)
        put32(out, RentAt + 4 * i, record.rent[i]);
    put16(out, ReservedAt, record.reserved);
    return out;
}

// Starts from an empty record and lays the given bytes over it, so a null pointer or a short count
// leaves the rest at its defaults. Bytes beyond the 65th are ignored.
PropertyRecord decodeRecord(const std::uint8_t* bytes, std::size_t available) {
    RecordBytes in = emptyRecordBytes();
    if (bytes)
        std::memcpy(in.data(), bytes, std::min(available, RecordSize));

    std::string name(reinterpret_cast<const char*>(in.data()), NameLength);
    // Done before the trim, so that NULs at either end go away together with the blanks; one in
    // the middle stays as a blank.
    for (char& c : name)
        if (c == '\0')
            c = ' ';
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');

    PropertyRecord record;
    // A name of nothing but blanks finds no first character, and the record keeps its empty
    // string.
    if (first != std::string::npos)
        record.name = cp1250ToUtf8(std::string_view(name).substr(first, last - first + 1));
    record.price = get32(in, PriceAt);
    record.mortgaged = get16(in, MortgagedAt) == FileTrue;
    record.owner = get16(in, OwnerAt);
    record.houses = get16(in, HousesAt);
    record.housePrice = get32(in, HousePriceAt);
    for (std::size_t i = 0; i < record.rent.size(); ++i)
        record.rent[i] = get32(in, RentAt + 4 * i);
    record.reserved = get16(in, ReservedAt);
    return record;
}

// Reads bytes 29 and 30 without a length check, so the caller must pass at least 31 bytes.
std::int16_t mortgageFlagWord(const std::uint8_t* bytes) {
    return getLittleEndian<std::int16_t>(bytes + MortgagedAt);
}

// A failed open is not reported here: m_file stays null, isOpen() is false, reads give empty
// records and writes return false.
PropertyTable::PropertyTable(const std::string& path, Mode mode, FileSteps& files)
    : m_mode(mode), m_path(path), m_files(&files) {
    m_file = files.open(path, mode == Mode::Read ? FileSteps::OpenMode::Read
                                                 : FileSteps::OpenMode::ReadWriteCreate);
    if (m_file)
        readHead();
}

void PropertyTable::readHead() {
    // One read of one byte more than the game's records tells whether the
    // file goes on past them; only then is its length asked for.
    const std::size_t got = m_file->readAt(0, m_head.data(), m_head.size());
    // The head is 39 x 65 = 2535 bytes and the read asks for 2536. Getting 2535 or fewer gives the
    // exact length at once; getting 2536 only shows that there is more, so the length is left at
    // -1 for length() to find out.
    m_headLength = std::min(got, HeadSize);
    m_length = got <= HeadSize ? static_cast<long>(got) : -1;
}

long PropertyTable::length() const {
    if (m_length < 0) {
        // Asked at most once, as the answer is kept in the mutable m_length. If the size cannot be
        // had, the bytes known from the head stand in for it; a size too large for long is capped.
        const std::optional<std::uint64_t> size = m_file ? m_file->size() : std::nullopt;
        m_length = size ? static_cast<long>(std::min<std::uint64_t>(
                              *size, static_cast<std::uint64_t>(std::numeric_limits<long>::max())))
                        : static_cast<long>(m_headLength);
    }
    return m_length;
}

PropertyTable::~PropertyTable() = default;

int PropertyTable::recordCount() const {
    // Integer division drops a cut-off last record: 2599 bytes count as 39 records, 2600 as 40.
    const long count = length() / static_cast<long>(RecordSize);
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(count);
}

PropertyRecord PropertyTable::read(int n) const {
    // The decoded records show the file as it was when this table was opened. Once m_wrote is set
    // they may be out of date, so reads go through readBytes(), whose head includes this table's
    // own writes.
    if (m_memory && !m_wrote && n >= 1 && n <= TableRecords)
        return m_memory->records[static_cast<std::size_t>(n - 1)];
    const RecordBytes bytes = readBytes(n);
    return decodeRecord(bytes.data(), bytes.size());
}

RecordBytes PropertyTable::readBytes(int n) const {
    RecordBytes bytes = emptyRecordBytes();
    if (!isOpen() || n < 1)
        return bytes;
    const std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
    std::size_t kept = 0;
    // The head is a whole number of records, so a record lies either entirely inside it or
    // entirely past it, and no read has to join the two.
    if (at < HeadSize) {
        // The comparison comes first because the subtraction is unsigned and would wrap for a
        // record past the end. In a file of 100 bytes, record 2 starts at 65 and keeps 35 bytes,
        // name through houses; its house price and rents read as zero.
        kept = at < m_headLength ? std::min(RecordSize, m_headLength - at) : 0;
        std::memcpy(bytes.data(), head() + at, kept);
    } else if (m_file) {
        kept = m_file->readAt(at, bytes.data(), RecordSize);
    }
    // Bytes past the end of the file stay as an empty record has them.
    if (kept < RecordSize) {
        const RecordBytes empty = emptyRecordBytes();
        std::memcpy(bytes.data() + kept, empty.data() + kept, RecordSize - kept);
    }
    return bytes;
}

// Works in a fixed order: open the file if need be, fill any gap, write the record, then update
// the head and the length. Once a table from memory gets past the first check, each way out calls
// afterWrite(), failed or not, so the shared memory hears of every attempt.
bool PropertyTable::write(int n, const PropertyRecord& record) {
    if (!isOpen() || m_mode != Mode::ReadWrite || n < 1)
        return false;
    // A table from memory opens its file for the write; the stamp taken
    // first tells whether the memory still was the file.
    std::optional<FileStamp> before;
    if (m_memory) {
        // Must come before the open, which may itself create a missing file and so change what a
        // stamp would show.
        before = m_files->stamp(m_path);
        if (!m_file)
            m_file = m_files->open(m_path, FileSteps::OpenMode::ReadWriteCreate);
        if (!m_file) {
            // Nothing has been written yet, hence the empty range.
            afterWrite(before, 0, 0, false);
            return false;
        }
    }
    const long at = static_cast<long>(n - 1) * static_cast<long>(RecordSize);
    // A gap before the record is filled with empty records, so the file
    // never holds one that cannot be read.
    const long end = length();
    // The first byte this write touches: the old end when a gap is filled, else the start of the
    // record.
    const long from = std::min(end, at);
    if (end < at) {
        const RecordBytes blank = emptyRecordBytes();
        std::vector<std::uint8_t> gap(static_cast<std::size_t>(at - end));
        // Continues the blank pattern from wherever the file stops, also in the middle of a
        // record. With 100 bytes and n = 4, the record goes to 195 and the gap is 95 bytes; it
        // starts at offset 100 % 65 = 35, finishing record 2 with zeros and adding an empty record
        // 3.
        for (std::size_t i = 0; i < gap.size(); ++i)
            gap[i] = blank[(static_cast<std::size_t>(end) + i) % RecordSize];
        if (!m_file->writeAt(static_cast<std::uint64_t>(end), gap.data(), gap.size())) {
            afterWrite(before, from, at, false);
            return false;
        }
        // Taken over before the record is tried, so that if the next write fails the table still
        // knows about the gap already on disk.
        copyIntoHead(end, gap.data(), gap.size());
        m_length = at;
    }
    const RecordBytes bytes = encodeRecord(record);
    // Straight to the file, with no buffer of ours between: the next handler
    // to open the table reads what this one wrote.
    if (!m_file->writeAt(static_cast<std::uint64_t>(at), bytes.data(), RecordSize)) {
        // The head is left alone here, so this table goes on reading what it held for the record
        // before.
        afterWrite(before, from, at + static_cast<long>(RecordSize), false);
        return false;
    }
    copyIntoHead(at, bytes.data(), RecordSize);
    // Rewriting a record inside the file must not shorten the known length, hence the larger of
    // the two.
    m_length = std::max(m_length, at + static_cast<long>(RecordSize));
    afterWrite(before, from, at + static_cast<long>(RecordSize), true);
    return true;
}

// The pointer is good only until the next write, which may switch from the memory's bytes to
// m_head.
const std::uint8_t* PropertyTable::head() const {
    return m_headInMemory ? reinterpret_cast<const std::uint8_t*>(m_memory->bytes.data()) : m_head.data();
}

void PropertyTable::copyIntoHead(long at, const std::uint8_t* bytes, std::size_t size) {
    // The memory is shared and const, so its bytes are copied into this table's own head before
    // the first change. This happens even for a write past the head, which then returns below.
    if (m_headInMemory) {
        std::memcpy(m_head.data(), m_memory->bytes.data(), m_headLength);
        m_headInMemory = false;
    }
    if (at < 0 || static_cast<std::size_t>(at) >= HeadSize)
        return;
    const std::size_t from = static_cast<std::size_t>(at);
    // A gap may run over the end of the head; only the part inside it is kept.
    const std::size_t count = std::min(size, HeadSize - from);
    std::memcpy(m_head.data() + from, bytes, count);
    // The head stays without holes because write() fills from the old end first. In the example of
    // 100 bytes and record 4, the held length goes from 100 to 195 with the gap and to 260 with
    // the record.
    m_headLength = std::max(m_headLength, from + count);
}

bool resetTable(const std::string& path, FileSteps& files) {
    // Called before any step that can fail, so a reset that stops partway is counted too.
    countTableWrite();
    const std::unique_ptr<RecordFile> file = files.open(path, FileSteps::OpenMode::ReadWrite);
    if (!file)
        return false;
    const std::optional<std::uint64_t> size = file->size();
    if (!size)
        return false;
    // A block of records a step: few calls for a table, little memory for
    // a file far larger than any table.
    constexpr std::uint64_t BlockRecords = 64;
    std::vector<std::uint8_t> block(BlockRecords * RecordSize);
    // Whole records only; the bytes of a cut-off last record are left as they are.
    const std::uint64_t count = *size / RecordSize;
    // A table of 39 records takes one read and one write of 2535 bytes. In a longer file a failure
    // leaves the blocks already written reset and the later ones unchanged.
    for (std::uint64_t first = 0; first < count; first += BlockRecords) {
        const std::uint64_t at = first * RecordSize;
        const std::size_t length = static_cast<std::size_t>(std::min(BlockRecords, count - first)) * RecordSize;
        if (file->readAt(at, block.data(), length) != length)
            return false;
        // Byte-wise, so a name the game could not have written (leading
        // blanks, undefined code points) survives untouched.
        for (std::size_t r = 0; r < length; r += RecordSize) {
            // Mortgaged, owner and houses lie side by side in bytes 29-34, so one fill of 6 bytes
            // clears all three. It depends on the house price following them directly.
            std::memset(block.data() + r + MortgagedAt, 0, HousePriceAt - MortgagedAt);
            std::memset(block.data() + r + ReservedAt, 0, RecordSize - ReservedAt);
        }
        if (!file->writeAt(at, block.data(), length))
            return false;
    }
    return true;
}

namespace {

// One line cut into its fields; when ok is false the fields are incomplete and must not be used.
struct SourceLine {
    std::vector<std::string> fields;
    bool ok = true;
};

std::string_view trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads one field per round and stops at the end of the line. A comma at the very end starts one
// more, empty field, so "a,b," gives three. Blanks around a field are dropped, but those inside
// quotes are kept.
SourceLine splitFields(std::string_view line) {
    SourceLine out;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        std::string field;
        if (pos < line.size() && line[pos] == '"') {
            ++pos;
            bool closed = false;
            while (pos < line.size()) {
                if (line[pos] == '"') {
                    // A doubled quote stands for one quote character, so "a ""b""" in the source
                    // becomes a "b". A single quote closes the field.
                    if (pos + 1 < line.size() && line[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    closed = true;
                    break;
                }
                field += line[pos++];
            }
            while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
                ++pos;
            // After the closing quote only blanks and then a comma or the end of the line may
            // follow; "ab"c is refused.
            if (!closed || (pos < line.size() && line[pos] != ',')) {
                out.ok = false;
                return out;
            }
        } else {
            const auto comma = line.find(',', pos);
            const auto stop = comma == std::string_view::npos ? line.size() : comma;
            field = std::string(trimBlanks(line.substr(pos, stop - pos)));
            pos = stop;
        }
        out.fields.push_back(std::move(field));
        if (pos >= line.size())
            return out;
        ++pos; // the comma
    }
}

// The whole field must be the number: "12a", a leading plus, a blank kept by quotes and a value
// beyond 32 bits are all refused. A minus sign passes here and is turned down by the caller.
std::optional<std::int32_t> number(const std::string& field) {
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

// Checks each line completely before storing its record, and stops at the first error. Records are
// placed by their number, so the lines may come in any order.
std::optional<std::vector<PropertyRecord>> parseTableSource(std::string_view text,
                                                            std::string* error) {
    const auto fail = [error](int line, const std::string& why) {
        if (error)
            *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    // Left in place, the mark would make a blank first line count as the header, and the real
    // header would then be read as a record.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);

    std::vector<PropertyRecord> records(TableRecords);
    std::vector<bool> seen(TableRecords, false);
    static const char* const FieldNames[] = {"record number", "name",    "price",   "house price",
                                             "Rent(0)",       "Rent(1)", "Rent(2)", "Rent(3)",
                                             "Rent(4)",       "Rent(5)"};
    constexpr std::size_t FieldCount = std::size(FieldNames);

    int lineNumber = 0;
    bool header = true;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Blank lines are counted as well, so the number in an error matches the line in the
        // source.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trimBlanks(line).empty())
            continue;
        // The first line that is not blank is dropped without looking at it. A source without a
        // header therefore loses its first record and fails at the end as missing it.
        if (header) {
            header = false;
            continue;
        }
        const SourceLine split = splitFields(line);
        if (!split.ok)
            return fail(lineNumber, "unbalanced quotes");
        if (split.fields.size() != FieldCount)
            return fail(lineNumber, std::to_string(split.fields.size()) + " fields instead of "
                                        + std::to_string(FieldCount));
        std::array<std::int32_t, FieldCount> values{};
        for (std::size_t i = 0; i < FieldCount; ++i) {
            if (i == 1)
                continue;
            const auto value = number(split.fields[i]);
            if (!value)
                return fail(lineNumber, std::string(FieldNames[i]) + " is not a whole number: \""
                                            + split.fields[i] + "\"");
            if (*value < 0)
                return fail(lineNumber, std::string(FieldNames[i]) + " is negative");
            values[i] = *value;
        }
        const int n = values[0];
        if (n < 1 || n > TableRecords)
            return fail(lineNumber, "record number " + std::to_string(n) + " is not 1-"
                                        + std::to_string(TableRecords));
        if (seen[n - 1])
            return fail(lineNumber, "record " + std::to_string(n) + " appears twice");
        // The file pads names with blanks and every reader trims them, so
        // blanks kept inside quotes would be lost on the way through it, and
        // a NUL would come back as a blank.
        const std::string name = trimmed(split.fields[1]);
        const std::string onDisk = utf8ToCp1250(name);
        // Converting there and back shows whether cp1250 has every character: one it lacks does
        // not come back the same.
        if (cp1250ToUtf8(onDisk) != name || name.find('\0') != std::string::npos)
            return fail(lineNumber, "the name holds a character the table file cannot store: \""
                                        + name + "\"");
        // Measured in cp1250, where a letter such as É takes one byte, not in UTF-8, where it
        // takes two.
        if (onDisk.size() > NameLength)
            return fail(lineNumber, "the name is longer than " + std::to_string(NameLength)
                                        + " characters: \"" + name + "\"");
        if (values[3] > MaxHousePrice)
            return fail(lineNumber, "house price above " + std::to_string(MaxHousePrice));
        // Index 2 is the price and 4-9 are the rents; index 3, the house price, has its own lower
        // limit above.
        for (std::size_t i = 2; i < FieldCount; ++i)
            if (i != 3 && values[i] > MaxTableAmount)
                return fail(lineNumber, std::string(FieldNames[i]) + " above "
                                            + std::to_string(MaxTableAmount));

        // The source has no columns for owner, houses, mortgage or reserved, so these keep their
        // defaults and every square starts with the bank.
        PropertyRecord& record = records[n - 1];
        record.name = name;
        record.price = values[2];
        record.housePrice = values[3];
        for (std::size_t i = 0; i < record.rent.size(); ++i)
            record.rent[i] = values[4 + i];
        seen[n - 1] = true;
    }
    // Names the lowest missing record, with the number of the last line read, or 0 for an empty
    // text.
    for (int n = 1; n <= TableRecords; ++n)
        if (!seen[n - 1])
            return fail(lineNumber, "record " + std::to_string(n) + " is missing");
    return records;
}

std::vector<PropertyRecord> defaultTable() {
    // Parsed on the first call only; each caller gets a copy to change freely. Should the built-in
    // text fail to parse, the table is empty, and ensureTable() then declines to write it.
    static const std::vector<PropertyRecord> table = [] {
        const std::string_view text(reinterpret_cast<const char*>(generated::DefaultTableCsv),
                                    generated::DefaultTableCsvSize);
        return parseTableSource(text).value_or(std::vector<PropertyRecord>{});
    }();
    return table;
}

// Records follow each other with nothing between, so position i starts at byte i x 65 and the 39
// default records make 2535 bytes.
std::string encodeTable(const std::vector<PropertyRecord>& records) {
    std::string bytes;
    bytes.reserve(records.size() * RecordSize);
    for (const PropertyRecord& record : records) {
        const RecordBytes encoded = encodeRecord(record);
        bytes.append(reinterpret_cast<const char*>(encoded.data()), RecordSize);
    }
    return bytes;
}

bool writeTable(const std::string& path, const std::vector<PropertyRecord>& records,
                FileSteps& files) {
    countTableWrite();
    return replaceFile(files, path, encodeTable(records));
}

bool holdsTable(const std::string& path, FileSteps& files) {
    // Looked at first, so that a pipe in its place is never opened.
    if (files.status(path) != FileStatus::Present)
        return false;
    const std::unique_ptr<RecordFile> file = files.open(path, FileSteps::OpenMode::Read);
    const std::optional<std::uint64_t> size = file ? file->size() : std::nullopt;
    return size && *size >= RecordSize;
}

bool ensureTable(const std::string& path, const std::vector<PropertyRecord>& records,
                 FileSteps& files) {
    // Anything but a regular file, or a file that cannot be looked at, is
    // never written over.
    if (files.status(path) == FileStatus::Unreadable)
        return false;
    if (holdsTable(path, files))
        return true;
    // Comes after the check for an existing table, so a good file succeeds even with no records at
    // hand. Writing an empty list would leave a file of zero bytes, which is no table.
    if (records.empty())
        return false;
    return writeTable(path, records, files);
}

bool ensureTable(const std::string& path, FileSteps& files) {
    return ensureTable(path, defaultTable(), files);
}

} // namespace vk
