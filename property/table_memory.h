#pragma once

// What the program keeps in memory of the table files it plays on
// (PropertyTable::InMemory).

#include "property/property_table.h"

#include <array>
#include <string>

namespace vk {

// The file's bytes (the whole file: a table longer than the game's records is
// never kept) and its records decoded, past the end of the file as empty ones.
struct PropertyTable::Memory {
    std::string bytes;
    std::array<PropertyRecord, TableRecords> records;

    void decode(int first, int last); // records first-last (1-based) from the bytes
};

// Counts a write to a table file made past the memory (the table editor, a
// new game's reset, a table written whole). The memory is read again after
// any of them: a write within the same tick of the file system's clock that
// keeps the size leaves the file's stamp as it was.
void countTableWrite();

} // namespace vk
