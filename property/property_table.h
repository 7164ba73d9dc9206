#pragma once

// The property table: the single store of everything that belongs to a square,
// a file of fixed 65-byte little-endian records, record n = square n (1-39).
// A PropertyTable is opened for one handler and closed when it goes out of
// scope, so no file stays open while the game waits for a player.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace vk {

inline constexpr std::size_t RecordSize = 65;
inline constexpr int TableRecords = 39;
inline constexpr std::size_t NameLength = 25;

struct PropertyRecord {
    std::string Name;            // UTF-8, without the padding blanks
    std::int32_t Price = 0;
    std::int16_t Mortgaged = 0;  // -1 mortgaged, 0 not
    std::int16_t Owner = 0;      // 0 bank, else player 1-4
    std::int16_t Houses = 0;     // 0-4, 5 = hotel
    std::int32_t HousePrice = 0;
    std::array<std::int32_t, 6> Rent{};
    std::int16_t Reserved = 0;

    // Price + Houses x HousePrice, a hotel counting as five houses.
    std::int64_t value() const;
    friend bool operator==(const PropertyRecord&, const PropertyRecord&) = default;
};

using RecordBytes = std::array<std::uint8_t, RecordSize>;
RecordBytes encodeRecord(const PropertyRecord& record);
// Missing bytes (a short read) count as blanks in the name and zeros elsewhere.
PropertyRecord decodeRecord(const std::uint8_t* bytes, std::size_t available);

class PropertyTable {
public:
    enum class Mode { Read, ReadWrite };
    PropertyTable(const std::string& path, Mode mode);
    ~PropertyTable();
    PropertyTable(const PropertyTable&) = delete;
    PropertyTable& operator=(const PropertyTable&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // File length / 65; a trailing partial record is not counted.
    int recordCount() const;
    // Record n (1-based). Past the end of the file: an empty record.
    PropertyRecord read(int n) const;
    bool write(int n, const PropertyRecord& record);

private:
    std::FILE* m_file = nullptr;
};

// Owner, Houses, Mortgaged and Reserved := 0 in every whole record; nothing
// else changes. False when the file could not be opened or written.
bool resetTable(const std::string& path);

// The table that ships with the game (the same data as data/property_table.csv).
std::vector<PropertyRecord> defaultTable();
bool writeTable(const std::string& path, const std::vector<PropertyRecord>& records);
// Writes the default table when the file is missing or holds no whole record.
bool ensureTable(const std::string& path);

} // namespace vk
