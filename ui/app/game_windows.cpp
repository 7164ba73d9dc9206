/*
 * Opens the game's modal windows, one per call. Each method builds its window on the stack with
 * the board widget as parent, blocks in exec() until it closes, and reads any answer from the
 * window object before that goes out of scope. Windows that show game data dereference m_game
 * unchecked, so attach() has to come before they are opened. The parent is a QPointer and turns
 * null if the board widget is destroyed; a window opened after that has no parent.
 */
#include "ui/app/game_windows.h"

#include "record/game_log.h"

#include "game/board_model.h"
#include "game/game_state.h"
#include "text/text.h"
#include "ui/board/manual_dice_window.h"
#include "ui/common/qt_platform.h"
#include "ui/finance/bankruptcy_windows.h"
#include "ui/finance/card_window.h"
#include "ui/finance/jail_dialog.h"
#include "ui/finance/mortgage_dialog.h"
#include "ui/finance/trade_dialog.h"
#include "ui/finance/trade_offer_dialog.h"
#include "ui/property/railway_card.h"
#include "ui/property/street_card.h"
#include "ui/property/utility_card.h"
#include "ui/log/statistics_window.h"
#include "ui/saves/load_dialog.h"
#include "ui/saves/save_dialog.h"
#include "ui/info/help_window.h"
#include "ui/info/player_info_window.h"
#include "ui/property/database_editor.h"

namespace vk {

void GameWindows::showCard(const CardFace& card) {
    frmTip window(card, m_parent);
    window.exec();
}

void GameWindows::streetCard(const CardOpening& opening) {
    frm_Telek card(*m_game, opening, m_parent);
    card.exec();
}

void GameWindows::railwayCard(const CardOpening& opening) {
    frm_vasut card(*m_game, opening, m_parent);
    card.exec();
}

void GameWindows::utilityCard(const CardOpening& opening) {
    frm_elektro card(*m_game, opening, m_parent);
    card.exec();
}

JailAnswer GameWindows::jail(const JailOffer& offer) {
    frm_borton window(offer, m_parent);
    window.exec();
    return window.answer();
}

void GameWindows::mortgage() {
    frm_Zalog window(*m_game, m_parent);
    window.exec();
}

void GameWindows::trade() {
    frm_AdVet window(*m_game, m_parent);
    window.exec();
}

bool GameWindows::tradeOffer(const TradeOfferView& offer) {
    frm_Ajanlat window(offer, m_parent);
    window.exec();
    return window.accepted();
}

void GameWindows::bankruptcyNotice() {
    frm_csod window(*m_game, m_parent);
    window.exec();
}

void GameWindows::gameEnd() {
    // The callback needs the end window as its parent, but that window takes the callback in its
    // constructor. So this pointer is captured by reference and filled in afterwards, and it is
    // declared first so that it outlives the window.
    QPointer<QWidget> end;
    std::function<void()> statistics;
    // Without a log the function is passed on empty.
    if (m_log)
        statistics = [this, &end] {
            // The view is made from the log's book each time the callback runs, not when the game
            // ends.
            frm_Statisztika window(statisticsView(m_log->book().statistics, m_game->state.playerName),
                                   end ? end.data() : m_parent.data());
            window.exec();
        };
    frm_vege window(*m_game, m_parent, std::move(statistics));
    end = &window;
    window.exec();
}

Dice GameWindows::manualDice() {
    frm_HandPlay window(*m_game, m_parent);
    window.exec();
    return window.dice();
}

void GameWindows::help() {
    frm_Help window(*m_game, m_parent);
    window.exec();
}

void GameWindows::playerInfo(const PlayerInfoRows& rows) {
    frm_play_info window(rows, m_parent);
    window.exec();
}

void GameWindows::databaseEditor(const TableEditorView& view) {
    frm_adatbazis window(*m_game, view, m_parent);
    window.exec();
}

std::optional<SaveChoice> GameWindows::saveGame(const SaveSlotsView& view) {
    frm_FileMent window(*m_game, view, m_parent);
    window.exec();
    return window.choice();
}

LoadChoice GameWindows::loadGame(const SaveSlotsView& view) {
    frm_FileBetolt window(*m_game, view, m_parent);
    window.exec();
    return window.choice();
}

} // namespace vk
