/*
 * Converts text between cp1250 and UTF-8 one character at a time, with Unicode code points in
 * between. Reading cp1250 indexes HighHalf and writing searches the same table, so both directions
 * agree. A single decoder, nextCharacter, serves both the conversion to cp1250 and the validity
 * check. Malformed input raises no error but turns into U+FFFD, which cp1250 output writes as a
 * question mark.
 */
#include "text/cp1250.h"

#include <array>
#include <cstddef>

namespace vk {

namespace {

constexpr char32_t U = ReplacementCharacter;

// Index = byte - 0x80.
constexpr std::array<char32_t, 128> HighHalf{{
    // 0x80
    0x20AC, U, 0x201A, U, 0x201E, 0x2026, 0x2020, 0x2021,
    U, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    // 0x90
    U, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    U, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    // 0xA0
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    // 0xB0
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    // 0xC0
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    // 0xD0
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    // 0xE0
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    // 0xF0
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
}};

// True for 0x80 to 0xBF, the bytes whose top two bits are 10.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes the character at pos and moves pos past it. A malformed piece
// yields U+FFFD and moves past its longest well-formed prefix (at least one
// byte), so one bad byte never swallows the good characters after it.
char32_t nextCharacter(std::string_view text, std::size_t& pos) {
    // pos has to be inside the text. The cast matters where char is signed, since bytes from 0x80
    // up would compare as negative.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length;
    char32_t ch;
    unsigned char low = 0x80; // range of the second byte, which rules out
    unsigned char high = 0xBF; // overlong forms, surrogates and > U+10FFFF
    // Starts at 0xC2 because 0xC0 and 0xC1 could begin only overlong forms; they fall through to
    // the last branch with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        ch = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        ch = lead & 0x0F;
        // After 0xE0 a second byte below 0xA0 would spell a value under U+0800, and after 0xED one
        // above 0x9F would spell a surrogate.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        ch = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        ++pos;
        return ReplacementCharacter;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= text.size()) {
            pos += i;
            return ReplacementCharacter;
        }
        const auto b = static_cast<unsigned char>(text[pos + i]);
        const bool fits = i == 1 ? (b >= low && b <= high) : isContinuation(b);
        if (!fits) {
            // Stops at the byte that did not fit, which is then read as a new start: E2 82 41
            // gives one U+FFFD and then "A".
            pos += i;
            return ReplacementCharacter;
        }
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        ch = (ch << 6) | (b & 0x3F);
    }
    pos += length;
    return ch;
}

} // namespace

char32_t cp1250ToUnicode(std::uint8_t byte) {
    return byte < 0x80 ? char32_t{byte} : HighHalf[byte - 0x80];
}

std::optional<std::uint8_t> unicodeToCp1250(char32_t ch) {
    if (ch < 0x80)
        return static_cast<std::uint8_t>(ch);
    // The undefined places of the table hold this same value, so the search would otherwise return
    // 0x81 for it.
    if (ch == ReplacementCharacter)
        return std::nullopt;
    for (std::size_t i = 0; i < HighHalf.size(); ++i)
        if (HighHalf[i] == ch)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

void appendUtf8(std::string& out, char32_t ch) {
    // These values have no UTF-8 form; replacing them keeps the output well-formed.
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = ReplacementCharacter;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        // U+0151 becomes C5 91: the upper bits give 5 and the lower six give 0x11.
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        // A malformed piece also decodes as U+FFFD, but never as the three
        // bytes that spell the character itself.
        if (nextCharacter(text, pos) == ReplacementCharacter &&
            text.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes)
        appendUtf8(out, cp1250ToUnicode(static_cast<std::uint8_t>(b)));
    return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since each step reads at least one byte and writes exactly one.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto byte = unicodeToCp1250(nextCharacter(utf8, pos));
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string cp1250Field(std::string_view utf8, std::size_t width) {
    std::string field = utf8ToCp1250(utf8);
    // Resized after the conversion, when width counts characters as well as bytes.
    field.resize(width, ' ');
    return field;
}

} // namespace vk
