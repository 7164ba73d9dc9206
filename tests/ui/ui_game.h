#pragma once

// A whole game for window tests: the fakes of the core's tests, the real Qt
// timers (the board window wires them) and the turn cycle, as Session builds
// them in the program. The working folder is a fresh temporary folder, the
// program folder the built game folder.

#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game.h"
#include "game/game_state.h"
#include "support/fakes.h"
#include "ui/common/qt_platform.h"

namespace vk::test {

struct UiGame {
    TempDir work;
    GameState state;
    BoardModel board{state};
    FakeWindows windows;
    FakePrompter prompter;
    FakeSounds sounds;
    ScriptedRandom random;
    QtTimers timers;
    Game game{state, board, windows, prompter, sounds, random, timers,
              Paths{VARKONDA_GAME_DIR, work.path().string()}};
    TurnCycle turn{game};
};

} // namespace vk::test
