#pragma once

#include "game/game.h"

#include <QPointer>
#include <QWidget>

namespace vk {

struct GameState;
class BoardModel;

// The modal windows as the running game opens them. Windows still to come
// leave the game as it is (the card routines then make no move) or tell the
// players plainly that the command is not there yet.
class GameWindows : public Windows {
public:
    GameWindows(GameState& state, BoardModel& board, Prompter& prompter);
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void streetCard() override {}
    void railwayCard() override {}
    void utilityCard() override {}
    void luckyCard() override;
    void surpriseCard() override;
    void jail() override;
    void mortgage() override {}
    void trade() override {}
    void bankruptcyNotice() override {}
    void gameEnd() override;
    void manualDice() override;
    void help() override;
    void saveGame() override;
    void loadGame() override;
    void playerInfo() override {}
    void databaseEditor() override {}

private:
    void notYet();

    GameState& m_state;
    BoardModel& m_board;
    Prompter& m_prompter;
    QPointer<QWidget> m_parent;
};

} // namespace vk
