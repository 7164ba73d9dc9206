#pragma once

// The property table: the single store of everything that belongs to a square,
// a file of fixed 65-byte little-endian records, record n = square n (1-39).
// A PropertyTable is opened for one handler and closed when it goes out of
// scope, so no file stays open while the game waits for a player. Opening
// reads the game's 39 records in one call: a landing looks at several of them
// (the square, its group, the owner's railways), and every record read
// from the file would cost a call of its own.

#include "files/file_system.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

inline constexpr std::size_t RecordSize = 65;
inline constexpr int TableRecords = 39;
inline constexpr std::size_t NameLength = 25;
// The street card keeps a 16-bit copy of the house price.
inline constexpr std::int32_t MaxHousePrice = 32767;
// The most a price or a rent may be. With these bounds no game brings a
// purse near its limit (game/purse.h) in fewer than 150 000 rolls: the
// README's money section works it out.
inline constexpr std::int32_t MaxTableAmount = 1'000'000;

struct PropertyRecord {
    std::string name;            // UTF-8, without the padding blanks
    std::int32_t price = 0;
    bool mortgaged = false;      // -1/0 in the file: exactly -1 reads as true
    std::int16_t owner = 0;      // 0 bank, else player 1-4
    std::int16_t houses = 0;     // 0-4, 5 = hotel
    std::int32_t housePrice = 0;
    std::array<std::int32_t, 6> rent{};
    std::int16_t reserved = 0;

    // Price + Houses x HousePrice, a hotel counting as five houses.
    std::int64_t value() const;
    friend bool operator==(const PropertyRecord&, const PropertyRecord&) = default;
};

using RecordBytes = std::array<std::uint8_t, RecordSize>;
// The name goes out in cp1250, cut to 25 characters (never half a character)
// and padded with blanks.
RecordBytes encodeRecord(const PropertyRecord& record);
// Missing bytes (a short read) count as blanks in the name and zeros elsewhere.
// The name comes back as UTF-8 trimmed of blanks; a NUL byte in it (a damaged
// file) counts as a blank.
PropertyRecord decodeRecord(const std::uint8_t* bytes, std::size_t available);
// The mortgage flag of a whole record as the file holds it: the game writes
// -1 or 0, and any other value decodes as not mortgaged.
std::int16_t mortgageFlagWord(const std::uint8_t* bytes);

class PropertyTable {
public:
    // Read never creates a file: a missing table reads as empty records.
    // ReadWrite creates a missing file.
    enum class Mode { Read, ReadWrite };
    PropertyTable(const std::string& path, Mode mode, FileSteps& files = diskFiles());
    // The same table from the copy the program keeps in memory of the file
    // at `path` (table_memory.cpp): the file is read only when its stamp is
    // not the one it had when it was last read or written here, or when a
    // table opened on a file alone has written since. Writes still go to the
    // file first, as with any table.
    struct InMemory {};
    PropertyTable(InMemory, const std::string& path, Mode mode, FileSteps& files = diskFiles());
    ~PropertyTable();
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    bool isOpen() const { return m_file != nullptr || m_memory != nullptr; }
    // File length / 65; a trailing partial record is not counted.
    int recordCount() const;
    // Record n (1-based). Past the end of the file: an empty record; a record
    // cut short by the end of the file keeps the bytes that are there.
    PropertyRecord read(int n) const;
    // The same record's 65 bytes as the file holds them, for the one window
    // that shows a name with its padding.
    RecordBytes readBytes(int n) const;
    // The whole record at (n - 1) x 65, flushed before it returns. Writing
    // beyond the end first fills the gap with empty records (blank names), so
    // the file never holds unreadable records. False in Read mode, for n < 1
    // and when the write fails.
    bool write(int n, const PropertyRecord& record);

    // The file's first records as they were read at opening and as this
    // table has written them since; records past them are read when asked.
    static constexpr std::size_t HeadSize = TableRecords * RecordSize;
    struct Memory; // table_memory.cpp

private:
    void readHead();
    void copyIntoHead(long at, const std::uint8_t* bytes, std::size_t size);
    const std::uint8_t* head() const;
    // table_memory.cpp: the memory of the file after a write of the bytes
    // [from, to), made when the file had the stamp `before`.
    void afterWrite(const std::optional<FileStamp>& before, long from, long to, bool written);

    // The file's length, asked for only when the file is longer than the
    // game's records.
    long length() const;

    std::unique_ptr<RecordFile> m_file;
    Mode m_mode;
    // A table from memory: the copy it was opened on, whose records are
    // decoded already, and where a write opens the file.
    std::shared_ptr<const Memory> m_memory;
    bool m_wrote = false;
    std::string m_path;
    FileSteps* m_files = nullptr;
    mutable long m_length = -1;   // -1: not known yet; kept up to date by write()
    std::size_t m_headLength = 0; // bytes of the head that the file holds, at most HeadSize
    // A table from memory reads its head from the memory's bytes, and copies
    // them into m_head only for its first write: a landing opens the table
    // several times and writes at most once.
    bool m_headInMemory = false;
    // One byte more to see the file go on. Only the first m_headLength bytes
    // are ever read, so nothing clears it first.
    std::array<std::uint8_t, HeadSize + 1> m_head;
};

// Owner, Houses, Mortgaged and Reserved := 0 in every whole record; nothing
// else changes (not even a byte of the name). False when the file could not be
// opened or written; a missing file is not created.
bool resetTable(const std::string& path, FileSteps& files = diskFiles());

// The table that ships with the game (the same data as data/property_table.csv).
std::vector<PropertyRecord> defaultTable();

// The table source: a header line, then one line per record: record number,
// name, price, house price, Rent(0)-Rent(5), separated by commas; a field may
// be quoted ("..."), blank lines are skipped, CR LF line ends and a UTF-8 BOM
// are accepted. Every record 1-39 must be there exactly once, names must fit
// 25 characters (blanks around a name are dropped, as every reader would drop
// them; a NUL or a character cp1250 lacks is refused) and house prices 0-32767. On failure: nothing, and *error
// (when given) says which line is wrong.
std::optional<std::vector<PropertyRecord>> parseTableSource(std::string_view text,
                                                            std::string* error = nullptr);

// Record i + 1 = records[i]; replaces the whole file. Written beside the file
// first and then renamed over it, so a failed write leaves the old file whole.
bool writeTable(const std::string& path, const std::vector<PropertyRecord>& records,
                FileSteps& files = diskFiles());
// The file's bytes for the records, as writeTable writes them.
std::string encodeTable(const std::vector<PropertyRecord>& records);
// True when the file holds at least one whole record; a missing, empty or
// cut-off file is no table.
bool holdsTable(const std::string& path, FileSteps& files = diskFiles());
// Writes the default table (or the given records) when the file is missing or
// holds no whole record; any other file is left alone. True when the file
// holds a table afterwards.
bool ensureTable(const std::string& path, FileSteps& files = diskFiles());
bool ensureTable(const std::string& path, const std::vector<PropertyRecord>& records,
                 FileSteps& files = diskFiles());

} // namespace vk
