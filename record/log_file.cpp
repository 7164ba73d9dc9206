/*
 * Writes a LogBook as lines of UTF-8 text and reads it back. Each line after the header is one
 * record: a Hungarian tag, then fields parted by tabs. encodeLogBook() leaves out empty tallies
 * and statistics, and decodeLogBook() starts from an empty book, so what was left out comes back
 * as zeros. Reading is strict: a line of an unknown kind or with a value out of range refuses the
 * whole log, and no half-read book is returned. A change to a record's fields has to be made in
 * both functions.
 */
#include "record/log_file.h"

#include <array>
#include <charconv>
#include <vector>

namespace vk {

namespace {

constexpr std::string_view Header = "VARKONDA NAPLÓ\t2";
// Written before the log kept the statistics; read as a log without them.
constexpr std::string_view FirstHeader = "VARKONDA NAPLÓ\t1";
// An amount read from a file ends at 2^50, so thousands of them can still be added up in 64 bits.
constexpr std::int64_t MostMoney = std::int64_t{1} << 50;
// Lies below 2^31, so the casts to int in decodeLogBook() keep the value.
constexpr std::int64_t MostCount = 1'000'000'000;
constexpr std::int64_t MostRolls = std::int64_t{1} << 40;

// Keeps a text in one field on one line: a tab or a line break becomes a backslash and a letter.
// The backslash itself is doubled, or unescaped() could not tell a typed backslash and t from a
// real tab.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// Undoes escaped(). A backslash at the very end, or before a character that escaped() does not put
// after one, gives nothing instead of a guess.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Splits at tabs into no more than `most` fields, and the last one takes the rest with its tabs:
// a, b and c with most at 2 give a, then b and c together. Even an empty line gives one field, so
// f[0] can be read unchecked. The views point into the caller's bytes.
std::vector<std::string_view> fields(std::string_view line, std::size_t most) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < most) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            break;
        out.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    out.push_back(line);
    return out;
}

std::optional<std::int64_t> number(std::string_view text, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not belong, so without the test of end
    // "12a" would pass as 12. A number too big for 64 bits comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high)
        return std::nullopt;
    return value;
}

// Works out each character's code point from its bytes: C5 91 gives 5 · 64 + 17 = 337, which is
// "ő".
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // The character's last byte is at i + more, so a text that ends inside a character is
        // refused before the loop would read past it.
        if (i + more >= s.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Each length has a least code point, which refuses forms longer than needed: C0 80 works
        // out to 0, below 0x80. D800 to DFFF are surrogates, not characters.
        const std::uint32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

} // namespace

std::string encodeLogBook(const LogBook& book) {
    std::string out(Header);
    out += "\nKÖR\t" + std::to_string(book.round) + "\n";
    for (int n = 1; n <= MaxPlayers; ++n) {
        for (const bool byHand : {false, true}) {
            const DiceTally& t = (byHand ? book.dice.typed : book.dice.rolled)[static_cast<std::size_t>(n)];
            if (t.rolls() == 0 && t.doubles == 0)
                continue;
            out += "KOCKA\t" + std::to_string(n) + (byHand ? "\tK\t" : "\tG\t") + std::to_string(t.doubles);
            for (int s = LowestSum; s <= HighestSum; ++s)
                out += "\t" + std::to_string(t.sums[static_cast<std::size_t>(s)]);
            out += "\n";
        }
    }
    const GameStatistics& stats = book.statistics;
    out += "JÁTÉKOSOK\t" + std::to_string(stats.players) + "\n";
    for (int n = 1; n <= MaxPlayers; ++n) {
        const PlayerStatistics& p = stats.player[static_cast<std::size_t>(n)];
        // The comparison takes in the rents by square, so a player with a BÉRLET line has a STAT
        // line ahead of it, the order decodeLogBook() demands.
        if (p == PlayerStatistics{})
            continue;
        out += "STAT\t" + std::to_string(n);
        // decodeLogBook() reads these eight by place into v, with places 0, 1 and 3 as money under
        // the higher limit, so both lists must change together.
        for (const std::int64_t v : {p.rentPaid, p.rentReceived, std::int64_t{p.purchases}, p.purchaseSpending,
                                     std::int64_t{p.housesBuilt}, std::int64_t{p.cardsDrawn},
                                     std::int64_t{p.jailTurns}, std::int64_t{p.timesJailed}})
            out += "\t" + std::to_string(v);
        out += "\n";
        for (int q = 0; q < SquareCount; ++q)
            if (const std::int64_t earned = p.rentBySquare[static_cast<std::size_t>(q)]; earned != 0)
                out += "BÉRLET\t" + std::to_string(n) + "\t" + std::to_string(q) + "\t" + std::to_string(earned) + "\n";
    }
    for (const RoundStanding& r : stats.standings) {
        out += "ÁLLÁS\t" + std::to_string(r.round);
        for (int n = 1; n <= MaxPlayers; ++n)
            out += "\t" + std::to_string(r.cash[static_cast<std::size_t>(n)]);
        for (int n = 1; n <= MaxPlayers; ++n)
            out += "\t" + std::to_string(r.wealth[static_cast<std::size_t>(n)]);
        out += "\n";
    }
    for (const LogLine& line : book.lines)
        out += "SOR\t" + std::to_string(line.round) + "\t" + std::to_string(line.player) + "\t"
               + escaped(line.text) + "\n";
    return out;
}

std::optional<LogBook> decodeLogBook(std::string_view bytes) {
    // Tested once for the whole input; the texts taken out later stay valid, as unescaped() puts
    // in only ASCII characters.
    if (bytes.size() > MaxLogFileBytes || !validUtf8(bytes))
        return std::nullopt;
    LogBook book;
    bool headerSeen = false;
    bool roundSeen = false;
    bool playersSeen = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt; // cut short: every record ends its line
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!headerSeen) {
            // Both headers lead to the same branches. A log without a JÁTÉKOSOK line keeps players
            // at 0, which makes slotLoaded() start the statistics from the load.
            if (line != Header && line != FirstHeader)
                return std::nullopt;
            headerSeen = true;
            continue;
        }
        // One above the longest record, KOCKA with 4 + 11 = 15 fields, so a field too many shows
        // in the count and the line is refused.
        const auto f = fields(line, 16);
        GameStatistics& stats = book.statistics;
        // With roundSeen in the condition, a second KÖR line matches no branch and is refused at
        // the end of the chain.
        if (f[0] == "KÖR" && f.size() == 2 && !roundSeen) {
            const auto round = number(f[1], 0, 1'000'000'000);
            if (!round)
                return std::nullopt;
            book.round = static_cast<int>(*round);
            roundSeen = true;
        } else if (f[0] == "KOCKA" && f.size() == 4 + (HighestSum - LowestSum + 1)) {
            const auto player = number(f[1], 1, MaxPlayers);
            const auto doubles = number(f[3], 0, MostRolls);
            if (!player || !doubles || (f[2] != "G" && f[2] != "K"))
                return std::nullopt;
            DiceTally& t = (f[2] == "K" ? book.dice.typed : book.dice.rolled)[static_cast<std::size_t>(*player)];
            if (t.rolls() != 0 || t.doubles != 0)
                return std::nullopt; // one line a player and kind
            t.doubles = *doubles;
            for (int s = LowestSum; s <= HighestSum; ++s) {
                // Sum 2 stands in field 4 and sum 12 in field 14.
                const auto count = number(f[static_cast<std::size_t>(4 + s - LowestSum)], 0, MostRolls);
                if (!count)
                    return std::nullopt;
                t.sums[static_cast<std::size_t>(s)] = *count;
            }
            // Eleven counts of at most 2^40 stay below 2^44, so adding them up cannot overflow
            // before this limit is tested.
            if (t.rolls() > MostRolls || t.doubles > t.rolls())
                return std::nullopt;
        } else if (f[0] == "JÁTÉKOSOK" && f.size() == 2 && !playersSeen) {
            const auto players = number(f[1], 0, MaxPlayers);
            if (!players)
                return std::nullopt;
            stats.players = static_cast<int>(*players);
            playersSeen = true;
        } else if (f[0] == "STAT" && f.size() == 10) {
            const auto player = number(f[1], 1, MaxPlayers);
            if (!player)
                return std::nullopt;
            PlayerStatistics& p = stats.player[static_cast<std::size_t>(*player)];
            if (p != PlayerStatistics{})
                return std::nullopt; // one line a player, before the rents it earned
            std::array<std::int64_t, 8> v{};
            for (std::size_t i = 0; i < v.size(); ++i) {
                const bool money = i == 0 || i == 1 || i == 3;
                const auto value = number(f[2 + i], 0, money ? MostMoney : MostCount);
                if (!value)
                    return std::nullopt;
                v[i] = *value;
            }
            p.rentPaid = v[0];
            p.rentReceived = v[1];
            p.purchases = static_cast<int>(v[2]);
            p.purchaseSpending = v[3];
            p.housesBuilt = static_cast<int>(v[4]);
            p.cardsDrawn = static_cast<int>(v[5]);
            p.jailTurns = static_cast<int>(v[6]);
            p.timesJailed = static_cast<int>(v[7]);
        } else if (f[0] == "BÉRLET" && f.size() == 4) {
            const auto player = number(f[1], 1, MaxPlayers);
            const auto square = number(f[2], 0, SquareCount - 1);
            // Zero is refused: encodeLogBook() writes none, and a 0 in the slot means that the
            // square has not been read yet.
            const auto earned = number(f[3], 1, MostMoney);
            if (!player || !square || !earned)
                return std::nullopt;
            std::int64_t& slot =
                stats.player[static_cast<std::size_t>(*player)].rentBySquare[static_cast<std::size_t>(*square)];
            if (slot != 0)
                return std::nullopt;
            slot = *earned;
        } else if (f[0] == "ÁLLÁS" && f.size() == 2 + 2 * MaxPlayers) {
            // Rounds must rise strictly, as addStanding() keeps one entry for a round closed
            // twice: after 5, another 5 or a 4 refuses the log.
            const auto round = number(f[1], 0, 1'000'000'000);
            if (!round || stats.standings.size() >= MaxStandings
                || (!stats.standings.empty() && stats.standings.back().round >= *round))
                return std::nullopt;
            RoundStanding r;
            r.round = static_cast<int>(*round);
            for (int n = 1; n <= MaxPlayers; ++n) {
                // With four players, cash is in fields 2 to 5 and wealth in 6 to 9. Both may be
                // below zero, unlike the totals in STAT.
                const auto cash = number(f[static_cast<std::size_t>(1 + n)], -MostMoney, MostMoney);
                const auto wealth = number(f[static_cast<std::size_t>(1 + MaxPlayers + n)], -MostMoney, MostMoney);
                if (!cash || !wealth)
                    return std::nullopt;
                r.cash[static_cast<std::size_t>(n)] = *cash;
                r.wealth[static_cast<std::size_t>(n)] = *wealth;
            }
            stats.standings.push_back(r);
        } else if (f[0] == "SOR") {
            // Split anew into four, so the text stays in one piece as the last field.
            const auto g = fields(line, 4);
            if (g.size() != 4 || book.lines.size() >= MaxLogLines)
                return std::nullopt;
            const auto round = number(g[1], 0, 1'000'000'000);
            const auto player = number(g[2], 0, MaxPlayers);
            auto text = unescaped(g[3]);
            if (!round || !player || !text)
                return std::nullopt;
            book.lines.push_back({static_cast<int>(*round), static_cast<int>(*player), std::move(*text)});
        } else {
            return std::nullopt;
        }
    }
    // Empty input ends here too, having no header. The other records may be missing, as in a log
    // with no rolls yet.
    if (!headerSeen || !roundSeen)
        return std::nullopt;
    return book;
}

} // namespace vk
