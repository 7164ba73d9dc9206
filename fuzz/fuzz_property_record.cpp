// One 65-byte record of the property table, decoded from any bytes and
// encoded from any record.

#include "fuzz/fuzz_support.h"

#include "text/cp1250.h"
#include "property/property_table.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using vk::PropertyRecord;
using vk::RecordBytes;
using vk::RecordSize;

// What the name field of encode(decode(bytes)) must hold, worked out from the
// raw bytes: missing bytes and NULs are blanks, the blanks around the name go,
// undefined bytes come back as "?", and the rest stays byte for byte.
std::string expectedNameField(const std::uint8_t* data, std::size_t size) {
    std::string name(vk::NameLength, ' ');
    for (std::size_t i = 0; i < std::min(size, vk::NameLength); ++i)
        name[i] = data[i] == 0 ? ' ' : static_cast<char>(data[i]);
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string(vk::NameLength, ' ');
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    for (char& c : name)
        if (vk::fuzz::isUndefinedCp1250(static_cast<unsigned char>(c)))
            c = '?';
    return name + std::string(vk::NameLength - name.size(), ' ');
}

void decodeAnyBytes(const std::uint8_t* data, std::size_t size) {
    const PropertyRecord record = vk::decodeRecord(data, size);
    FUZZ_CHECK(vk::fuzz::utf8Length(record.name) >= 0);
    FUZZ_CHECK(vk::fuzz::utf8Length(record.name) <= static_cast<long>(vk::NameLength));
    FUZZ_CHECK(record.name.empty() || (record.name.front() != ' ' && record.name.back() != ' '));
    if (size > RecordSize)
        FUZZ_CHECK_RECORD(record, vk::decodeRecord(data, RecordSize));

    const RecordBytes encoded = vk::encodeRecord(record);
    const std::string nameField(reinterpret_cast<const char*>(encoded.data()), vk::NameLength);
    FUZZ_CHECK(nameField == expectedNameField(data, size));
    // Every number comes back byte for byte; bytes that were missing are zeros.
    for (std::size_t i = vk::NameLength; i < RecordSize; ++i)
        FUZZ_CHECK(encoded[i] == (i < size ? data[i] : 0));

    // Once through the encoder, a record is a fixed point.
    const PropertyRecord again = vk::decodeRecord(encoded.data(), encoded.size());
    FUZZ_CHECK(vk::encodeRecord(again) == encoded);
    if (record.name.find("\xEF\xBF\xBD") == std::string::npos)
        FUZZ_CHECK_RECORD(again, record);
}

void encodeAnyRecord(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    PropertyRecord record;
    record.price = input.ConsumeIntegral<std::int32_t>();
    record.mortgaged = input.ConsumeIntegral<std::int16_t>();
    record.owner = input.ConsumeIntegral<std::int16_t>();
    record.houses = input.ConsumeIntegral<std::int16_t>();
    record.housePrice = input.ConsumeIntegral<std::int32_t>();
    for (auto& rent : record.rent)
        rent = input.ConsumeIntegral<std::int32_t>();
    record.reserved = input.ConsumeIntegral<std::int16_t>();
    const std::string raw = input.ConsumeRemainingBytesAsString();

    // Any name, even malformed UTF-8: the record still encodes, and the name
    // reads back as valid UTF-8 of at most 25 characters.
    record.name = raw;
    const RecordBytes encoded = vk::encodeRecord(record);
    PropertyRecord back = vk::decodeRecord(encoded.data(), encoded.size());
    FUZZ_CHECK(vk::fuzz::utf8Length(back.name) >= 0);
    FUZZ_CHECK(vk::fuzz::utf8Length(back.name) <= static_cast<long>(vk::NameLength));
    back.name = record.name;
    FUZZ_CHECK_RECORD(back, record);

    // A name the table can hold (cp1250 characters, no NUL, no blanks at
    // its ends, 25 characters at most) comes back exactly.
    std::string storable;
    for (const char c : raw)
        if (c != '\0' && !vk::fuzz::isUndefinedCp1250(static_cast<unsigned char>(c)))
            storable += c;
    const auto first = storable.find_first_not_of(' ');
    storable = first == std::string::npos
                   ? std::string()
                   : storable.substr(first, storable.find_last_not_of(' ') - first + 1);
    if (storable.size() > vk::NameLength)
        storable.resize(vk::NameLength);
    while (!storable.empty() && storable.back() == ' ')
        storable.pop_back();
    record.name = vk::cp1250ToUtf8(storable);
    const RecordBytes exact = vk::encodeRecord(record);
    FUZZ_CHECK(std::memcmp(exact.data(), storable.data(), storable.size()) == 0);
    FUZZ_CHECK_RECORD(vk::decodeRecord(exact.data(), exact.size()), record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    decodeAnyBytes(data, size);
    encodeAnyRecord(data, size);
    return 0;
}
