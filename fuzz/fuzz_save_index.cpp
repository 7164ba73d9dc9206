// The slot index "SFile.dat" of any length and content, as the save and load
// dialogs read it, and written back.

#include "fuzz/fuzz_support.h"

#include "saves/save_records.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using vk::SaveIndexSize;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vk::SaveIndexRecord index = vk::decodeSaveIndex(data, size);
    for (const vk::SlotEntry& entry : index.slots) {
        for (const std::string* text : {&entry.name, &entry.fileName, &entry.savedAt}) {
            FUZZ_CHECK(vk::fuzz::utf8Length(*text) == static_cast<long>(vk::SlotTextWidth));
            FUZZ_CHECK(text->find('\0') == std::string::npos);
        }
    }

    // Written back, the index is the bytes that were there, with blanks for
    // what was missing or NUL and "?" for what cp1250 leaves undefined.
    const vk::SaveIndexBytes written = vk::encodeSaveIndex(index);
    for (std::size_t i = 0; i < SaveIndexSize; ++i) {
        std::uint8_t expected = i < size ? data[i] : ' ';
        if (expected == 0)
            expected = ' ';
        if (vk::fuzz::isUndefinedCp1250(expected))
            expected = '?';
        FUZZ_CHECK(written[i] == expected);
    }
    FUZZ_CHECK(vk::encodeSaveIndex(vk::decodeSaveIndex(written.data(), written.size())) == written);
    return 0;
}
