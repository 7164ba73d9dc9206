#pragma once

#include <string>
#include <string_view>

namespace vk {

// Trims blanks (only blanks: record texts are padded with them, and a name
// typed with a tab keeps it).
std::string trimmed(std::string_view text);
// Only the blanks at the end: the padding of a fixed-width field.
std::string trimmedRight(std::string_view text);
// Capitals of a UTF-8 text, Hungarian letters included.
std::string upper(std::string_view text);

} // namespace vk
