#include "property/property_table.h"

#include "text/cp1250.h"
#include "text/le_bytes.h"
#include "text/text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Generated at configure time from data/property_table.csv (tools/table).
#include "default_table_csv.h"

namespace vk {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t PriceAt = 25;
constexpr std::size_t MortgagedAt = 29;
constexpr std::size_t OwnerAt = 31;
constexpr std::size_t HousesAt = 33;
constexpr std::size_t HousePriceAt = 35;
constexpr std::size_t RentAt = 39;
constexpr std::size_t ReservedAt = 63;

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

RecordBytes emptyRecordBytes() {
    RecordBytes bytes{};
    std::memset(bytes.data(), ' ', NameLength);
    return bytes;
}

long lengthOf(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long length = std::ftell(file);
    return length < 0 ? 0 : length;
}

} // namespace

std::int64_t PropertyRecord::value() const {
    return std::int64_t{Price} + std::int64_t{Houses} * std::int64_t{HousePrice};
}

RecordBytes encodeRecord(const PropertyRecord& record) {
    RecordBytes out{};
    const std::string name = cp1250Field(record.Name, NameLength);
    std::memcpy(out.data(), name.data(), NameLength);
    put32(out, PriceAt, record.Price);
    put16(out, MortgagedAt, record.Mortgaged);
    put16(out, OwnerAt, record.Owner);
    put16(out, HousesAt, record.Houses);
    put32(out, HousePriceAt, record.HousePrice);
    for (std::size_t i = 0; i < record.Rent.size(); ++i)
        put32(out, RentAt + 4 * i, record.Rent[i]);
    put16(out, ReservedAt, record.Reserved);
    return out;
}

PropertyRecord decodeRecord(const std::uint8_t* bytes, std::size_t available) {
    RecordBytes in = emptyRecordBytes();
    if (bytes)
        std::memcpy(in.data(), bytes, std::min(available, RecordSize));

    std::string name(reinterpret_cast<const char*>(in.data()), NameLength);
    for (char& c : name)
        if (c == '\0')
            c = ' ';
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');

    PropertyRecord record;
    if (first != std::string::npos)
        record.Name = cp1250ToUtf8(std::string_view(name).substr(first, last - first + 1));
    record.Price = get32(in, PriceAt);
    record.Mortgaged = get16(in, MortgagedAt);
    record.Owner = get16(in, OwnerAt);
    record.Houses = get16(in, HousesAt);
    record.HousePrice = get32(in, HousePriceAt);
    for (std::size_t i = 0; i < record.Rent.size(); ++i)
        record.Rent[i] = get32(in, RentAt + 4 * i);
    record.Reserved = get16(in, ReservedAt);
    return record;
}

PropertyTable::PropertyTable(const std::string& path, Mode mode)
    : m_mode(mode) {
    const int flags = O_CLOEXEC | (mode == Mode::Read ? O_RDONLY : O_RDWR);
    m_fd = ::open(path.c_str(), flags);
    if (m_fd < 0 && mode == Mode::ReadWrite && errno == ENOENT)
        m_fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0644);
    if (m_fd < 0)
        return;
    // One read of one byte more than the game's records tells whether the
    // file goes on past them; only then is its length asked for.
    // A regular file comes in one read; a short read is its end.
    std::size_t got = 0;
    while (got < m_head.size()) {
        const std::size_t wanted = m_head.size() - got;
        const ssize_t n = ::read(m_fd, m_head.data() + got, wanted);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < wanted)
            break;
    }
    m_headLength = std::min(got, HeadSize);
    m_length = got <= HeadSize ? static_cast<long>(got) : -1;
}

long PropertyTable::length() const {
    if (m_length < 0) {
        struct stat info {};
        m_length = m_fd >= 0 && ::fstat(m_fd, &info) == 0
                       ? static_cast<long>(std::min<off_t>(info.st_size, std::numeric_limits<long>::max()))
                       : static_cast<long>(m_headLength);
    }
    return m_length;
}

PropertyTable::~PropertyTable() {
    if (m_fd >= 0)
        ::close(m_fd);
}

int PropertyTable::recordCount() const {
    const long count = length() / static_cast<long>(RecordSize);
    return count > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(count);
}

PropertyRecord PropertyTable::read(int n) const {
    const RecordBytes bytes = readBytes(n);
    return decodeRecord(bytes.data(), bytes.size());
}

RecordBytes PropertyTable::readBytes(int n) const {
    RecordBytes bytes = emptyRecordBytes();
    if (m_fd < 0 || n < 1)
        return bytes;
    const std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
    std::size_t kept = 0;
    if (at < HeadSize) {
        kept = at < m_headLength ? std::min(RecordSize, m_headLength - at) : 0;
        std::memcpy(bytes.data(), m_head.data() + at, kept);
    } else {
        const ssize_t got = ::pread(m_fd, bytes.data(), RecordSize, static_cast<off_t>(at));
        kept = got > 0 ? static_cast<std::size_t>(got) : 0;
    }
    // Bytes past the end of the file stay as an empty record has them.
    if (kept < RecordSize) {
        const RecordBytes empty = emptyRecordBytes();
        std::memcpy(bytes.data() + kept, empty.data() + kept, RecordSize - kept);
    }
    return bytes;
}

namespace {

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size, off_t at) {
    while (size > 0) {
        const ssize_t put = ::pwrite(fd, bytes, size, at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        bytes += put;
        size -= static_cast<std::size_t>(put);
        at += put;
    }
    return true;
}

} // namespace

bool PropertyTable::write(int n, const PropertyRecord& record) {
    if (m_fd < 0 || m_mode != Mode::ReadWrite || n < 1)
        return false;
    const long at = static_cast<long>(n - 1) * static_cast<long>(RecordSize);
    // A gap before the record is filled with empty records, so the file
    // never holds one that cannot be read.
    const long end = length();
    if (end < at) {
        const RecordBytes blank = emptyRecordBytes();
        std::vector<std::uint8_t> gap(static_cast<std::size_t>(at - end));
        for (std::size_t i = 0; i < gap.size(); ++i)
            gap[i] = blank[(static_cast<std::size_t>(end) + i) % RecordSize];
        if (!writeAll(m_fd, gap.data(), gap.size(), static_cast<off_t>(end)))
            return false;
        copyIntoHead(end, gap.data(), gap.size());
        m_length = at;
    }
    const RecordBytes bytes = encodeRecord(record);
    // Straight to the file, with no buffer of ours between: the next handler
    // to open the table reads what this one wrote.
    if (!writeAll(m_fd, bytes.data(), RecordSize, static_cast<off_t>(at)))
        return false;
    copyIntoHead(at, bytes.data(), RecordSize);
    m_length = std::max(m_length, at + static_cast<long>(RecordSize));
    return true;
}

void PropertyTable::copyIntoHead(long at, const std::uint8_t* bytes, std::size_t size) {
    if (at < 0 || static_cast<std::size_t>(at) >= HeadSize)
        return;
    const std::size_t from = static_cast<std::size_t>(at);
    const std::size_t count = std::min(size, HeadSize - from);
    std::memcpy(m_head.data() + from, bytes, count);
    m_headLength = std::max(m_headLength, from + count);
}

bool resetTable(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (!file)
        return false;
    bool ok = true;
    const long count = lengthOf(file) / static_cast<long>(RecordSize);
    for (long i = 0; ok && i < count; ++i) {
        const long at = i * static_cast<long>(RecordSize);
        RecordBytes bytes{};
        ok = std::fseek(file, at, SEEK_SET) == 0
             && std::fread(bytes.data(), 1, RecordSize, file) == RecordSize;
        if (!ok)
            break;
        // Byte-wise, so a name the game could not have written (leading
        // blanks, undefined code points) survives untouched.
        std::memset(bytes.data() + MortgagedAt, 0, HousePriceAt - MortgagedAt);
        std::memset(bytes.data() + ReservedAt, 0, RecordSize - ReservedAt);
        ok = std::fseek(file, at, SEEK_SET) == 0
             && std::fwrite(bytes.data(), 1, RecordSize, file) == RecordSize;
    }
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

namespace {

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

std::optional<std::int32_t> number(const std::string& field) {
    std::int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<PropertyRecord>> parseTableSource(std::string_view text,
                                                            std::string* error) {
    const auto fail = [error](int line, const std::string& why) {
        if (error)
            *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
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
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (trimBlanks(line).empty())
            continue;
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
        if (cp1250ToUtf8(onDisk) != name || name.find('\0') != std::string::npos)
            return fail(lineNumber, "the name holds a character the table file cannot store: \""
                                        + name + "\"");
        if (onDisk.size() > NameLength)
            return fail(lineNumber, "the name is longer than " + std::to_string(NameLength)
                                        + " characters: \"" + name + "\"");
        if (values[3] > MaxHousePrice)
            return fail(lineNumber, "house price above " + std::to_string(MaxHousePrice));
        for (std::size_t i = 2; i < FieldCount; ++i)
            if (i != 3 && values[i] > MaxTableAmount)
                return fail(lineNumber, std::string(FieldNames[i]) + " above "
                                            + std::to_string(MaxTableAmount));

        PropertyRecord& record = records[n - 1];
        record.Name = name;
        record.Price = values[2];
        record.HousePrice = values[3];
        for (std::size_t i = 0; i < record.Rent.size(); ++i)
            record.Rent[i] = values[4 + i];
        seen[n - 1] = true;
    }
    for (int n = 1; n <= TableRecords; ++n)
        if (!seen[n - 1])
            return fail(lineNumber, "record " + std::to_string(n) + " is missing");
    return records;
}

std::vector<PropertyRecord> defaultTable() {
    static const std::vector<PropertyRecord> table = [] {
        const std::string_view text(reinterpret_cast<const char*>(generated::DefaultTableCsv),
                                    generated::DefaultTableCsvSize);
        return parseTableSource(text).value_or(std::vector<PropertyRecord>{});
    }();
    return table;
}

bool writeTable(const std::string& path, const std::vector<PropertyRecord>& records) {
    const std::string scratch = path + ".new";
    std::FILE* file = std::fopen(scratch.c_str(), "wb");
    if (!file)
        return false;
    bool ok = true;
    for (const PropertyRecord& record : records) {
        const RecordBytes bytes = encodeRecord(record);
        if (std::fwrite(bytes.data(), 1, RecordSize, file) != RecordSize) {
            ok = false;
            break;
        }
    }
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(scratch, path, ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(scratch, ec);
    return ok;
}

bool holdsTable(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    const auto size = fs::file_size(path, ec);
    return !ec && size >= RecordSize;
}

bool ensureTable(const std::string& path, const std::vector<PropertyRecord>& records) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return false;
    if (holdsTable(path))
        return true;
    if (records.empty())
        return false;
    return writeTable(path, records);
}

bool ensureTable(const std::string& path) {
    return ensureTable(path, defaultTable());
}

} // namespace vk
