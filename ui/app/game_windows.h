#pragma once

// The modal windows as the running game opens them: each call builds the
// window on the game's context, runs it modally beside the board window and
// returns when it has closed.
//
// Adding a window: a class in ui/<subsystem>/ whose constructor takes what it
// shows and the board widget, placed with placeRelative() of layout.h; one
// override here that builds it, calls exec() and returns its answer; its rules
// in the Qt-free folder of its subsystem, applied by the caller.

#include "game/game.h"

#include <QPointer>
#include <QWidget>

namespace vk {

class GameLog;

class GameWindows : public Windows {
public:
    // The Game holds its windows, so they meet it after both are built.
    void attach(Game& game) { m_game = &game; }
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    // The game log, whose statistics the game-end window offers; none, and
    // it offers nothing beyond its own button.
    void setLog(const GameLog* log) { m_log = log; }
    QWidget* parentWidget() const { return m_parent; }

    void streetCard(const CardOpening& card) override;
    void railwayCard(const CardOpening& card) override;
    void utilityCard(const CardOpening& card) override;
    void showCard(const CardFace& card) override;
    JailAnswer jail(const JailOffer& offer) override;
    void mortgage() override;
    void trade() override;
    bool tradeOffer(const TradeOfferView& offer) override;
    void bankruptcyNotice() override;
    void gameEnd() override;
    Dice manualDice() override;
    void help() override;
    std::optional<SaveChoice> saveGame(const SaveSlotsView& view) override;
    LoadChoice loadGame(const SaveSlotsView& view) override;
    void playerInfo(const PlayerInfoRows& rows) override;
    void databaseEditor(const TableEditorView& view) override;

private:
    Game* m_game = nullptr;
    const GameLog* m_log = nullptr;
    QPointer<QWidget> m_parent;
};

} // namespace vk
