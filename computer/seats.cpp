/*
 * Turns the kind of player at each seat into a short text and back again. Reading accepts only the
 * exact form that writing produces, with the seats in ascending order. Loading a slot always
 * overwrites the seats in the game state, so none carry over from the game before.
 */
#include "computer/seats.h"

#include <array>

namespace vk::computer {

namespace {

constexpr std::string_view Heading = "Varkonda gépi helyek 1\n";
constexpr std::size_t LongestFile = 256; // far more than any save writes

// A word's index is the numeric value of its Seat in both directions; reordering the words would
// change what stored texts mean.
constexpr std::array<std::string_view, 3> SeatWords{"ember", "kezdő", "haladó"};

} // namespace

std::string proposedName(int seat) {
    static const std::array<const char*, 4> Names{"Gép Béla", "Gép Cili", "Gép Dani", "Gép Emma"};
    // Seat 2 gives "Gép Cili"; a number out of range never reaches the array.
    return seat >= 1 && seat <= MaxPlayers ? Names[static_cast<std::size_t>(seat - 1)] : "Gép";
}

std::string encodeSeats(const PerPlayer<Seat>& seats) {
    std::string out(Heading);
    for (int n = 1; n <= MaxPlayers; ++n) {
        out += std::to_string(n) + ' ';
        out += SeatWords[static_cast<std::size_t>(seats[static_cast<std::size_t>(n)])];
        out += '\n';
    }
    return out;
}

std::optional<PerPlayer<Seat>> decodeSeats(std::string_view bytes) {
    if (bytes.size() > LongestFile || bytes.substr(0, Heading.size()) != Heading)
        return std::nullopt;
    bytes.remove_prefix(Heading.size());
    PerPlayer<Seat> seats{};
    for (int n = 1; n <= MaxPlayers; ++n) {
        const std::size_t end = bytes.find('\n');
        // Even the last line needs its line feed.
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        const std::string prefix = std::to_string(n) + ' ';
        if (line.substr(0, prefix.size()) != prefix)
            return std::nullopt;
        // In "2 kezdő" the prefix "2 " leaves "kezdő", index 1.
        const std::string_view word = line.substr(prefix.size());
        bool known = false;
        for (std::size_t k = 0; k < SeatWords.size(); ++k) {
            if (word == SeatWords[k]) {
                seats[static_cast<std::size_t>(n)] = static_cast<Seat>(k);
                known = true;
            }
        }
        if (!known)
            return std::nullopt;
    }
    if (!bytes.empty())
        return std::nullopt;
    return seats;
}

void SeatsFile::slotLoaded(const std::optional<std::string>& bytes) {
    const std::optional<PerPlayer<Seat>> seats = bytes ? decodeSeats(*bytes) : std::nullopt;
    // Absent or refused bytes both give value-initialised seats, index 0 in the word table.
    m_state.seats = seats ? *seats : PerPlayer<Seat>{};
}

} // namespace vk::computer
