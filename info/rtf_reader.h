#pragma once

// A small reader of rich-text (RTF) files, enough for the help pages: groups,
// control words, \'hh bytes in code page 1250, \uN characters, paragraphs and
// line breaks, bold, italic, underline, font sizes, the colour table and
// paragraph alignment. Destinations it does not show (font table, style
// sheet, pictures, document information, anything marked \*) are skipped.
// The result is a list of paragraphs of styled runs that a view can turn into
// its own document.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

struct RtfStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;                 // \fsN; 12 pt unless the file says otherwise
    std::optional<std::uint32_t> colour; // RGB; none: the view's own text colour
    friend bool operator==(const RtfStyle&, const RtfStyle&) = default;
};

struct RtfRun {
    std::string text; // UTF-8; "\n" is a line break inside the paragraph, "\t" a tab
    RtfStyle style;
    friend bool operator==(const RtfRun&, const RtfRun&) = default;
};

enum class RtfAlign { Left, Centre, Right, Justify };

struct RtfParagraph {
    std::vector<RtfRun> runs;
    RtfAlign align = RtfAlign::Left;
    std::string text() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    // The text without its formatting, paragraphs on lines of their own.
    std::string plainText() const;
};

// A paragraph changes its style at most this often; past that its text keeps
// the last style. Laying out a paragraph costs the view time that grows much
// faster than its changes of style, and no page needs more than a few dozen.
inline constexpr std::size_t MaxRunsPerParagraph = 500;

// Nothing when the bytes are not an RTF document (they must begin with
// "{\rtf") or nest their groups deeper than any document needs. A file cut
// short keeps what was read up to the cut.
std::optional<RtfDocument> readRtf(std::string_view bytes);

} // namespace vk
