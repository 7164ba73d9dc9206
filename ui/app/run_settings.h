#pragma once

// The remembered settings (ui/common/remembered_settings.h) taken into a run
// at its start and kept from it when the player quits.

#include "ui/common/remembered_settings.h"

namespace vk {

class Session;
class Tabla;

// Into the game state and the board (through the board's own commands, so
// its menus and speaker follow), the board put back in its place, and the
// log window opened where it was when it was open at the last quit.
void applyRememberedSettings(const RememberedSettings& settings, Session& session, Tabla& board);

// What the run has now, as the next start should find it.
RememberedSettings settingsOfRun(const Session& session, const Tabla& board);

// Read at the start and written whenever the sound or the typed dice are
// switched and when the player quits.
void rememberSettings(Session& session, Tabla& board);

} // namespace vk
