#include "ui/board/board_window.h"

#include "engine/new_game.h"
#include "engine/turn_cycle.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "property/table_editor.h"
#include "saves/autosave.h"
#include "saves/saved_games.h"
#include "ui/art/board_art.h"
#include "ui/art/token_art.h"
#include "ui/board/board_view.h"
#include "ui/board/name_dialog.h"
#include "ui/common/accessible.h"
#include "ui/common/board_scaling.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QApplication>
#include <QBitmap>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace vk {

// The speaker picture that switches the sound on a click.
class SpeakerPicture : public QWidget {
public:
    SpeakerPicture(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), m_onClick(std::move(onClick)) {
        setObjectName("Image6");
        setCursor(Qt::PointingHandCursor);
        setToolTip("Hangok ki-be kapcsolása (F5 bill. vagy egér klikk itt...)");
        markPressable(this);
        nameControl(this, "Hangok ki-be", "A hangok ki- és bekapcsolása (F5).");
    }
    void setPicture(const QString& file, bool on) {
        m_on = on;
        // A missing file leaves the drawn speaker. The picture's background is
        // the window colour; over the board's art it is left out.
        m_picture = loadPicture(file);
        if (!m_picture.isNull())
            m_picture.setMask(m_picture.createMaskFromColor(QColor(0xC0, 0xFF, 0xFF), Qt::MaskInColor));
        update();
    }
    bool soundPictureOn() const { return m_on; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_picture.isNull())
            p.drawPixmap(rect(), m_picture);
        else
            art::paintSpeaker(p, rect(), m_on);
    }
    void mousePressEvent(QMouseEvent*) override {
        if (m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
    QPixmap m_picture;
    bool m_on = true;
};

Tabla::Tabla(Game& game, TurnCycle& turn, QtTimers& timers, QWidget* parent)
    : QMainWindow(parent),
      m_game(game),
      m_state(game.state),
      m_board(game.board),
      m_turn(turn),
      m_timers(timers) {
    setObjectName("Tabla");
    setWindowTitle("VARKONDA");
    // No close box: the game ends through "Kilép" (or the system, which asks too).
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);

    // The board lies centred in this area, which a larger window widens.
    auto* area = new QWidget(this);
    area->setObjectName("BoardArea");
    setWindowBackground(area, art::WindowColour);
    m_view = new BoardView(m_game, area);
    setCentralWidget(area);
    buildControls();
    buildMenus();

    connect(&m_timers.timer(TimerId::Dice), &QTimer::timeout, this, [this] { m_turn.diceTick(); });
    connect(&m_timers.timer(TimerId::Step), &QTimer::timeout, this, [this] { m_turn.stepTick(); });
    connect(&m_timers.timer(TimerId::Blink), &QTimer::timeout, this, [this] { m_turn.blinkTick(); });

    startProgram(m_game);

    m_board.setOnChange([this] {
        // A blink, a step or a dice tick changes no control.
        if (m_board.lastChange() & ~(ChangedTokens | ChangedDice))
            syncControls();
        m_view->modelChanged();
        holdIdleBlink();
    });
    syncControls();
    holdIdleBlink();

    // The designed size is the least; maximised or full screen (F11) the
    // board grows with the window.
    m_designScale = uiScale();
    const QSize designed(m_view->width(), m_view->height() + menuBar()->sizeHint().height());
    setMinimumSize(designed);
    resize(designed);
    centralWidget()->resize(m_view->size());
    auto* fullScreen = new QAction(this);
    fullScreen->setObjectName("fullScreen");
    fullScreen->setShortcut(Qt::Key_F11);
    connect(fullScreen, &QAction::triggered, this, [this] { toggleFullScreen(); });
    addAction(fullScreen);
    centreOnScreen(this);
    qApp->installEventFilter(this);
}

qreal Tabla::scaleFor(const QSize& available) { return fittingScale(available, OuterWidth, OuterHeight); }

void Tabla::holdIdleBlink() { m_timers.setHeld(TimerId::Blink, m_board.shownTokenCount() == 0); }

Tabla::~Tabla() {
    m_board.setOnChange({});
    qApp->removeEventFilter(this);
    if (m_nameDialog)
        delete m_nameDialog;
}

void Tabla::buildControls() {
    m_rollButton = new QToolButton(m_view);
    m_rollButton->setObjectName("Command1");
    m_rollButton->setText("DOBÁS");
    m_rollButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setGeometryTw(m_rollButton, 9150, 9120, 885, 1095);
    m_rollButton->setFont(sansFont(8.25, true));
    m_rollButton->setFocusPolicy(Qt::StrongFocus);
    paintRollPicture();
    m_rollButton->setEnabled(false);
    nameControl(m_rollButton, "Dobás", "A soron következő játékos dob (Szóköz vagy Enter).");
    connect(m_rollButton, &QToolButton::clicked, this, [this] { rollClicked(); });

    m_mortgageButton = new QPushButton("&Zálog", m_view);
    m_mortgageButton->setObjectName("cmd_zalog");
    setGeometryTw(m_mortgageButton, 9240, 1230, 1005, 375);
    m_mortgageButton->setEnabled(false);
    connect(m_mortgageButton, &QPushButton::clicked, this, [this] { mortgageClicked(); });

    m_tradeButton = new QPushButton("&Adás-Vétel", m_view);
    m_tradeButton->setObjectName("cmd_advet");
    setGeometryTw(m_tradeButton, 9240, 1665, 1005, 375);
    m_tradeButton->setEnabled(false);
    connect(m_tradeButton, &QPushButton::clicked, this, [this] { tradeClicked(); });
    for (QPushButton* b : {m_mortgageButton, m_tradeButton}) {
        b->setFont(sansFont(8.25));
        b->setAutoDefault(false);
    }

    m_speaker = new SpeakerPicture([this] { switchSoundClicked(); }, m_view);
    setGeometryTw(m_speaker, 9540, 2220, 480, 465);
    m_speaker->setPicture(QDir(qs(m_game.paths.programDir)).filePath("hbe.bmp"), true);
    // Tab goes as the eye reads: the two buttons at the top, then "DOBÁS".
    setTabOrder(m_mortgageButton, m_tradeButton);
    setTabOrder(m_tradeButton, m_rollButton);

}

void Tabla::paintRollPicture() {
    // The lower part of the button is left to the caption.
    const QSize iconSize = twSize(885 - 150, 1095 - 420);
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap picture((QSizeF(iconSize) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    art::paintRollButtonPicture(p, QRectF(QPointF(0, 0), QSizeF(iconSize)));
    p.end();
    m_rollButton->setIcon(QIcon(picture));
    m_rollButton->setIconSize(iconSize);
}

void Tabla::toggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void Tabla::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitBoard();
}

void Tabla::fitBoard() {
    QWidget* area = centralWidget();
    const qreal factor =
        fillingScale(area->size(), BoardView::ClientWidth, BoardView::ClientHeight, m_designScale);
    if (factor != uiScale()) {
        const qreal was = uiScale();
        setUiScale(factor);
        m_view->setFixedSize(twSize(BoardView::ClientWidth, BoardView::ClientHeight));
        rescaleControls(m_view, was, factor);
        paintRollPicture();
        m_view->update();
    }
    m_view->move(std::max(0, (area->width() - m_view->width()) / 2),
                 std::max(0, (area->height() - m_view->height()) / 2));
    setBoardOffset(this, m_view->pos());
}

void Tabla::setLogCommand(std::function<void()> open) {
    m_logCommand = std::move(open);
    m_logAction->setVisible(static_cast<bool>(m_logCommand));
}

void Tabla::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setFont(sansFont(8.25));
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             QKeySequence shortcut, std::function<void()> action) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        connect(a, &QAction::triggered, this, [action] { action(); });
        return a;
    };

    QMenu* file = bar->addMenu("&Fájl");
    file->setObjectName("mnu_file");
    item(file, "mnu_UjParti", "Új já&ték", Qt::Key_F2, [this] { newGameClicked(); });
    item(file, "mnu_ment", "&Mentés", Qt::Key_F3, [this] { saveFromDialog(m_game); });
    item(file, "mnu_betolt", "&Betöltés", Qt::Key_F4, [this] { loadFromDialog(m_game); });
    item(file, "mnu_end", "&Kilép", {}, [this] { exitClicked(); });

    QMenu* setup = bar->addMenu("&Beállítások");
    setup->setObjectName("mnu_stup");
    item(setup, "mnu_set_sebesseg", "&Sebesség", {}, [this] { speedClicked(); });
    m_soundAction = item(setup, "mnu_Hangok", "&Hangok ki-be", Qt::Key_F5, [this] { switchSoundClicked(); });
    m_soundAction->setCheckable(true);
    m_soundAction->setChecked(true);
    // The action toggles its own mark before the handler runs; the handler
    // decides, so the mark always matches soundOn.
    m_manualDiceAction = item(setup, "mnu_KeziDobas", "&Kézi dobás ki-be", {}, [this] { switchTypedDiceClicked(); });
    m_manualDiceAction->setCheckable(true);

    m_playerMenu = bar->addMenu("&Játékosok");
    m_playerMenu->setObjectName("mnu_player_num");
    connect(m_playerMenu, &QMenu::aboutToShow, this, [this] { playerMenuOpened(); });
    item(m_playerMenu, "mnu_2jatekos", "&2 játékos", {}, [this] { choosePlayers(2); });
    item(m_playerMenu, "mnu_3jatekos", "&3 játékos", {}, [this] { choosePlayers(3); });
    item(m_playerMenu, "mnu_4jatekos", "&4 játékos", {}, [this] { choosePlayers(4); });

    // Hidden for good, and kept off the bar: a menu there would claim Alt+A
    // even hidden, and "&Adás-Vétel" would no longer open with it.
    auto* database = new QMenu("&Adatbázis", bar);
    database->setObjectName("mnu_adatbazis");
    database->menuAction()->setVisible(false);
    // The menu stays hidden from the players; whoever keeps the table opens
    // the editor with Ctrl+Shift+A (the help's last page says so). The key
    // belongs to the window, so it works while the menu is hidden.
    QAction* editor = item(database, "openDatabaseEditor", "Telek &adatbázis...",
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A),
                           [this] {
                               openTableEditor(m_game);
                               m_view->refreshBoxCaptions();
                           });
    addAction(editor);

    m_logAction = bar->addAction("&Napló");
    m_logAction->setObjectName("mnu_Naplo");
    m_logAction->setShortcut(Qt::Key_F6);
    m_logAction->setVisible(false);
    connect(m_logAction, &QAction::triggered, this, [this] {
        if (m_logCommand)
            m_logCommand();
    });
    addAction(m_logAction);

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnu_help");
    item(help, "mnu_HelpLeiras", "&Leírás", Qt::Key_F1, [this] { m_game.windows.help(); });
}

// Built the first time it is shown: most games never open it, and its
// sliders and frame are the dearest controls of the board to set up.
void Tabla::buildSpeedFrame() {
    m_speedFrame = new QGroupBox("SEBESSÉG", m_view);
    m_speedFrame->setObjectName("Frame1");
    setGeometryTw(m_speedFrame, 6930, 5700, 3255, 1605);
    m_speedFrame->setFont(sansFont(8.25, true));
    m_speedFrame->setAutoFillBackground(true);
    m_speedFrame->setStyleSheet(
        QString("QGroupBox#Frame1 { background-color: #C0FFFF; border: 1px solid #808080; margin-top: %1px; }"
                "QGroupBox#Frame1::title { color: #0000C0; subcontrol-origin: margin; left: %2px;"
                " padding: 0 2px; }")
            .arg(px(105))
            .arg(px(90)));
    const LabelStyle caption{.colour = 0x0000FF, .align = Qt::AlignRight | Qt::AlignVCenter};
    const LabelStyle number{.align = Qt::AlignLeft | Qt::AlignVCenter};
    QLabel* diceCaption = makeLabel(m_speedFrame, "Label6_0", "Dobókocka ", twRect(90, 420, 915, 255), caption);
    QLabel* stepCaption = makeLabel(m_speedFrame, "Label6_1", "Lépés ", twRect(90, 870, 915, 255), caption);
    m_speedValues[0] = makeLabel(m_speedFrame, "lb_seb1_0", "", twRect(2880, 450, 315, 225), number);
    m_speedValues[1] = makeLabel(m_speedFrame, "lb_seb1_1", "", twRect(2850, 870, 315, 225), number);
    makeLabel(m_speedFrame, "Label10", "gyors <--  --> lassú", twRect(1200, 1260, 1452, 192),
              {.align = Qt::AlignHCenter | Qt::AlignVCenter});
    const auto slider = [this](const char* name, QRect place, int maximum, int value) {
        auto* s = new QSlider(Qt::Horizontal, m_speedFrame);
        s->setObjectName(name);
        s->setGeometry(place);
        s->setRange(1, maximum);
        s->setSingleStep(1);
        s->setPageStep(10);
        s->setTickInterval(10);
        s->setTickPosition(QSlider::TicksBelow);
        s->setValue(value);
        return s;
    };
    m_diceSpeedSlider = slider("Slider1", twRect(1020, 360, 1815, 375), 100, m_board.diceSpeed());
    m_stepSpeedSlider = slider("Slider2", twRect(1020, 810, 1815, 375), 1000, m_board.stepSpeed());
    linkCaption(diceCaption, m_diceSpeedSlider);
    linkCaption(stepCaption, m_stepSpeedSlider);
    for (QSlider* s : {m_diceSpeedSlider, m_stepSpeedSlider})
        s->setAccessibleDescription("Balra gyorsabb, jobbra lassabb.");
    connect(m_diceSpeedSlider, &QSlider::valueChanged, this, [this](int v) {
        m_board.setDiceSpeed(v);
        m_speedValues[0]->setText(QString::number(v));
    });
    connect(m_stepSpeedSlider, &QSlider::valueChanged, this, [this](int v) {
        m_board.setStepSpeed(v);
        m_speedValues[1]->setText(QString::number(v));
    });
    auto* hideButton = new QPushButton("&Elrejt", m_speedFrame);
    hideButton->setObjectName("Command2");
    setGeometryTw(hideButton, 60, 1260, 975, 285);
    hideButton->setFont(sansFont(8.25));
    hideButton->setAutoDefault(false);
    connect(hideButton, &QPushButton::clicked, this, [this] { m_board.setSpeedFrameShown(false); });
}

void Tabla::syncControls() {
    // Disabling the button that has the focus would hand the focus on to the
    // next button, which Space would then press; the board keeps it instead
    // and gives it back when the roll is possible again.
    const bool rollOn = m_board.rollEnabled();
    if (!rollOn && focusWidget() == m_rollButton)
        m_view->setFocus(Qt::OtherFocusReason);
    m_rollButton->setEnabled(rollOn);
    if (rollOn && (focusWidget() == m_view || !focusWidget()))
        m_rollButton->setFocus(Qt::OtherFocusReason);
    m_mortgageButton->setEnabled(m_board.mortgageEnabled());
    m_tradeButton->setEnabled(m_board.tradeEnabled());
    m_playerMenu->menuAction()->setEnabled(m_board.playerMenuEnabled());
    if (m_board.speedFrameShown() && !m_speedFrame)
        buildSpeedFrame();
    if (m_speedFrame)
        m_speedFrame->setVisible(m_board.speedFrameShown());
    m_soundAction->setChecked(m_state.soundOn);
    m_manualDiceAction->setChecked(m_state.typedDice);
    const bool soundOn = m_state.soundOn;
    if (m_speaker->soundPictureOn() != soundOn)
        m_speaker->setPicture(QDir(qs(m_game.paths.programDir)).filePath(soundOn ? "hbe.bmp" : "hki.bmp"),
                              soundOn);
}

void Tabla::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The keyboard belongs to the board from the start, also where no
        // window manager hands out the focus.
        activateWindow();
    }
}

void Tabla::newGameClicked() {
    if (newGame(m_game))
        syncControls();
}

void Tabla::playerMenuOpened() { resetGame(m_game); }

void Tabla::choosePlayers(int count) {
    choosePlayerCount(m_game, count);
    // A dialog still open is brought forward with what has been typed; a
    // closed one is made afresh, with empty boxes.
    if (m_nameDialog && !m_nameDialog->isVisible())
        delete m_nameDialog;
    if (!m_nameDialog)
        m_nameDialog = new PlayName(m_game, this, [this] { gameStarted(); });
    m_nameDialog->open(this);
}

void Tabla::gameStarted() {
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
    activateWindow();
}

void Tabla::switchSoundClicked() {
    m_state.soundOn = !m_state.soundOn;
    syncControls();
}

void Tabla::switchTypedDiceClicked() {
    m_state.typedDice = !m_state.typedDice;
    syncControls();
}

void Tabla::speedClicked() {
    if (!m_speedFrame)
        buildSpeedFrame();
    m_speedValues[0]->setText(QString::number(m_diceSpeedSlider->value()));
    m_speedValues[1]->setText(QString::number(m_stepSpeedSlider->value()));
    m_board.setSpeedFrameShown(true);
}

void Tabla::setUnsavedCheck(std::function<bool()> changedSinceSave) {
    m_unsavedCheck = std::move(changedSinceSave);
}

void Tabla::setBeforeQuit(std::function<void()> beforeQuit) { m_beforeQuit = std::move(beforeQuit); }

void Tabla::exitClicked() {
    const bool unsaved = m_unsavedCheck && m_unsavedCheck();
    const Answer answer =
        unsaved ? m_game.prompter.message(" Kilépés ", unsavedGameQuitText(), Icon::Question, Buttons::YesNo)
                : m_game.prompter.message(" Kilépés ", "Biztos hogy Befejezed?\r\n\r\n", Icon::Question,
                                          Buttons::YesNo);
    if (answer != Answer::Yes)
        return;
    if (m_beforeQuit)
        m_beforeQuit();
    m_exiting = true;
    for (TimerId id : {TimerId::Dice, TimerId::Step, TimerId::Blink})
        m_timers.setEnabled(id, false);
    QApplication::closeAllWindows();
    // Also ends the loops of any window still waiting; without a running loop
    // there is nothing to end (and a later loop must not be cut short).
    if (QThread::currentThread()->loopLevel() > 0)
        QApplication::exit(0);
}

void Tabla::closeEvent(QCloseEvent* event) {
    if (m_exiting) {
        event->accept();
        return;
    }
    // Closed by the system: the same question as "Kilép".
    event->ignore();
    exitClicked();
}

void Tabla::mortgageClicked() {
    m_turn.mortgageButton();
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
}

void Tabla::tradeClicked() {
    m_turn.tradeButton();
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
}

void Tabla::rollClicked() { m_turn.rollRequest(); }

bool Tabla::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The board's cursor, where no menu or slider wants the arrows.
    if (!qobject_cast<QMenuBar*>(widget) && !qobject_cast<QSlider*>(widget) && m_view->cursorKey(*key))
        return true;
    const bool rollKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                         key->key() == Qt::Key_Enter;
    if (!rollKey || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) ||
        qobject_cast<QMenuBar*>(widget))
        return QMainWindow::eventFilter(watched, event);
    // Space and Enter belong to the roll: the key is taken here, so that no
    // focused button presses itself with it, whether the roll starts or not.
    // Held keys repeat: one press, one roll.
    if (!key->isAutoRepeat() && m_board.rollEnabled())
        rollClicked();
    return true;
}

} // namespace vk
