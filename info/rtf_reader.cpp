#include "info/rtf_reader.h"

#include "text/cp1250.h"

#include <algorithm>
#include <utility>
#include <array>
#include <cstddef>

namespace vk {

namespace {

// Deeper than any help page goes; a file nesting further is damaged, and
// refusing it keeps a hostile file from eating the memory.
constexpr std::size_t MaxDepth = 200;
// Longer than any name compared below, so a word cut to this length matches none of them.
constexpr std::size_t MaxWordLength = 32;
// Font sizes are kept between 1 and 200 points, so a damaged number never
// asks the view for a letter taller than the page.
constexpr int MinHalfPoints = 2;
constexpr int MaxHalfPoints = 400;

// Where the text of a group goes: into the document, nowhere, or into the colour entries.
enum class Destination { Text, Skip, ColourTable };

// What a group inherits from the one around it. It is copied at '{' and dropped at '}', so a
// change made inside a group ends with that group.
struct GroupState {
    Destination destination = Destination::Text;
    RtfStyle style;
    RtfAlign align = RtfAlign::Left;
    int unicodeSkip = 1; // \ucN: characters standing in for each \uN
};

// Destinations whose text is never shown.
constexpr std::array<std::string_view, 44> SkippedDestinations{
    "annotation", "atnid", "author", "bkmkend", "bkmkstart", "buptim", "comment", "company",
    "creatim", "datastore", "doccomm", "fldinst", "filetbl", "fonttbl", "footer", "footerf",
    "footerl", "footerr", "footnote", "generator", "header", "headerf", "headerl", "headerr",
    "info", "keywords", "latentstyles", "listoverridetable", "listtable", "nonshppict",
    "object", "objdata", "operator", "pict", "printim", "private", "revtbl", "revtim",
    "rsidtbl", "stylesheet", "subject", "themedata", "title", "xmlnstbl"};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a character that is no hex digit, which keeps it apart from the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Good for one read: the position is not rewound and the document is moved out at the end. It
// holds a view, so the bytes must outlive it.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_in(bytes) {}

    std::optional<RtfDocument> read() {
        // This also guarantees that the first byte is '{', so a group is open before any control
        // word is handled.
        if (m_in.substr(0, 5) != "{\\rtf")
            return std::nullopt;
        while (m_at < m_in.size() && !m_done) {
            const char c = m_in[m_at++];
            switch (c) {
            case '{':
                if (m_groups.size() >= MaxDepth)
                    return std::nullopt;
                // The outermost group starts from the defaults; an inner one starts as a copy of
                // its parent.
                m_groups.push_back(m_groups.empty() ? GroupState{} : state());
                m_pendingSkip = 0;
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            case '\r':
            // Line breaks in the file only wrap its source; paragraphs come from control words.
            case '\n':
                break;
            default:
                character(static_cast<unsigned char>(c));
                break;
            }
        }
        // Keeps the text after the last \par, also when the file is cut short.
        endParagraph(false);
        return std::move(m_doc);
    }

private:
    GroupState& state() { return m_groups.back(); }

    // Also false when no group is open, so a caller that asks first may use state() afterwards.
    bool showing() const {
        return !m_groups.empty() && m_groups.back().destination == Destination::Text;
    }

    void closeGroup() {
        if (m_groups.empty())
            return;
        m_groups.pop_back();
        m_pendingSkip = 0;
        flushSurrogate();
        // The document's own group is closed: whatever follows is not part of it.
        if (m_groups.empty())
            m_done = true;
    }

    // A literal byte, or the byte of a \'hh escape.
    void character(unsigned char byte) {
        if (m_groups.empty())
            return;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        // In the colour table the bytes are no text; the semicolon closes an entry and the rest is
        // ignored.
        if (state().destination == Destination::ColourTable) {
            if (byte == ';')
                endColour();
            return;
        }
        if (!showing())
            return;
        if (byte == '\t') {
            emit(U'\t');
            return;
        }
        // Other control characters carry no text in a document.
        if (byte < 0x20)
            return;
        emit(cp1250ToUnicode(byte));
    }

    // Called with m_at just past the backslash. A letter starts a control word; anything else is a
    // symbol of one character, with two hex digits after it in the case of \'.
    void control() {
        if (m_at >= m_in.size())
            return;
        const char c = m_in[m_at];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_at;
        switch (c) {
        case '\'': {
            const int high = m_at < m_in.size() ? hexValue(m_in[m_at]) : -1;
            const int low = m_at + 1 < m_in.size() ? hexValue(m_in[m_at + 1]) : -1;
            // Only the backslash and the apostrophe are used up, so in \'zz the two letters are
            // then read as plain text.
            if (high < 0 || low < 0)
                return; // a broken escape stands for nothing
            m_at += 2;
            // \'e1 gives 14 * 16 + 1 = 225, which is "á" in code page 1250.
            character(static_cast<unsigned char>(high * 16 + low));
            return;
        }
        case '*':
            // Remembered until the next control word, which word() may then take as the start of a
            // group to skip.
            m_ignorable = true;
            return;
        case '\\':
        case '{':
        case '}':
            character(static_cast<unsigned char>(c));
            return;
        case '~':
            symbol(0x00A0);
            return;
        case '_':
            symbol(0x2011);
            return;
        case '\r':
        case '\n':
            // A backslash at the end of a source line means the same as \par.
            word("par", false, 0);
            return;
        default:
            // \- (optional hyphen) and unknown symbols show nothing.
            return;
        }
    }

    // Reads the letters, an optional signed number and one closing space, then hands the result to
    // word().
    void controlWord() {
        const std::size_t start = m_at;
        while (m_at < m_in.size() && isLetter(m_in[m_at]))
            ++m_at;
        // Only the name is cut; m_at has passed all its letters, so the rest of a long word does
        // not turn up as text.
        std::string_view name = m_in.substr(start, std::min(m_at - start, MaxWordLength));
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // The minus belongs to the number only if a digit follows; otherwise it stays in the input
        // as text.
        if (m_at < m_in.size() && m_in[m_at] == '-' && m_at + 1 < m_in.size() &&
            isDigit(m_in[m_at + 1])) {
            negative = true;
            ++m_at;
        }
        while (m_at < m_in.size() && isDigit(m_in[m_at])) {
            hasParam = true;
            // Saturates: no number in a document comes near it.
            param = std::min(param * 10 + (m_in[m_at] - '0'), 100000000LL);
            ++m_at;
        }
        // One space ends the word and is not text; a second one is.
        if (m_at < m_in.size() && m_in[m_at] == ' ')
            ++m_at;
        // The cap of 100000000 fits an int with either sign, so the cast loses nothing.
        const int value = static_cast<int>(negative ? -param : param);
        if (name == "bin") {
            // Raw bytes follow; they are never text.
            m_at += std::min<std::size_t>(hasParam && value > 0 ? value : 0, m_in.size() - m_at);
            return;
        }
        word(name, hasParam, value);
    }

    void word(std::string_view name, bool hasParam, int value) {
        const bool ignorable = m_ignorable;
        // Cleared before any return, so \* marks the next word and no later one.
        m_ignorable = false;
        if (m_groups.empty())
            return;
        GroupState& g = state();

        if (name == "colortbl") {
            // Changes this group alone; its closing brace brings back the parent's destination.
            g.destination = Destination::ColourTable;
            m_colours.clear();
            m_colour = {};
            return;
        }
        // The whole group is skipped, not just the word. After \* this holds for a name that is
        // not in the list as well.
        if (std::find(SkippedDestinations.begin(), SkippedDestinations.end(), name) !=
                SkippedDestinations.end() ||
            (ignorable && g.destination == Destination::Text)) {
            g.destination = Destination::Skip;
            return;
        }
        if (g.destination == Destination::ColourTable) {
            const int channel = std::clamp(value, 0, 255);
            // Naming a channel sets the flag even when its value is 0, which tells
            // \red0\green0\blue0 (black) from an entry with no channels.
            if (name == "red")
                m_colour.red = channel, m_colour.set = true;
            else if (name == "green")
                m_colour.green = channel, m_colour.set = true;
            else if (name == "blue")
                m_colour.blue = channel, m_colour.set = true;
            return;
        }
        if (g.destination != Destination::Text)
            return;

        // A control word counts as one of the characters standing in for \uN.
        if (m_pendingSkip > 0 && name != "u") {
            --m_pendingSkip;
            return;
        }
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || value != 0;
        if (name == "par" || name == "sect" || name == "page") {
            endParagraph(true);
        } else if (name == "line") {
            symbol(U'\n');
        } else if (name == "tab") {
            symbol(U'\t');
        } else if (name == "pard") {
            // Resets the alignment and leaves the letters' style alone; \plain does the opposite.
            g.align = RtfAlign::Left;
        } else if (name == "ql") {
            g.align = RtfAlign::Left;
        } else if (name == "qc") {
            g.align = RtfAlign::Centre;
        } else if (name == "qr") {
            g.align = RtfAlign::Right;
        } else if (name == "qj") {
            g.align = RtfAlign::Justify;
        } else if (name == "plain") {
            g.style = RtfStyle{};
        } else if (name == "b") {
            g.style.bold = on;
        } else if (name == "i") {
            g.style.italic = on;
        } else if (name == "ul") {
            g.style.underline = on;
        } else if (name == "ulnone") {
            g.style.underline = false;
        } else if (name == "fs") {
            // \fs24 is 12 points; \fs1000 is held to 400, and \fs without a number gives 24.
            g.style.halfPoints = hasParam ? std::clamp(value, MinHalfPoints, MaxHalfPoints) : 24;
        } else if (name == "cf") {
            // Looked up now and stored as a colour, so the table has to stand before the text that
            // uses it.
            g.style.colour = colourAt(hasParam ? value : 0);
        } else if (name == "uc") {
            g.unicodeSkip = std::clamp(hasParam ? value : 1, 0, 10);
        } else if (name == "u") {
            unicode(value);
        } else if (name == "emdash") {
            symbol(0x2014);
        } else if (name == "endash") {
            symbol(0x2013);
        } else if (name == "bullet") {
            symbol(0x2022);
        } else if (name == "lquote") {
            symbol(0x2018);
        } else if (name == "rquote") {
            symbol(0x2019);
        } else if (name == "ldblquote") {
            symbol(0x201C);
        } else if (name == "rdblquote") {
            symbol(0x201D);
        }
    }

    // Entries count from 0. After {\colortbl;\red255\green0\blue0;} entry 0 is empty and \cf1
    // gives 0xFF0000. An index outside the table falls back to the view's own colour.
    std::optional<std::uint32_t> colourAt(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_colours.size())
            return std::nullopt;
        return m_colours[static_cast<std::size_t>(index)];
    }

    void endColour() {
        if (m_colour.set)
            m_colours.push_back(static_cast<std::uint32_t>(m_colour.red << 16 | m_colour.green << 8 |
                                                           m_colour.blue));
        else
            m_colours.push_back(std::nullopt); // "auto": the view's own colour
        m_colour = {};
    }

    // \uN: a signed 16-bit number, followed by characters that stand in for
    // it in older readers.
    void unicode(int value) {
        m_pendingSkip = 0;
        char32_t unit = static_cast<char32_t>(static_cast<std::uint16_t>(value));
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            flushSurrogate();
            m_highSurrogate = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (m_highSurrogate) {
                // 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                const char32_t ch = 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00);
                // Cleared before emit, which would otherwise write a replacement character for a
                // half that has just been used.
                m_highSurrogate = 0;
                emit(ch);
            } else {
                emit(ReplacementCharacter);
            }
        } else if (unit >= 0x20 || unit == U'\t') {
            emit(unit);
        }
        m_pendingSkip = state().unicodeSkip;
    }

    // A high surrogate whose partner never came cannot stand alone in UTF-8, so it turns into a
    // replacement character where text is shown.
    void flushSurrogate() {
        if (!m_highSurrogate)
            return;
        m_highSurrogate = 0;
        if (showing())
            append(ReplacementCharacter);
    }

    // A character given by a control word or symbol.
    void symbol(char32_t ch) {
        if (showing())
            emit(ch);
    }

    void emit(char32_t ch) {
        // The lost half is written first, so the replacement keeps its place before ch.
        if (m_highSurrogate && !(ch >= 0xDC00 && ch <= 0xDFFF))
            flushSurrogate();
        append(ch);
    }

    // Needs an open group, since style and alignment come from the top of the stack.
    void append(char32_t ch) {
        const RtfStyle& style = state().style;
        std::vector<RtfRun>& runs = m_paragraph.runs;
        // Text of an unchanged style joins the last run. Once the paragraph has
        // MaxRunsPerParagraph runs, a new style no longer opens one and the text goes on in the
        // last.
        if (runs.empty() || (!(runs.back().style == style) && runs.size() < MaxRunsPerParagraph))
            runs.push_back({std::string(), style});
        appendUtf8(runs.back().text, ch);
        m_paragraph.align = state().align;
    }

    // \par ends a paragraph even when it is empty (an empty line); the end of
    // the file only keeps a paragraph that has text.
    void endParagraph(bool explicitEnd) {
        // Comes before the empty test, because the flush may itself add the paragraph's first run.
        flushSurrogate();
        if (!explicitEnd && m_paragraph.runs.empty())
            return;
        // A paragraph takes the alignment in force where it ends.
        if (!m_groups.empty())
            m_paragraph.align = state().align;
        m_doc.paragraphs.push_back(std::move(m_paragraph));
        // Gives the next paragraph defined, empty contents after the move.
        m_paragraph = {};
    }

    struct PendingColour {
        int red = 0, green = 0, blue = 0;
        bool set = false;
    };

    std::string_view m_in;
    std::size_t m_at = 0;
    bool m_done = false;
    bool m_ignorable = false;
    int m_pendingSkip = 0;
    // 0 means that no half is waiting.
    char32_t m_highSurrogate = 0;
    std::vector<GroupState> m_groups;
    std::vector<std::optional<std::uint32_t>> m_colours;
    PendingColour m_colour;
    RtfParagraph m_paragraph;
    RtfDocument m_doc;
};

} // namespace

std::string RtfParagraph::text() const {
    std::string out;
    for (const RtfRun& run : runs)
        out += run.text;
    return out;
}

// The breaks go between paragraphs, so three paragraphs have two and none follows the last.
std::string RtfDocument::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += paragraphs[i].text();
    }
    return out;
}

std::optional<RtfDocument> readRtf(std::string_view bytes) {
    return Reader(bytes).read();
}

} // namespace vk
