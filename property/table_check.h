#pragma once

// A property table whose records hold what no game can use (a negative
// price, an owner who cannot exist, a name that is not text, a record that is
// not there) is not played on silently: the players are told what is wrong
// and offered the built-in table. A table that is merely edited, with other
// names and prices, is the players' own and stays.

#include "files/file_system.h"

#include <string>
#include <vector>

namespace vk {

struct Game;
struct PropertyRecord;

// One unusable record, described for the players.
struct TableFault {
    int record = 0;
    std::string text; // Hungarian, e.g. "negatív ár (-5)"
};

// What is wrong with one record; empty when a game can use it.
std::vector<std::string> recordFaults(const PropertyRecord& record);
// The same for a whole record's 65 bytes, with its mortgage flag as the file
// holds it: one that is neither -1 nor 0 is a fault.
std::vector<std::string> recordFaults(const std::uint8_t* bytes);
// What is wrong with records 1-39 of the table file (records past 39 are
// never read). A missing file lacks every record.
std::vector<TableFault> tableFaults(const std::string& path, FileSteps& files = diskFiles());

// Checks "SaveTab.dat" in the working folder; when it holds faults, says so
// and offers the built-in table. On Yes the faulty file is kept beside it as
// "SaveTab.dat.bak" and the built-in table takes its place. True when the
// table was replaced.
bool offerBuiltInTable(Game& game);

} // namespace vk
