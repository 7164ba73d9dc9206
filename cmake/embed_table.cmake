# Embeds the property table source into a header as bytes, so the built-in
# default table is the very text of data/property_table.csv. Used by the
# game's build (tools/table) and the fuzz targets.
#
#   embed_default_table(<table source> <header to write>)
function(embed_default_table source header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  # Bytes rather than a string literal: the text reaches the program exactly
  # as it is in the file, whatever its line ends or characters.
  file(READ ${source} TABLE_HEX HEX)
  string(LENGTH "${TABLE_HEX}" TABLE_HEX_LENGTH)
  math(EXPR TABLE_SIZE "${TABLE_HEX_LENGTH} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," TABLE_BYTES "${TABLE_HEX}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 16 SIXTEEN_BYTES)
  string(REGEX REPLACE "(${SIXTEEN_BYTES})" "\\1\n    " TABLE_BYTES "${TABLE_BYTES}")
  # file(CONFIGURE) rewrites the header only when its text changes, so an
  # unrelated re-run of CMake rebuilds nothing.
  file(CONFIGURE OUTPUT ${header}
    CONTENT "#pragma once\n\n// Generated from data/property_table.csv; edit that file instead.\n\n#include <cstddef>\n\nnamespace vk::generated {\n\ninline constexpr unsigned char DefaultTableCsv[] = {\n    @TABLE_BYTES@0x00};\ninline constexpr std::size_t DefaultTableCsvSize = @TABLE_SIZE@;\n\n} // namespace vk::generated\n"
    @ONLY)
endfunction()
