#pragma once

// The benchmark's "roll" measurement (see ui/common/probe.h for the others):
// from a game set up with the current token on the board, one roll of the
// dice; the board counts the pixels it repaints from the roll request until
// the token has landed, prints them and the program ends. And the game's
// side of the "keys" measurement (KeyProbe in ui/common/probe.h).

#include "game/game.h"
#include "ui/common/probe.h"

class QWidget;

namespace vk {

class TurnCycle;

void startRollProbe(Game& game, TurnCycle& turn, QWidget* board);

// The dice of the "keys" measurement: every press rolls the pair chosen for
// it, the two faces swapping places at each tick of the animation, so that
// every tick changes the picture and the walk ends where the probe wants it.
class ProbeDice : public Random {
public:
    void choose(int first, int second);
    double next() override;
    void reseed() override;

private:
    int m_faces[2] = {1, 2};
    bool m_swapped = false;
    int m_calls = 0;
};

// Space presses on the board, each rolling dice that land the token where no
// card or message opens where possible (a landing card that opens anyway is
// closed unbought); the first press is the game's first roll.
KeyProbe keysProbe(Game& game, ProbeDice& dice, QWidget* board);

} // namespace vk
