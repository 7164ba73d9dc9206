#pragma once

// The board window Tabla: the game's main and first window. It paints the
// board model, turns keys, clicks and menu commands into calls of the turn
// cycle and the set-up rules, and drives the three timers.

#include "game/game.h"
#include "ui/board/name_dialog.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;

namespace vk {

class BoardModel;
class BoardView;
class QtTimers;
class SpeakerPicture;
class TurnCycle;
struct GameState;

class Tabla : public QMainWindow {
    Q_OBJECT
public:
    // The game, its turn cycle and the timers that drive it are built
    // outside (Session in the program, the tests' own in the tests).
    Tabla(Game& game, TurnCycle& turn, QtTimers& timers, QWidget* parent = nullptr);
    ~Tabla() override;

    // The window's outer size in twips, title bar, menu bar and border included.
    static constexpr int OuterWidth = 11670;
    static constexpr int OuterHeight = 12390;
    // The drawing factor at which the window fits an available screen area
    // (logical pixels): 1 where it fits as designed, else the largest that fits.
    static qreal scaleFor(const QSize& available);

    Game& game() { return m_game; }
    TurnCycle& turnCycle() { return m_turn; }
    QtTimers& timers() { return m_timers; }
    PlayName* nameDialog() const { return m_nameDialog; }

    // The board's own commands, as their menus, buttons and keys call them.
    void newGameClicked();
    void playerMenuOpened();
    void choosePlayers(int count);
    void switchSoundClicked();           // the menu, the speaker picture or F5
    void switchTypedDiceClicked();
    void speedClicked();
    void exitClicked();
    void mortgageClicked();
    void tradeClicked();
    void rollClicked();
    // Called by the name dialog once "&Rendben" has started the game.
    void gameStarted();
    // What "&Napló" (F6) opens: the game log lives outside the board's room,
    // so the menu entry shows only once the program gives it something to do.
    void setLogCommand(std::function<void()> open);
    // Asked by "Kilép": whether the game changed since its last save, so
    // that quitting asks about that instead (the autosave keeps it).
    void setUnsavedCheck(std::function<bool()> changedSinceSave);
    // Run once "Kilép" is answered Yes, before any window closes (what the
    // next start should remember is read from them).
    void setBeforeQuit(std::function<void()> beforeQuit);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void buildSpeedFrame();
    void syncControls();
    // The blink timer sleeps while no token is on the board.
    void holdIdleBlink();
    void paintRollPicture();
    // Draws the board at the largest factor the window's area holds (the
    // designed one at the least) and centres it there.
    void fitBoard();
    void toggleFullScreen();

    Game& m_game;
    GameState& m_state;
    BoardModel& m_board;
    TurnCycle& m_turn;
    QtTimers& m_timers;

    BoardView* m_view = nullptr;
    QToolButton* m_rollButton = nullptr;
    QPushButton* m_mortgageButton = nullptr;
    QPushButton* m_tradeButton = nullptr;
    SpeakerPicture* m_speaker = nullptr;
    QGroupBox* m_speedFrame = nullptr;
    QSlider* m_diceSpeedSlider = nullptr;
    QSlider* m_stepSpeedSlider = nullptr;
    std::array<QLabel*, 2> m_speedValues{};
    QMenu* m_playerMenu = nullptr;
    QAction* m_soundAction = nullptr;
    QAction* m_manualDiceAction = nullptr;
    QAction* m_logAction = nullptr;
    std::function<void()> m_logCommand;
    std::function<bool()> m_unsavedCheck;
    std::function<void()> m_beforeQuit;
    QPointer<PlayName> m_nameDialog;
    bool m_shownOnce = false;
    qreal m_designScale = 1.0;
    bool m_exiting = false;
};

} // namespace vk
