/*
 * Strips padding blanks and makes capitals of UTF-8 text without using a locale. The trimmers copy
 * out of the view they get, so the result outlives the argument. upper decodes one code point at a
 * time, maps it through fixed letter ranges and encodes it again.
 */
#include "text/text.h"

#include "text/cp1250.h"

namespace vk {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // Empty or all-blank text stops here: substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string trimmedRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

namespace {

char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // é U+00E9 becomes É U+00C9; 0xF7 is the division sign and has no capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // Latin Extended-A pairs capital/small as even/odd (ő U+0151 -> Ő U+0150).
    if (c >= 0x100 && c <= 0x137 && (c & 1))
        return c - 1;
    // The pairing turns over here, with small letters even: ľ U+013E becomes Ľ U+013D.
    if (c >= 0x139 && c <= 0x148 && !(c & 1))
        return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1))
        return c - 1;
    if (c == 0x17A || c == 0x17C || c == 0x17E)
        return c - 1;
    return c;
}

} // namespace

std::string upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = b;
        std::size_t len = 1;
        if (b >= 0xF0) {
            len = 4;
            c = b & 0x07;
        } else if (b >= 0xE0) {
            len = 3;
            c = b & 0x0F;
        } else if (b >= 0xC0) {
            len = 2;
            c = b & 0x1F;
        }
        if (len > 1 && i + len > text.size()) {
            // A cut sequence is passed through untouched.
            out.append(text.substr(i));
            break;
        }
        // Each further byte adds six bits: C5 91 starts as 5 and becomes 5 * 64 + 17 = 0x151, ő.
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        appendUtf8(out, upperOf(c));
        i += len;
    }
    return out;
}

} // namespace vk
