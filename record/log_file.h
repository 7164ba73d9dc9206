#pragma once

// The log file a saved slot keeps beside its own files ("SaveLogK.dat"):
// UTF-8 text, one record a line, fields split by tabs, so that it can be read
// with any editor.
//
//   VARKONDA NAPLÓ<TAB>2       (a file of version 1 holds no statistics)
//   KÖR<TAB>12
//   KOCKA<TAB>player<TAB>G or K (by the game, by hand)<TAB>doubles<TAB>count of 2<TAB>...<TAB>count of 12
//   JÁTÉKOSOK<TAB>players at the start
//   STAT<TAB>player<TAB>rent paid<TAB>rent received<TAB>purchases<TAB>spent on them<TAB>houses built
//       <TAB>cards drawn<TAB>turns in jail<TAB>times jailed
//   BÉRLET<TAB>player<TAB>square<TAB>rent it earned him
//   ÁLLÁS<TAB>round<TAB>cash of 1-4<TAB>wealth of 1-4      (rounds rising)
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
