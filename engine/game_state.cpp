/*
 * Holds the board's squares and the street groups as constant tables, with lookups over them, and
 * trims and upper-cases names. A square's number is its index in Board, and StreetGroups names
 * streets by that number, so the two tables must change together. For upper-casing, each UTF-8
 * character is decoded, mapped by upperOf and encoded again.
 */
#include "engine/game_state.h"

#include "engine/cp1250.h"

namespace vk {

using K = SquareKind;

const std::array<Square, SquareCount> Board{{
    {"STARTMEZŐ", K::Start},
    {"Piac tér", K::Street},
    {"SZERENCSE", K::Luck},
    {"Török udvar", K::Street},
    {"JÖVEDELEM ADÓ", K::Tax},
    {"Déli Pu.", K::Railway},
    {"Nagykőrösi út", K::Street},
    {"MEGLEPETÉS", K::Surprise},
    {"Lestár tér", K::Street},
    {"Kisfaludy út", K::Street},
    {"BÖRTÖN", K::Jail},
    {"Egyetem utca", K::Street},
    {"Elektromos művek", K::Utility},
    {"Színház tér", K::Street},
    {"Janus Pannonius út", K::Street},
    {"Nyugati Pu.", K::Railway},
    {"Petőfi tér", K::Street},
    {"SZERENCSE", K::Luck},
    {"Nagyerdő", K::Street},
    {"Bethlen utca", K::Street},
    {"PARKOLÓ", K::Parking},
    {"Móra park", K::Street},
    {"MEGLEPETÉS", K::Surprise},
    {"Oskola utca", K::Street},
    {"Dóm tér", K::Street},
    {"Északi Pu.", K::Railway},
    {"Dobó tér", K::Street},
    {"Almagyar utca", K::Street},
    {"Vízművek", K::Utility},
    {"Gárdonyi út", K::Street},
    {"<--- IRÁNY A BÖRTÖN", K::GoToJail},
    {"Kőfaragó tér", K::Street},
    {"Óváros", K::Street},
    {"SZERENCSE", K::Luck},
    {"Ötvös utca", K::Street},
    {"Keleti Pu.", K::Railway},
    {"MEGLEPETÉS", K::Surprise},
    {"Vörösmarty tér", K::Street},
    {"PÓTADÓ", K::Tax},
    {"Dunakorzó", K::Street},
}};

// The middle number says how many of the squares count. A group of two fills its third place with
// 0, which is the start square, so a loop must stop at size.
const std::array<StreetGroup, 8> StreetGroups{{
    {{1, 3, 0}, 2, 0xC000C0},
    {{6, 8, 9}, 3, 0x00C0C0},
    {{11, 13, 14}, 3, 0xFF80FF},
    {{16, 18, 19}, 3, 0xFF8000},
    {{21, 23, 24}, 3, 0xC00000},
    {{26, 27, 29}, 3, 0xFFFF00},
    {{31, 32, 34}, 3, 0x80FF80},
    {{37, 39, 0}, 2, 0x0000FF},
}};

// Square 0, the start, is turned away together with numbers off the board, before Board is
// indexed.
bool isOwnable(int square) {
    if (square < 1 || square >= SquareCount)
        return false;
    const K kind = Board[square].kind;
    return kind == K::Street || kind == K::Railway || kind == K::Utility;
}

// The index of the group, not its colour: square 13 gives 2, while square 5, a railway, gives -1.
int streetGroupOf(int square) {
    if (square <= 0)
        return -1;
    for (int g = 0; g < static_cast<int>(StreetGroups.size()); ++g)
        for (int i = 0; i < StreetGroups[g].size; ++i)
            if (StreetGroups[g].streets[i] == square)
                return g;
    return -1;
}

// Cuts spaces only, so tabs and line breaks stay; text of nothing but spaces comes back empty.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {

char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // é U+00E9 becomes É U+00C9. U+00F7 is the division sign, which sits among the letters without
    // being one.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    // Latin Extended-A pairs capital/small as even/odd (ő U+0151 -> Ő U+0150).
    if (c >= 0x100 && c <= 0x137 && (c & 1))
        return c - 1;
    // From U+0139 the pairs are the other way round, capital odd and small even (ł U+0142 -> Ł
    // U+0141).
    if (c >= 0x139 && c <= 0x148 && !(c & 1))
        return c - 1;
    // From U+014A the small letter is odd again (ű U+0171 -> Ű U+0170).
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
        // Each further byte adds six bits: ő is C5 91, so 5 shifted left by six plus 0x11 gives
        // U+0151. The length check above keeps these reads inside the text.
        for (std::size_t k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        appendUtf8(out, upperOf(c));
        i += len;
    }
    return out;
}

} // namespace vk
