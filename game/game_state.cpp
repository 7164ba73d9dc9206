/*
 * Holds the fixed ring of 40 squares and the eight street groups, and answers from them whether a
 * square can be owned and which group a street is in. The two tables are tied together by square
 * number: a row's index in the ring is the number the groups list.
 */
#include "game/game_state.h"

namespace vk {

using K = SquareKind;

// Row order is the numbering. The square numbers in `rules` must keep pointing at rows of the
// matching kind, for example 12 at the first utility and 30 at GoToJail.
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

// A group of two fills its third place with 0, the START square, so loops must stop at `size`.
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

bool isOwnable(int square) {
    if (square < 1 || square >= SquareCount)
        return false;
    const K kind = Board[square].kind;
    return kind == K::Street || kind == K::Railway || kind == K::Utility;
}

// Square 14 is found in the third row and gives 2; railway 15 is in no row and gives -1.
int streetGroupOf(int square) {
    if (square <= 0)
        return -1;
    for (int g = 0; g < static_cast<int>(StreetGroups.size()); ++g)
        for (int i = 0; i < StreetGroups[g].size; ++i)
            if (StreetGroups[g].streets[i] == square)
                return g;
    return -1;
}

} // namespace vk
