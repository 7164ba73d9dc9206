// cp1250 <-> UTF-8 on arbitrary bytes, judged against a UTF-8 decoder of the
// fuzz target's own.

#include "fuzz/fuzz_support.h"

#include "text/cp1250.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

void fromCp1250(std::string_view bytes) {
    const std::string utf8 = vk::cp1250ToUtf8(bytes);
    const auto chars = vk::fuzz::decodeUtf8(utf8);
    FUZZ_CHECK(chars);
    FUZZ_CHECK(chars->size() == bytes.size());
    std::string expectedBack(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        FUZZ_CHECK((*chars)[i] == vk::cp1250ToUnicode(byte));
        if (vk::fuzz::isUndefinedCp1250(byte)) {
            FUZZ_CHECK((*chars)[i] == vk::ReplacementCharacter);
            expectedBack[i] = '?';
        } else {
            FUZZ_CHECK(vk::unicodeToCp1250((*chars)[i]) == byte);
        }
    }
    // Every byte the code page defines comes back as itself.
    FUZZ_CHECK(vk::utf8ToCp1250(utf8) == expectedBack);
}

void fromUtf8(std::string_view text) {
    const std::string bytes = vk::utf8ToCp1250(text);
    FUZZ_CHECK(bytes.size() <= text.size());
    for (const char b : bytes)
        FUZZ_CHECK(!vk::fuzz::isUndefinedCp1250(static_cast<unsigned char>(b)));
    // What the converter wrote is plain cp1250: it survives a trip through UTF-8.
    FUZZ_CHECK(vk::utf8ToCp1250(vk::cp1250ToUtf8(bytes)) == bytes);

    const auto chars = vk::fuzz::decodeUtf8(text);
    if (!chars) {
        // A malformed piece is never dropped silently.
        FUZZ_CHECK(bytes.find('?') != std::string::npos);
        return;
    }
    FUZZ_CHECK(bytes.size() == chars->size());
    for (std::size_t i = 0; i < chars->size(); ++i) {
        const auto byte = vk::unicodeToCp1250((*chars)[i]);
        FUZZ_CHECK(bytes[i] == (byte ? static_cast<char>(*byte) : '?'));
        if (byte)
            FUZZ_CHECK(vk::cp1250ToUnicode(*byte) == (*chars)[i]);
    }
}

// Any 32-bit value, a character or not, writes exactly one character.
void appendAnyValue(std::string_view data) {
    for (std::size_t i = 0; i + 4 <= data.size() && i < 64; i += 4) {
        char32_t ch = 0;
        for (std::size_t k = 0; k < 4; ++k)
            ch |= static_cast<char32_t>(static_cast<unsigned char>(data[i + k])) << (8 * k);
        std::string out;
        vk::appendUtf8(out, ch);
        const auto chars = vk::fuzz::decodeUtf8(out);
        FUZZ_CHECK(chars && chars->size() == 1);
        const bool scalar = ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
        FUZZ_CHECK((*chars)[0] == (scalar ? ch : vk::ReplacementCharacter));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fromCp1250(input);
    fromUtf8(input);
    appendAnyValue(input);
    return 0;
}
