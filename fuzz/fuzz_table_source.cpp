// The text source of the property table: whatever it accepts must survive the
// trip through the table file unchanged.

#include "fuzz/fuzz_support.h"

#include "property/property_table.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using vk::PropertyRecord;
using vk::PropertyTable;

// One file per process, in the folder scripts/fuzz.sh clears afterwards.
const std::string& tablePath() {
    // Built on the first call and kept, so each input in a process reuses one file. The process id
    // keeps fuzzers running side by side off each other's file.
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string p = std::string(dir && *dir ? dir : "/tmp") + "/varkonda-fuzz-source-"
                        + std::to_string(::getpid()) + ".dat";
        return p;
    }();
    return path;
}

void checkWithinLimits(const PropertyRecord& record) {
    // utf8Length gives -1 for malformed text, so this demands well-formed UTF-8. The next check
    // bounds the name in characters, not bytes: "Á" counts as one though it takes two.
    FUZZ_CHECK(vk::fuzz::utf8Length(record.name) >= 0);
    FUZZ_CHECK(vk::fuzz::utf8Length(record.name) <= static_cast<long>(vk::NameLength));
    FUZZ_CHECK(record.price >= 0 && record.price <= vk::MaxTableAmount);
    FUZZ_CHECK(record.housePrice >= 0 && record.housePrice <= vk::MaxHousePrice);
    for (const auto rent : record.rent)
        FUZZ_CHECK(rent >= 0 && rent <= vk::MaxTableAmount);
    // The source holds no game state.
    FUZZ_CHECK(record.owner == 0 && record.houses == 0 && record.mortgaged == 0
               && record.reserved == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto records = vk::parseTableSource(text, &error);
    // Asking without an error string must give the same result, so the outcome cannot hang on
    // whether the caller wants a message.
    FUZZ_CHECK(vk::parseTableSource(text) == records);
    if (!records) {
        // A backward search from position 0 can match only at the very start, which makes this a
        // prefix test.
        FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    FUZZ_CHECK(error.empty());
    FUZZ_CHECK(records->size() == static_cast<std::size_t>(vk::TableRecords));
    for (const PropertyRecord& record : *records)
        checkWithinLimits(record);

    FUZZ_CHECK(vk::writeTable(tablePath(), *records));
    const PropertyTable table(tablePath(), PropertyTable::Mode::Read);
    FUZZ_CHECK(table.recordCount() == vk::TableRecords);
    // The table numbers records from 1 and the vector from 0, so record n is compared with element
    // n - 1.
    for (int n = 1; n <= vk::TableRecords; ++n)
        FUZZ_CHECK_RECORD(table.read(n), (*records)[n - 1]);
    return 0;
}
