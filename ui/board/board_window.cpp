#include "ui/board/board_window.h"

#include "ui/board/board_art.h"
#include "game/board_layout.h"
#include "game/board_model.h"
#include "game/game_state.h"
#include "ui/board/name_dialog.h"
#include "engine/new_game.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"
#include "engine/turn_cycle.h"
#include "property/property_table.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QThread>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

namespace vk {

namespace {

constexpr int ClientWidth = 11580;
constexpr int ClientHeight = 11700;
constexpr int ImageLeft = 1050, ImageTop = 1080, ImageWidth = 9450, ImageHeight = 9480;


// A transparent label: its text is clipped to its place and never markup.
void drawLabel(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
               const QColor& colour, int align = Qt::AlignLeft | Qt::AlignTop) {
    if (text.isEmpty())
        return;
    p.save();
    p.setClipRect(rect);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, align | Qt::TextWordWrap, text);
    p.restore();
}

bool darkColour(std::uint32_t value) {
    const QColor c = rgb(value);
    return c.red() * 299 + c.green() * 587 + c.blue() * 114 < 128000;
}

} // namespace

// The board itself: background, ring, central picture, labels, dice and
// tokens. The parts that only change with the box colours are kept in a
// picture, so the blink of a token costs little more than a copy.
class BoardView : public QWidget {
public:
    BoardView(const BoardModel& board, const Paths& paths, QWidget* parent)
        : QWidget(parent), m_board(board) {
        setObjectName("BoardView");
        setFixedSize(qRound(tw(ClientWidth)), qRound(tw(ClientHeight)));
        setAttribute(Qt::WA_OpaquePaintEvent);
        for (int face = 1; face <= 6; ++face)
            m_dice[face].load(QDir(qs(paths.programDir)).filePath(QString("dobokocka%1.bmp").arg(face)));
    }

    // Repaints what changed: a blink or a step repaints only the tokens
    // involved, anything else the whole board.
    void modelChanged() {
        Snapshot now = snapshot();
        if (now.rest != m_painted.rest) {
            update();
        } else {
            for (int n = 1; n <= MaxPlayers; ++n) {
                if (now.tokens[n] != m_painted.tokens[n]) {
                    update(tokenRect(m_painted.tokens[n].place));
                    update(tokenRect(now.tokens[n].place));
                }
            }
        }
        m_painted = std::move(now);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QPixmap& layer = staticLayer();
        p.setClipRegion(event->region());
        p.drawPixmap(0, 0, layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        paintLabels(p);
        paintDice(p);
        paintOwnerMarks(p);
        paintTokens(p);
    }

private:
    struct TokenLook {
        TokenPlace place;
        bool painted = false;
        friend bool operator==(const TokenLook&, const TokenLook&) = default;
    };
    struct Snapshot {
        std::array<TokenLook, 5> tokens{};
        std::vector<std::string> rest;
    };

    Snapshot snapshot() const {
        Snapshot shot;
        for (int n = 1; n <= MaxPlayers; ++n)
            shot.tokens[n] = {m_board.tokenPlace(n), m_board.tokenPainted(n)};
        auto& r = shot.rest;
        r.reserve(80);
        for (int s = 0; s < SquareCount; ++s) {
            r.push_back(m_board.ownerMark(s));
            r.push_back(std::to_string(m_board.boxColour(s)));
        }
        for (int n = 1; n <= MaxPlayers; ++n) {
            const WealthLine& line = m_board.wealthLine(n);
            r.push_back(line.shown ? line.name + '\n' + line.money : std::string());
        }
        r.push_back(m_board.turnCaption(0));
        r.push_back(m_board.turnCaption(1));
        r.push_back(m_board.nameCaption());
        r.push_back(m_board.cashCaption());
        r.push_back(m_board.squareCaption() + std::to_string(m_board.squareCaptionColour()));
        r.push_back(std::to_string(m_board.dieFace(1) * 10 + m_board.dieFace(2)) +
                    (m_board.diceFrameShown() ? "+" : "-"));
        return shot;
    }

    QRect tokenRect(TokenPlace place) const {
        return twRectF(place.left, place.top, TokenWidth, TokenHeight).toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    const QPixmap& staticLayer() {
        const qreal dpr = devicePixelRatioF();
        std::array<std::uint32_t, 40> colours{};
        for (int s = 0; s < SquareCount; ++s)
            colours[s] = m_board.boxColour(s);
        if (m_layer.isNull() || m_layerDpr != dpr || m_layerColours != colours) {
            m_layer = QPixmap((QSizeF(size()) * dpr).toSize());
            m_layer.setDevicePixelRatio(dpr);
            m_layerDpr = dpr;
            m_layerColours = colours;
            QPainter p(&m_layer);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            art::paintWindowBackground(p, rect());
            art::paintCentre(p, twRectF(ImageLeft, ImageTop, ImageWidth, ImageHeight));
            for (int s = 0; s < SquareCount; ++s)
                paintBox(p, s);
        }
        return m_layer;
    }

    void paintBox(QPainter& p, int square) {
        const BoxLayout& box = BoxLayouts[square];
        const QRectF r = twRectF(box.left, box.top, BoxSize, BoxSize);
        const std::uint32_t colour = m_board.boxColour(square);
        p.fillRect(r, rgb(colour));
        const auto inner = [&](int left, int top, int width, int height) {
            return QRectF(r.left() + tw(left), r.top() + tw(top), tw(width), tw(height));
        };
        const QColor text = darkColour(colour) ? Qt::white : Qt::black;
        const QColor yellow = rgb(Yellow);
        switch (Board[square].kind) {
        case SquareKind::Start: {
            drawLabel(p, inner(150, 270, 780, 300), "START", sansFont(9.75, true), Qt::black,
                      Qt::AlignHCenter | Qt::AlignTop);
            QPen pen(Qt::red, 3);
            pen.setCapStyle(Qt::RoundCap);
            p.setPen(pen);
            const QPointF tip(r.left() + tw(240), r.top() + tw(740));
            p.drawLine(tip, QPointF(r.left() + tw(840), tip.y()));
            p.drawLine(tip, QPointF(tip.x() + tw(210), tip.y() - tw(180)));
            p.drawLine(tip, QPointF(tip.x() + tw(210), tip.y() + tw(180)));
            break;
        }
        case SquareKind::Luck:
            art::paintLuck(p, r.adjusted(tw(90), tw(90), -tw(90), -tw(90)));
            break;
        case SquareKind::Surprise:
            art::paintSurprise(p, r.adjusted(tw(90), tw(90), -tw(90), -tw(90)));
            break;
        case SquareKind::Tax:
            drawLabel(p, inner(60, 200, 960, 700),
                      square == rules::IncomeTaxSquare ? "Jövedelem adó 2000 Ft" : "PÓTADÓ 1000 Ft",
                      sansFont(8.25, true), Qt::black, Qt::AlignCenter);
            break;
        case SquareKind::Railway: {
            const char* names[] = {"Déli", "Nyugati", "Északi", "Keleti"};
            drawLabel(p, inner(30, 40, 1020, 260), names[square / 10], sansFont(8.25, true),
                      yellow, Qt::AlignHCenter | Qt::AlignTop);
            art::paintTrain(p, inner(90, 300, 900, 720));
            break;
        }
        case SquareKind::Utility:
            if (square == rules::ElectricitySquare)
                art::paintElectricity(p, r.adjusted(tw(120), tw(120), -tw(120), -tw(120)));
            else
                art::paintWater(p, r.adjusted(tw(120), tw(120), -tw(120), -tw(120)));
            break;
        case SquareKind::Jail:
            drawLabel(p, inner(30, 60, 1020, 300), "BÖRTÖN", sansFont(8.25, true), yellow,
                      Qt::AlignHCenter | Qt::AlignTop);
            break;
        case SquareKind::Parking:
            drawLabel(p, inner(30, 0, 1020, 1080), "PARKOLÓ", sansFont(8.25, true), text,
                      Qt::AlignCenter);
            break;
        case SquareKind::GoToJail:
            drawLabel(p, inner(60, 150, 960, 780), "Irány a BÖRTÖN", sansFont(8.25, true), yellow,
                      Qt::AlignCenter);
            break;
        case SquareKind::Street:
            break;
        }
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }

    void paintOwnerMarks(QPainter& p) {
        const QFont font = sansFont(8.25, true);
        for (int s = 1; s < SquareCount; ++s) {
            const BoxLayout& box = BoxLayouts[s];
            if (box.markLeft < 0)
                continue;
            drawLabel(p, twRectF(box.left + box.markLeft, box.top + box.markTop, 195, 195),
                      qs(m_board.ownerMark(s)), font, rgb(box.markColour),
                      Qt::AlignLeft | Qt::AlignTop);
        }
    }

    void paintLabels(QPainter& p) {
        for (int n = 1; n <= MaxPlayers; ++n) {
            const WealthLine& line = m_board.wealthLine(n);
            if (!line.shown)
                continue;
            const int top = 1215 + (n - 1) * 315;
            drawLabel(p, twRectF(3750, top, 1905, 240), qs(line.name), sansFont(8.25), Qt::black,
                      Qt::AlignRight | Qt::AlignTop);
            drawLabel(p, twRectF(5700, top, 1905, 240), qs(line.money), sansFont(9.75, true),
                      Qt::black);
        }
        drawLabel(p, twRectF(1170, 8760, 1485, 225), "Aktuális játékos:", sansFont(8.25, false, true),
                  Qt::black);
        drawLabel(p, twRectF(1140, 9030, 345, 345), qs(m_board.turnCaption(0)), sansFont(13.5, true),
                  Qt::black);
        drawLabel(p, twRectF(1560, 9090, 4170, 330), qs(m_board.nameCaption()), sansFont(12, true),
                  Qt::black);
        drawLabel(p, twRectF(1140, 9510, 2175, 330), qs(m_board.cashCaption()), sansFont(12, true),
                  Qt::black);
        drawLabel(p, twRectF(1140, 9900, 5370, 330), qs(m_board.squareCaption()), sansFont(12, true),
                  rgb(m_board.squareCaptionColour()));
        drawLabel(p, twRectF(8280, 7605, 1125, 225), "Azonos dobás:", sansFont(8.25), Qt::black);
        drawLabel(p, twRectF(9405, 7515, 435, 390), qs(m_board.turnCaption(1)), sansFont(13.5, true),
                  Qt::black);
    }

    void paintDice(QPainter& p) {
        if (m_board.diceFrameShown()) {
            const QRectF frame = twRectF(8070, 7950, 1965, 1005).adjusted(1, 1, -1, -1);
            QPainterPath path;
            path.addRoundedRect(frame, tw(150), tw(150));
            p.fillPath(path, QBrush(rgb(0x0000FF), Qt::DiagCrossPattern));
            QPen pen(Qt::black, 2, Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        // Until the first roll the dice show a friendly pair.
        const int faces[2] = {m_board.dieFace(1) ? m_board.dieFace(1) : 5,
                              m_board.dieFace(2) ? m_board.dieFace(2) : 2};
        const int lefts[2] = {8205, 9165};
        for (int d = 0; d < 2; ++d) {
            const QRectF r = twRectF(lefts[d], 8085, 750, 750);
            const int face = faces[d] >= 1 && faces[d] <= 6 ? faces[d] : 1;
            if (!m_dice[face].isNull())
                p.drawPixmap(r, m_dice[face], m_dice[face].rect());
            else
                art::paintDie(p, r, face);
        }
    }

    void paintTokens(QPainter& p) {
        for (int n = 1; n <= MaxPlayers; ++n) {
            if (!m_board.tokenPainted(n))
                continue;
            const TokenPlace place = m_board.tokenPlace(n);
            art::paintToken(p, twRectF(place.left, place.top, TokenWidth, TokenHeight), n);
        }
    }

    const BoardModel& m_board;
    std::array<QPixmap, 7> m_dice;
    QPixmap m_layer;
    qreal m_layerDpr = 0;
    std::array<std::uint32_t, 40> m_layerColours{};
    Snapshot m_painted;
};

// Image6: the speaker picture that switches the sound on a click.
class SpeakerPicture : public QWidget {
public:
    SpeakerPicture(std::function<void()> onClick, QWidget* parent)
        : QWidget(parent), m_onClick(std::move(onClick)) {
        setObjectName("Image6");
        setCursor(Qt::PointingHandCursor);
        setToolTip("Hangok ki-be kapcsolása (F5 bill. vagy egér klikk itt...)");
    }
    void setPicture(const QString& file, bool on) {
        m_on = on;
        m_picture = QPixmap();
        // A missing file leaves the drawn speaker. The picture's background is
        // the window colour; over the board's art it is left out.
        if (m_picture.load(file))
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_view = new BoardView(m_board, m_game.paths, this);
    setCentralWidget(m_view);
    buildControls();
    buildMenus();

    connect(&m_timers.timer(TimerId::Dice), &QTimer::timeout, this, [this] { m_turn.diceTick(); });
    connect(&m_timers.timer(TimerId::Step), &QTimer::timeout, this, [this] { m_turn.stepTick(); });
    connect(&m_timers.timer(TimerId::Blink), &QTimer::timeout, this, [this] { m_turn.blinkTick(); });

    startProgram(m_game);

    m_board.setOnChange([this] {
        syncControls();
        m_view->modelChanged();
    });
    syncControls();

    setFixedSize(m_view->width(), m_view->height() + menuBar()->sizeHint().height());
    qApp->installEventFilter(this);
}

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
    m_rollButton->setGeometry(twRectF(9150, 9120, 885, 1095).toRect());
    m_rollButton->setFont(sansFont(8.25, true));
    m_rollButton->setFocusPolicy(Qt::StrongFocus);
    {
        const QSize iconSize(qRound(tw(885)) - 10, qRound(tw(1095)) - 28);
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
    m_rollButton->setEnabled(false);
    connect(m_rollButton, &QToolButton::clicked, this, [this] { rollCommand(); });

    m_mortgageButton = new QPushButton("&Zálog", m_view);
    m_mortgageButton->setObjectName("cmd_zalog");
    m_mortgageButton->setGeometry(twRectF(9240, 1230, 1005, 375).toRect());
    m_mortgageButton->setEnabled(false);
    connect(m_mortgageButton, &QPushButton::clicked, this, [this] { mortgageCommand(); });

    m_tradeButton = new QPushButton("&Adás-Vétel", m_view);
    m_tradeButton->setObjectName("cmd_advet");
    m_tradeButton->setGeometry(twRectF(9240, 1665, 1005, 375).toRect());
    m_tradeButton->setEnabled(false);
    connect(m_tradeButton, &QPushButton::clicked, this, [this] { tradeCommand(); });
    for (QPushButton* b : {m_mortgageButton, m_tradeButton}) {
        b->setFont(sansFont(8.25));
        b->setAutoDefault(false);
    }

    m_speaker = new SpeakerPicture([this] { soundSwitch(); }, m_view);
    m_speaker->setGeometry(twRectF(9540, 2220, 480, 465).toRect());
    m_speaker->setPicture(QDir(qs(m_game.paths.programDir)).filePath("hbe.bmp"), true);

    m_speedFrame = new QGroupBox("SEBESSÉG", m_view);
    m_speedFrame->setObjectName("Frame1");
    m_speedFrame->setGeometry(twRectF(6930, 5700, 3255, 1605).toRect());
    m_speedFrame->setFont(sansFont(8.25, true));
    m_speedFrame->setAutoFillBackground(true);
    m_speedFrame->setStyleSheet("QGroupBox#Frame1 { background-color: #C0FFFF; border: 1px solid #808080;"
                            " margin-top: 7px; }"
                            "QGroupBox#Frame1::title { color: #0000C0; subcontrol-origin: margin;"
                            " left: 6px; padding: 0 2px; }");
    const auto frameLabel = [this](const char* name, const QString& text, QRect place, int align,
                                   QColor colour) {
        auto* label = new QLabel(text, m_speedFrame);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(place);
        label->setAlignment(Qt::Alignment(align));
        label->setFont(sansFont(8.25));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
        return label;
    };
    frameLabel("Label6_0", "Dobókocka ", twRectF(90, 420, 915, 255).toRect(),
               Qt::AlignRight | Qt::AlignVCenter, rgb(0x0000FF));
    frameLabel("Label6_1", "Lépés ", twRectF(90, 870, 915, 255).toRect(),
               Qt::AlignRight | Qt::AlignVCenter, rgb(0x0000FF));
    m_speedValues[0] = frameLabel("lb_seb1_0", "", twRectF(2880, 450, 315, 225).toRect(),
                             Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    m_speedValues[1] = frameLabel("lb_seb1_1", "", twRectF(2850, 870, 315, 225).toRect(),
                             Qt::AlignLeft | Qt::AlignVCenter, Qt::black);
    frameLabel("Label10", "gyors <--  --> lassú", twRectF(1200, 1260, 1452, 192).toRect(),
               Qt::AlignHCenter | Qt::AlignVCenter, Qt::black);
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
    m_diceSpeedSlider = slider("Slider1", twRectF(1020, 360, 1815, 375).toRect(), 100, m_board.diceSpeed());
    m_stepSpeedSlider = slider("Slider2", twRectF(1020, 810, 1815, 375).toRect(), 1000, m_board.stepSpeed());
    connect(m_diceSpeedSlider, &QSlider::valueChanged, this, [this](int v) {
        m_board.setDiceSpeed(v);
        m_speedValues[0]->setText(QString::number(v));
    });
    connect(m_stepSpeedSlider, &QSlider::valueChanged, this, [this](int v) {
        m_board.setStepSpeed(v);
        m_speedValues[1]->setText(QString::number(v));
    });
    auto* command2 = new QPushButton("&Elrejt", m_speedFrame);
    command2->setObjectName("Command2");
    command2->setGeometry(twRectF(60, 1260, 975, 285).toRect());
    command2->setFont(sansFont(8.25));
    command2->setAutoDefault(false);
    connect(command2, &QPushButton::clicked, this, [this] { m_board.setSpeedFrameShown(false); });
    m_speedFrame->hide();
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
    item(file, "mnu_UjParti", "Új já&ték", Qt::Key_F2, [this] { newGameCommand(); });
    item(file, "mnu_ment", "&Mentés", Qt::Key_F3, [this] { m_game.windows.saveGame(); });
    item(file, "mnu_betolt", "&Betöltés", Qt::Key_F4, [this] { m_game.windows.loadGame(); });
    item(file, "mnu_end", "&Kilép", {}, [this] { exitCommand(); });

    QMenu* setup = bar->addMenu("&Beállítások");
    setup->setObjectName("mnu_stup");
    item(setup, "mnu_set_sebesseg", "&Sebesség", {}, [this] { showSpeedFrame(); });
    m_soundAction = item(setup, "mnu_Hangok", "&Hangok ki-be", Qt::Key_F5, [this] { soundSwitch(); });
    m_soundAction->setCheckable(true);
    m_soundAction->setChecked(true);
    // The action toggles its own mark before the handler runs; the handler
    // decides, so the mark always matches SoundOn.
    m_manualDiceAction = item(setup, "mnu_KeziDobas", "&Kézi dobás ki-be", {}, [this] { manualDiceSwitch(); });
    m_manualDiceAction->setCheckable(true);

    m_playerMenu = bar->addMenu("&Játékosok");
    m_playerMenu->setObjectName("mnu_player_num");
    connect(m_playerMenu, &QMenu::aboutToShow, this, [this] { playerMenuOpened(); });
    item(m_playerMenu, "mnu_2jatekos", "&2 játékos", {}, [this] { choosePlayers(2); });
    item(m_playerMenu, "mnu_3jatekos", "&3 játékos", {}, [this] { choosePlayers(3); });
    item(m_playerMenu, "mnu_4jatekos", "&4 játékos", {}, [this] { choosePlayers(4); });

    QMenu* database = bar->addMenu("&Adatbázis");
    database->setObjectName("mnu_adatbazis");
    database->menuAction()->setVisible(false);

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnu_help");
    item(help, "mnu_HelpLeiras", "&Leírás", Qt::Key_F1, [this] { m_game.windows.help(); });
}

void Tabla::syncControls() {
    m_rollButton->setEnabled(m_board.rollEnabled());
    m_mortgageButton->setEnabled(m_board.mortgageEnabled());
    m_tradeButton->setEnabled(m_board.tradeEnabled());
    m_playerMenu->menuAction()->setEnabled(m_board.playerMenuEnabled());
    m_speedFrame->setVisible(m_board.speedFrameShown());
    m_soundAction->setChecked(m_state.SoundOn == True);
    m_manualDiceAction->setChecked(m_state.ManualDice == True);
    const bool soundOn = m_state.SoundOn == True;
    if (m_speaker->soundPictureOn() != soundOn)
        m_speaker->setPicture(QDir(qs(m_game.paths.programDir)).filePath(soundOn ? "hbe.bmp" : "hki.bmp"),
                             soundOn);
}

void Tabla::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    const QSize outer = frameGeometry().size().expandedTo(size());
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void Tabla::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
        // The keyboard belongs to the board from the start, also where no
        // window manager hands out the focus.
        activateWindow();
    }
}

void Tabla::newGameCommand() {
    if (newGame(m_game))
        syncControls();
}

void Tabla::playerMenuOpened() { ResetGame(m_game); }

void Tabla::choosePlayers(int count) {
    choosePlayerCount(m_game, count);
    if (!m_nameDialog)
        m_nameDialog = new PlayName(m_game, this, [this] { gameStarted(); });
    m_nameDialog->open(this);
}

void Tabla::gameStarted() {
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
    activateWindow();
}

void Tabla::soundSwitch() {
    m_state.SoundOn = m_state.SoundOn == True ? False : True;
    syncControls();
}

void Tabla::manualDiceSwitch() {
    m_state.ManualDice = m_state.ManualDice == True ? False : True;
    syncControls();
}

void Tabla::showSpeedFrame() {
    m_speedValues[0]->setText(QString::number(m_diceSpeedSlider->value()));
    m_speedValues[1]->setText(QString::number(m_stepSpeedSlider->value()));
    m_board.setSpeedFrameShown(true);
}

void Tabla::exitCommand() {
    if (m_game.prompter.message(" Kilépés ", "Biztos hogy Befejezed?\r\n\r\n", Icon::Question,
                                Buttons::YesNo) != Answer::Yes)
        return;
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
    exitCommand();
}

void Tabla::mortgageCommand() {
    m_turn.mortgageButton();
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
}

void Tabla::tradeCommand() {
    m_turn.tradeButton();
    if (m_rollButton->isEnabled())
        m_rollButton->setFocus();
}

void Tabla::rollCommand() { m_turn.rollRequest(); }

bool Tabla::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool rollKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                         key->key() == Qt::Key_Enter;
    if (!rollKey || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QMainWindow::eventFilter(watched, event);
    // Held keys repeat: one press, one roll. The key is taken here so that a
    // focused button does not press itself as well.
    if (key->isAutoRepeat())
        return true;
    if (!m_board.rollEnabled())
        return false;
    rollCommand();
    return true;
}

} // namespace vk
