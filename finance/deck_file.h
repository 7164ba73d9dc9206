#pragma once

// The deck files "Lucky.txt" and "Surprise.txt": one card text a line, line n
// holding entry n - 1. Players may edit them in any editor, so they are read
// as UTF-8 and, when the text read is not valid UTF-8 as a whole, as the
// older cp1250.

#include "files/file_system.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

// The card window keeps entries 0-100; further lines are not read.
inline constexpr int MaxDeckEntries = 101;
// Only this much of a file is read: a deck is a few kilobytes, and a file of
// another kind put in its place must not stall the card window.
inline constexpr std::size_t MaxDeckBytes = 1 << 20;

// Card 0 applies only when the deck file is missing; a draw gives 1-15.
inline constexpr int FirstDrawnCard = 1;
inline constexpr int LastDrawnCard = 15;

// The entries in UTF-8. Lines end at CR LF, LF or a lone CR; a last line
// without an end counts, an empty file has no entries; a UTF-8 byte order
// mark is dropped. Bytes past MaxDeckBytes are ignored, and so is a line cut
// by that limit.
std::vector<std::string> parseDeck(std::string_view bytes);

// The entries of the file at path; nothing when the path is empty or names
// no file that can be read.
std::optional<std::vector<std::string>> readDeck(const std::string& path,
                                                 FileSteps& files = diskFiles());

// The same entries as kept in memory: the file is read and parsed again only
// when its stamp (size, modification time, inode) is not the one it had when
// it was last read, or when the path is another. Nothing when the path is
// empty or names no regular file that can be read.
std::shared_ptr<const std::vector<std::string>> rememberedDeck(const std::string& path,
                                                               FileSteps& files = diskFiles());

// The card for a uniform number r in [0, 1): the whole part of 15 r + 1, so
// each of the cards 1-15 is equally likely. Anything outside [0, 1) still
// gives a card of 1-15.
int cardNumber(double r);

} // namespace vk
