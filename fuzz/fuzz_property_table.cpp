// A property table file of any length and content: opened, read through and
// past its end, written to and reset.

#include "fuzz/fuzz_support.h"

#include "property/property_table.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using vk::PropertyRecord;
using vk::PropertyTable;
using vk::RecordSize;
using Bytes = std::vector<std::uint8_t>;

// One file per process, reused by every input. libFuzzer ends with _Exit,
// so nothing here can remove it: scripts/fuzz.sh runs the targets with
// TMPDIR set to a folder it removes afterwards.
const std::string& tablePath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string p = std::string(dir && *dir ? dir : "/tmp") + "/varkonda-fuzz-table-"
                        + std::to_string(::getpid()) + ".dat";
        return p;
    }();
    return path;
}

void writeFile(const Bytes& bytes) {
    std::FILE* file = std::fopen(tablePath().c_str(), "wb");
    FUZZ_CHECK(file);
    FUZZ_CHECK(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    FUZZ_CHECK(std::fclose(file) == 0);
}

Bytes readFile() {
    Bytes bytes;
    std::FILE* file = std::fopen(tablePath().c_str(), "rb");
    FUZZ_CHECK(file);
    for (int c; (c = std::fgetc(file)) != EOF;)
        bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// Record n as the file's bytes say it, a cut record keeping what is there.
PropertyRecord recordIn(const Bytes& bytes, int n) {
    const std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
    if (at >= bytes.size())
        return vk::decodeRecord(nullptr, 0);
    return vk::decodeRecord(bytes.data() + at, bytes.size() - at);
}

void readEverything(const PropertyTable& table, const Bytes& bytes) {
    FUZZ_CHECK(table.isOpen());
    const int count = table.recordCount();
    FUZZ_CHECK(count == static_cast<int>(bytes.size() / RecordSize));
    for (int n = 1; n <= count + 3; ++n)
        FUZZ_CHECK_RECORD(table.read(n), recordIn(bytes, n));
    const PropertyRecord empty = vk::decodeRecord(nullptr, 0);
    for (const int n : {0, -1, INT_MIN, count + 1000, INT_MAX})
        if (n < 1 || static_cast<std::size_t>(n - 1) * RecordSize >= bytes.size())
            FUZZ_CHECK_RECORD(table.read(n), empty);
}

// A record made from the input's own bytes, written at a place chosen by the
// input: inside the file, just after it, or a little beyond its end.
void writeOne(const Bytes& bytes) {
    const int count = static_cast<int>(bytes.size() / RecordSize);
    const int n = bytes.empty() ? 1 : 1 + bytes[0] % (count + 3);
    const PropertyRecord record = recordIn(bytes, 1 + (bytes.size() > RecordSize ? 1 : 0));
    {
        PropertyTable table(tablePath(), PropertyTable::Mode::ReadWrite);
        FUZZ_CHECK(table.write(n, record));
        FUZZ_CHECK(table.recordCount() >= n);
        FUZZ_CHECK_RECORD(table.read(n), vk::decodeRecord(vk::encodeRecord(record).data(), RecordSize));
    }
    const Bytes after = readFile();
    const std::size_t at = static_cast<std::size_t>(n - 1) * RecordSize;
    FUZZ_CHECK(after.size() == std::max(bytes.size(), at + RecordSize));
    const vk::RecordBytes encoded = vk::encodeRecord(record);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i >= at && i < at + RecordSize)
            FUZZ_CHECK(after[i] == encoded[i - at]);
        else if (i < bytes.size())
            FUZZ_CHECK(after[i] == bytes[i]);
        else // the gap before a record written past the end: blank names, zeros
            FUZZ_CHECK(after[i] == (i % RecordSize < vk::NameLength ? ' ' : 0));
    }
}

void resetAndCompare(const Bytes& before) {
    FUZZ_CHECK(vk::resetTable(tablePath()));
    const Bytes after = readFile();
    FUZZ_CHECK(after.size() == before.size());
    const std::size_t whole = before.size() / RecordSize * RecordSize;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::size_t offset = i % RecordSize;
        const bool cleared = i < whole && ((offset >= 29 && offset <= 34) || offset >= 63);
        FUZZ_CHECK(after[i] == (cleared ? 0 : before[i]));
    }
    const PropertyTable table(tablePath(), PropertyTable::Mode::Read);
    for (int n = 1; n <= table.recordCount(); ++n) {
        const PropertyRecord record = table.read(n);
        FUZZ_CHECK(record.owner == 0 && record.houses == 0 && record.mortgaged == 0
                   && record.reserved == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, data + size);
    writeFile(bytes);
    {
        const PropertyTable table(tablePath(), PropertyTable::Mode::Read);
        readEverything(table, bytes);
    }
    {
        const PropertyTable table(tablePath(), PropertyTable::Mode::ReadWrite);
        readEverything(table, bytes);
    }
    // Opening and reading, in either mode, leaves the file as it was.
    FUZZ_CHECK(readFile() == bytes);

    resetAndCompare(bytes);

    writeFile(bytes);
    writeOne(bytes);
    return 0;
}
