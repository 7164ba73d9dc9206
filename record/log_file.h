#pragma once

// The log file a saved slot keeps beside its own files ("SaveLogK.dat"):
// UTF-8 text, one record a line, fields split by tabs, so that it can be read
// with any editor.
//
//   VARKONDA NAPLÓ<TAB>1
//   KÖR<TAB>12
//   KOCKA<TAB>player<TAB>G or K (by the game, by hand)<TAB>doubles<TAB>count of 2<TAB>...<TAB>count of 12
//   SOR<TAB>round<TAB>player<TAB>text   (tab, line ends and backslash written as \t \n \r \\)

#include "record/game_log.h"

#include <optional>
#include <string>
#include <string_view>

namespace vk {

// Larger files are refused unread: the log keeps at most MaxLogLines lines.
inline constexpr std::size_t MaxLogFileBytes = 16u * 1024u * 1024u;

std::string encodeLogBook(const LogBook& book);
// Nothing for what no save can have written.
std::optional<LogBook> decodeLogBook(std::string_view bytes);

} // namespace vk
