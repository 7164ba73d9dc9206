#pragma once

// Windows code page 1250 (Central European), the one-byte-per-character
// encoding of every fixed-width text in the game's record files. Our own
// 128-entry table, so the result never depends on a codec installed on the
// machine.
//
// Bytes 0x81, 0x83, 0x88, 0x90 and 0x98 are undefined in the code page: they
// read as U+FFFD (the replacement character) and U+FFFD writes back as "?".

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

char32_t cp1250ToUnicode(std::uint8_t byte);
// The byte of a character, or nothing when the code page lacks it.
std::optional<std::uint8_t> unicodeToCp1250(char32_t ch);

std::string cp1250ToUtf8(std::string_view bytes);
// One byte per character: what cp1250 lacks becomes "?", and so does every
// malformed piece of the input (one "?" per maximal ill-formed subsequence).
std::string utf8ToCp1250(std::string_view utf8);

void appendUtf8(std::string& out, char32_t ch);

// True when every byte belongs to a well-formed UTF-8 character (no overlong
// forms, surrogates or values past U+10FFFF). Plain ASCII is valid UTF-8.
bool isValidUtf8(std::string_view text);

// A fixed-width text field of a record file: the text in cp1250, cut at
// `width` characters (one byte each, so never half a character) and filled
// up with blanks.
std::string cp1250Field(std::string_view utf8, std::size_t width);

} // namespace vk
