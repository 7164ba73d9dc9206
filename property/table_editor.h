#pragma once

// The rules of the table editor (frm_adatbazis): its list rows, the boxes of
// one record, writing an edited record back and clearing the game data. It
// works on the file it is given, the master table in the game.

#include "files/file_system.h"
#include "game/window_views.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct Game;

// The texts of the editor's boxes for one record.
struct EditorFields {
    std::string name;                 // as stored, 25 characters with their blanks
    std::string price;
    std::string housePrice;
    std::array<std::string, 6> rents;
};

// "7  Lestár tér                érték: 1600 házár: 1000": the number, two
// blanks, the name as stored with its padding, the price and the house price.
std::string editorRow(int record, std::string_view storedName, std::int32_t price,
                      std::int32_t housePrice);
// One row per whole record of the file, record 1 first; none when it is missing.
std::vector<std::string> editorRows(const std::string& path, FileSteps& files = diskFiles());
// The boxes of record n; a record past the end of the file reads as empty.
EditorFields editorFields(const std::string& path, int record, FileSteps& files = diskFiles());

// A box's text as a whole number within [low, high]: digits with an optional
// sign, blanks around them allowed, nothing else.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t low, std::int64_t high);

struct EditorOutcome {
    bool done = false;
    std::string message; // for the player when not done
};

// "Módosít": writes the name, price, house price and rents of record n and
// keeps its owner, houses, mortgage and last field as the file has them. A
// box that holds no whole number from 0 to the most a game accepts (32767
// for the house price, 1000000 for the others), a name of nothing but
// blanks, or a name with a letter the table cannot store, writes nothing and
// says which box is wrong.
EditorOutcome writeEditedRecord(const std::string& path, int record, const EditorFields& fields,
                                FileSteps& files = diskFiles());

// "&Nulláz": owners, houses and mortgages of every record cleared.
EditorOutcome resetGameData(const std::string& path, FileSteps& files = diskFiles());

// The editor as the game opens it, on the master table "SaveTab.dat".
TableEditorView tableEditorView(const Game& game);
EditorFields tableEditorFields(const Game& game, int record);
// "Módosít" and "&Nulláz" on the master table; once written, each tells
// TableEdited (record 0 for "&Nulláz").
EditorOutcome editTableRecord(Game& game, int record, const EditorFields& fields);
EditorOutcome clearTableGameData(Game& game);
// Ctrl+Shift+A: the editor opened on the master table.
void openTableEditor(Game& game);

} // namespace vk
