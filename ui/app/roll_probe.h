#pragma once

// The benchmark's "roll" measurement (see ui/common/probe.h for the others):
// from a game set up with the current token on the board, one roll of the
// dice; the board counts the pixels it repaints from the roll request until
// the token has landed, prints them and the program ends.

class QWidget;

namespace vk {

struct Game;
class TurnCycle;

void startRollProbe(Game& game, TurnCycle& turn, QWidget* board);

} // namespace vk
