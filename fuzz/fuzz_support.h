#pragma once

// Shared by the fuzz targets: a check that survives NDEBUG, a UTF-8
// validator written apart from the converter it judges, and quiet stand-ins
// for the seams a target that plays a game does not watch.

#include "game/game.h"
#include "property/property_table.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace vk::fuzz {

// abort() is what libFuzzer treats as a finding and saves the input for.
[[noreturn]] inline void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::vk::fuzz::fail(#condition, __FILE__, __LINE__);                                      \
    } while (false)

// The code points of well-formed UTF-8 (no overlongs, surrogates or values
// past U+10FFFF), or nothing for anything else.
inline std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t ch = 0;
        if (b0 < 0x80) {
            length = 1;
            ch = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            length = 2;
            ch = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            length = 3;
            ch = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            length = 4;
            ch = b0 & 0x07;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size())
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80)
                return std::nullopt;
            ch = (ch << 6) | (b & 0x3F);
        }
        static constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ch < Smallest[length] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            return std::nullopt;
        out += ch;
        i += length;
    }
    return out;
}

// Characters of well-formed UTF-8, or -1.
inline long utf8Length(std::string_view text) {
    const auto chars = decodeUtf8(text);
    return chars ? static_cast<long>(chars->size()) : -1;
}

// The bytes cp1250 leaves undefined.
inline bool isUndefinedCp1250(unsigned char byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

// Control bytes and NULs are shown as \xNN so a report is readable whole.
inline std::string describe(const PropertyRecord& r) {
    std::string out = "\"";
    for (const char c : r.name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += "\" " + std::to_string(r.price) + " " + std::to_string(r.mortgaged) + " "
           + std::to_string(r.owner) + " " + std::to_string(r.houses) + " "
           + std::to_string(r.housePrice);
    for (const auto rent : r.rent)
        out += " " + std::to_string(rent);
    return out + " " + std::to_string(r.reserved);
}

// Compares two records and, when they differ, shows both before failing.
#define FUZZ_CHECK_RECORD(got, expected)                                                           \
    do {                                                                                           \
        const ::vk::PropertyRecord& fuzzGot = (got);                                               \
        const ::vk::PropertyRecord& fuzzExpected = (expected);                                     \
        if (!(fuzzGot == fuzzExpected)) {                                                          \
            std::fprintf(stderr, "got      %s\nexpected %s\n", ::vk::fuzz::describe(fuzzGot).c_str(), \
                         ::vk::fuzz::describe(fuzzExpected).c_str());                              \
            ::vk::fuzz::fail(#got " == " #expected, __FILE__, __LINE__);                           \
        }                                                                                          \
    } while (false)

// Windows that close at once with the answer that changes nothing.
struct NoWindows : Windows {
    void streetCard(const CardOpening&) override {}
    void railwayCard(const CardOpening&) override {}
    void utilityCard(const CardOpening&) override {}
    void showCard(const CardFace&) override {}
    JailAnswer jail(const JailOffer&) override { return JailAnswer::Stays; }
    void mortgage() override {}
    void trade() override {}
    bool tradeOffer(const TradeOfferView&) override { return false; }
    void bankruptcyNotice() override {}
    void gameEnd() override {}
    Dice manualDice() override { return {}; }
    void help() override {}
    std::optional<SaveChoice> saveGame(const SaveSlotsView&) override { return {}; }
    LoadChoice loadGame(const SaveSlotsView&) override { return {}; }
    void playerInfo(const PlayerInfoRows&) override {}
    void databaseEditor(const TableEditorView&) override {}
};

// No sound, a fixed draw and timers that never run.
struct Silence : Sounds {
    void play(Cue) override {}
};

struct FixedRandom : Random {
    double next() override { return 0.5; }
    void reseed() override {}
};

struct StoppedTimers : Timers {
    void setEnabled(TimerId, bool) override {}
    bool enabled(TimerId) const override { return false; }
    void setInterval(TimerId, int) override {}
    int interval(TimerId) const override { return 100; }
};

} // namespace vk::fuzz
