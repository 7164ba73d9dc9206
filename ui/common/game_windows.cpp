/*
 * Answers the game's requests for modal windows: most outcomes here are written straight into the
 * shared game state or told to the players through the prompter, and the manual dice run a window
 * of their own.
 */
#include "ui/common/game_windows.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "ui/board/manual_dice_window.h"
#include "ui/common/qt_platform.h"
#include "text/text.h"

namespace vk {

GameWindows::GameWindows(GameState& state, BoardModel& board, Prompter& prompter)
    : m_state(state), m_board(board), m_prompter(prompter) {}

void GameWindows::luckyCard() { m_state.CardGoto = -1; }

void GameWindows::surpriseCard() { m_state.CardGoto = -1; }

void GameWindows::jail() { m_state.JailChoice = 3; }

// The loop runs on past a match, so the highest-numbered active player is named: with 2 and 4
// active, player 4. With nobody active the name stays empty.
void GameWindows::gameEnd() {
    std::string winner;
    for (int n = 1; n <= MaxPlayers; ++n)
        if (m_state.PlayerActive[n] == True)
            winner = upper(trimmed(m_state.PlayerName[n]));
    m_prompter.message(" VÉGE ", "A játéknak vége.\r\nA győztes: " + winner, Icon::None,
                       Buttons::Ok);
}

void GameWindows::manualDice() {
    frm_HandPlay::run(m_state, m_prompter, qs(m_board.playNeve()), m_parent);
}

void GameWindows::notYet() {
    m_prompter.message("VARKONDA", "Ez a funkció még nem érhető el.", Icon::Exclamation,
                       Buttons::Ok);
}

void GameWindows::help() { notYet(); }
void GameWindows::saveGame() { notYet(); }
void GameWindows::loadGame() { notYet(); }

} // namespace vk
