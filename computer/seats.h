#pragma once

// Which seats the computer plays, kept with a saved slot in a file of its own
// ("SaveSeatsK.dat"), so the slot's own record stays as it always was. A slot
// saved without the file, or with one that cannot be read, loads with every
// seat a person.

#include "game/game.h"
#include "game/game_state.h"

#include <optional>
#include <string>
#include <string_view>

namespace vk::computer {

// The strengths as the name dialog offers them.
inline constexpr const char* BeginnerName = "Kezdő";
inline constexpr const char* AdvancedName = "Haladó";

// The name proposed for a computer at seat 1-4 ("Gép Béla"); players may
// change it.
std::string proposedName(int seat);

// The file: "Varkonda gépi helyek 1" and one line a seat, 1-4:
// "1 ember", "2 kezdő", "3 haladó" (UTF-8, LF).
std::string encodeSeats(const PerPlayer<Seat>& seats);
// Nothing for bytes no save could have written.
std::optional<PerPlayer<Seat>> decodeSeats(std::string_view bytes);

class SeatsFile : public SlotCompanion {
public:
    explicit SeatsFile(GameState& state) : m_state(state) {}
    std::string_view filePrefix() const override { return "SaveSeats"; }
    std::string slotBytes() const override { return encodeSeats(m_state.seats); }
    void slotLoaded(const std::optional<std::string>& bytes) override;

private:
    GameState& m_state;
};

} // namespace vk::computer
