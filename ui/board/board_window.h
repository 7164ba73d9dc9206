#pragma once

// The board window Tabla: the game's main and first window. It paints the
// board model, turns keys, clicks and menu commands into calls of the turn
// cycle and the set-up rules, and drives the three timers.

#include "game/game.h"
#include "ui/board/name_dialog.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>

#include <array>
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

// Twips to logical pixels.
constexpr qreal tw(int twips) { return twips / 15.0; }

class Tabla : public QMainWindow {
    Q_OBJECT
public:
    Tabla(GameState& state, BoardModel& board, Windows& windows, Prompter& prompter,
          Sounds& sounds, Random& random, Paths paths, QWidget* parent = nullptr);
    ~Tabla() override;

    Game& game() { return m_game; }
    TurnCycle& turnCycle() { return *m_turn; }
    QtTimers& timers() { return *m_timers; }
    PlayName* nameDialog() const { return m_nameDialog; }

    // The board's own commands, as their menus, buttons and keys call them.
    void newGameCommand();        // mnu_UjParti
    void playerMenuOpened();      // mnu_player_num
    void choosePlayers(int count);
    void soundSwitch();           // mnu_Hangok, Image6, F5
    void manualDiceSwitch();      // mnu_KeziDobas
    void showSpeedFrame();        // mnu_set_sebesseg
    void exitCommand();           // mnu_end
    void mortgageCommand();       // cmd_zalog
    void tradeCommand();          // cmd_advet
    void rollCommand();           // Command1
    // Called by the name dialog once "&Rendben" has started the game.
    void gameStarted();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void syncControls();
    void centreOnScreen();

    GameState& m_state;
    BoardModel& m_board;
    std::unique_ptr<QtTimers> m_timers;
    Game m_game;
    std::unique_ptr<TurnCycle> m_turn;

    BoardView* m_view = nullptr;
    QToolButton* m_command1 = nullptr;
    QPushButton* m_cmdZalog = nullptr;
    QPushButton* m_cmdAdvet = nullptr;
    SpeakerPicture* m_image6 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QSlider* m_slider1 = nullptr;
    QSlider* m_slider2 = nullptr;
    std::array<QLabel*, 2> m_lbSeb1{};
    QMenu* m_playerMenu = nullptr;
    QAction* m_mnuHangok = nullptr;
    QAction* m_mnuKeziDobas = nullptr;
    QPointer<PlayName> m_nameDialog;
    bool m_centred = false;
    bool m_exiting = false;
};

} // namespace vk
