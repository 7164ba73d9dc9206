#include "ui/board/board_view.h"

#include "game/board_layout.h"
#include "ui/board/board_accessible.h"
#include "game/game_state.h"
#include "ui/art/board_art.h"
#include "ui/art/token_art.h"
#include "ui/common/accessible.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QBrush>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPen>
#include <QRegion>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <optional>
#include <utility>

namespace vk {

QRectF BoardView::dicePlace() { return twRectF(8070, 7950, 1965, 1005); }

namespace {

constexpr int ImageLeft = 1050, ImageTop = 1080, ImageWidth = 9450, ImageHeight = 9480;

bool darkColour(std::uint32_t value) {
    const QColor c = rgb(value);
    return c.red() * 299 + c.green() * 587 + c.blue() * 114 < 128000;
}

// The places of the painted labels, shared by their painting and their repaints.
QRectF wealthNamePlace(int player) { return twRectF(3750, 1215 + (player - 1) * 315, 1905, 240); }
QRectF wealthMoneyPlace(int player) { return twRectF(5700, 1215 + (player - 1) * 315, 1905, 240); }
QRectF numberPlace() { return twRectF(1140, 9030, 345, 345); }
QRectF namePlace() { return twRectF(1560, 9090, 4170, 330); }
QRectF cashPlace() { return twRectF(1140, 9510, 2175, 330); }
QRectF squarePlace() { return twRectF(1140, 9900, 5370, 330); }
QRectF doublesPlace() { return twRectF(9405, 7515, 435, 390); }
QRectF currentTitlePlace() { return twRectF(1170, 8760, 1485, 225); }
QRectF doublesTitlePlace() { return twRectF(8280, 7605, 1125, 225); }
QRectF markPlace(int square) {
    const BoxLayout& box = BoxLayouts[static_cast<std::size_t>(square)];
    return twRectF(box.left + box.markLeft, box.top + box.markTop, 195, 195);
}
// The buildings take the price's row, which an owned street leaves free,
// clear of every place the owner's number takes (its left corner, or from
// 750 twips on in the left column).
constexpr int BuildingsLeft = 255, BuildingsTop = 30, BuildingsWidth = 480, BuildingsHeight = 165;

// All a label may paint: an accent rises above its place (see paintLabel),
// a halo reaches a pixel beyond it.
QRect reach(const QRectF& place) {
    return place.toAlignedRect().adjusted(-2, -int(place.height() / 2) - 2, 2, 2);
}

bool meets(const QRegion& region, const QRectF& place) {
    // The region's bounding box first: a blink's region is far from nearly
    // every place the board paints.
    const QRect near = reach(place);
    return region.boundingRect().intersects(near) && region.intersects(near);
}

bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

bool sameLine(const WealthLine& a, const WealthLine& b) {
    return a.shown == b.shown && a.name == b.name && a.money == b.money && a.bankrupt == b.bankrupt;
}

} // namespace

BoardView::BoardView(Game& game, QWidget* parent)
    : QWidget(parent), m_game(game), m_board(game.board) {
    setObjectName("BoardView");
    setFixedSize(twSize(ClientWidth, ClientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer's shape tells what a click would show.
    setMouseTracking(true);
    for (int face = 1; face <= 6; ++face)
        m_dice[face] = loadPicture(QDir(qs(game.paths.programDir)).filePath(QString("dobokocka%1.bmp").arg(face)));
    m_access = new BoardAccess(game, this);
}

bool BoardView::cursorKey(const QKeyEvent& event) { return m_access->key(event); }

void BoardView::modelChanged() {
    const unsigned what = m_board.lastChange();
    if (what & ChangedColours)
        m_layerColoursChecked = false;
    // Only an event of the game may have changed the table; a tick never does.
    if (what & ChangedGame) {
        readCaptions();
    }
    if (what & ChangedTokens)
        tokensChanged(what == ChangedTokens);
    if (what & ChangedDice)
        diceChanged();
    // The ticks and blinks stop here. Anything else is rare enough to compare
    // every text with what was painted, which also catches a state that
    // changed without a word (a new game's set-up).
    if (!(what & ~(ChangedTokens | ChangedDice)))
        return;
    repaintChangedBoxes();
    textsChanged();
    marksChanged();
}

void BoardView::tokensChanged(bool alone) {
    const qreal dpr = devicePixelRatioF();
    QRect blinked;
    for (int n = 1; n <= MaxPlayers; ++n) {
        const TokenLook now{m_board.tokenPlace(n), m_board.tokenPainted(n)};
        TokenLook& painted = m_paintedTokens[static_cast<std::size_t>(n)];
        if (now == painted)
            continue;
        // A blink shows or hides the token in its place: one rectangle,
        // all its picture covers and no more.
        const bool moved = !(now.place == painted.place);
        if (moved)
            update(tokenSpot(painted.place, dpr).repaint);
        const QRect& spot = placed(n, dpr).spot.repaint;
        if (alone && !moved)
            blinked |= spot;
        else
            update(spot);
        painted = now;
    }
    // A blink is painted at once, within the timer's own turn of the event
    // loop: left for later, it would cost the loop a second turn, about a
    // tenth of what the whole blink costs. Anything else changing with it
    // waits, so that all of it reaches the screen in one picture.
    if (!blinked.isEmpty())
        repaint(blinked);
}

BoardView::DiceLook BoardView::readDice() const {
    return {m_board.dieFace(1), m_board.dieFace(2), m_board.diceFrameShown()};
}

void BoardView::diceChanged() {
    const DiceLook now = readDice();
    if (now == m_paintedDice)
        return;
    m_paintedDice = now;
    update(reach(dicePlace()));
}

BoardView::Texts BoardView::readTexts() const {
    Texts t;
    for (int n = 1; n <= MaxPlayers; ++n)
        t.wealth[static_cast<std::size_t>(n)] = m_board.wealthLine(n);
    t.number = m_board.turnCaption(0);
    t.name = m_board.nameCaption();
    t.cash = m_board.cashCaption();
    t.square = m_board.squareCaption();
    t.squareColour = m_board.squareCaptionColour();
    t.doubles = m_board.turnCaption(1);
    return t;
}

void BoardView::textsChanged() {
    Texts now = readTexts();
    const Texts& was = m_paintedTexts;
    for (int n = 1; n <= MaxPlayers; ++n) {
        if (!sameLine(now.wealth[static_cast<std::size_t>(n)], was.wealth[static_cast<std::size_t>(n)])) {
            update(reach(wealthNamePlace(n)));
            update(reach(wealthMoneyPlace(n)));
        }
    }
    if (now.number != was.number)
        update(reach(numberPlace()));
    if (now.name != was.name)
        update(reach(namePlace()));
    if (now.cash != was.cash)
        update(reach(cashPlace()));
    if (now.square != was.square || now.squareColour != was.squareColour)
        update(reach(squarePlace()));
    if (now.doubles != was.doubles)
        update(reach(doublesPlace()));
    m_paintedTexts = std::move(now);
}

void BoardView::marksChanged() {
    for (int s = 1; s < SquareCount; ++s) {
        const std::string& mark = m_board.ownerMark(s);
        std::string& painted = m_paintedMarks[static_cast<std::size_t>(s)];
        if (mark == painted)
            continue;
        painted = mark;
        if (BoxLayouts[static_cast<std::size_t>(s)].markLeft >= 0)
            update(reach(markPlace(s)));
    }
}

void BoardView::repaintChangedBoxes() {
    if (!m_boxesKnown) {
        rememberBoxes();
        update();
        return;
    }
    const auto& now = captions();
    QRegion changed;
    for (int s = 0; s < SquareCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (now[i] == m_shownCaptions[i] && m_board.boxColour(s) == m_shownColours[i])
            continue;
        const BoxLayout& box = BoxLayouts[i];
        changed += twRectF(box.left, box.top, BoxSize, BoxSize).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    if (changed.isEmpty())
        return;
    rememberBoxes();
    update(changed);
}

void BoardView::rememberBoxes() {
    m_boxesKnown = true;
    m_shownCaptions = captions();
    for (int s = 0; s < SquareCount; ++s)
        m_shownColours[static_cast<std::size_t>(s)] = m_board.boxColour(s);
}

void BoardView::paintEvent(QPaintEvent* event) {
    // Qt clips the painter to the region being repainted already.
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    // Until a part of the board is repainted, the whole is drawn straight
    // onto the window; from then on the picture is kept and brought up to date.
    // (A blink's region is a token's place: its bounding box tells at once.)
    const bool wholeBoard =
        event->rect().contains(rect()) && QRegion(rect()).subtracted(event->region()).isEmpty();
    // What the first picture shows is what later changes are measured from.
    if (wholeBoard && !m_boxesKnown)
        rememberBoxes();
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    if (m_layer.isNull() && wholeBoard) {
        p.save();
        paintStaticArt(p);
        p.restore();
        paintOver(p, region, bounds, dpr);
        return;
    }
    const QPixmap& layer = staticLayer(dpr);
    // A blink or a step repaints a token's place alone: one small copy.
    if (PlacedToken* token = coverWithin(bounds, dpr)) {
        p.drawPixmap(token->spot.at, coverPicture(*token, dpr));
        return;
    }
    p.drawPixmap(0, 0, layer);
    paintOver(p, region, bounds, dpr);
}

void BoardView::paintOver(QPainter& p, const QRegion& region, const QRect& bounds, qreal dpr) {
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // A token stands in the ring, clear of everything the centre shows.
    if (bounds.intersects(reaches().centre)) {
        paintLabels(p, region);
        paintDice(p, region);
    }
    paintOwnerMarks(p, region, bounds);
    m_access->paintCursor(p);
    paintTokens(p, region, dpr);
}

const BoardView::Reaches& BoardView::reaches() {
    if (m_reaches.scale == uiScale())
        return m_reaches;
    m_reaches.scale = uiScale();
    QRect centre = reach(dicePlace());
    for (int n = 1; n <= MaxPlayers; ++n)
        centre |= reach(wealthNamePlace(n)) | reach(wealthMoneyPlace(n));
    for (const QRectF& place : {currentTitlePlace(), numberPlace(), namePlace(), cashPlace(), squarePlace(),
                                doublesTitlePlace(), doublesPlace()})
        centre |= reach(place);
    m_reaches.centre = centre;
    for (int s = 0; s < SquareCount; ++s)
        m_reaches.marks[static_cast<std::size_t>(s)] =
            BoxLayouts[static_cast<std::size_t>(s)].markLeft < 0 ? QRect() : reach(markPlace(s));
    return m_reaches;
}

// The captions from the table; each reading counts, so the kept picture
// compares its own with them only once after it.
void BoardView::readCaptions() {
    m_captions = boxCaptions(m_game);
    ++m_captionsReads;
    m_captionsRead = true;
}

void BoardView::refreshBoxCaptions() {
    readCaptions();
    repaintChangedBoxes();
}

BoardView::Spot BoardView::spotAt(QPoint point) const {
    const int x = twipsOf(point.x()), y = twipsOf(point.y());
    return {tokenAt(m_board, x, y), squareAt(x, y)};
}

bool BoardView::clickable(const Spot& spot) const {
    return spot.player > 0 || (m_game.state.currentPlayer != 0 && isStreet(spot.square));
}

QString BoardView::oneLineTip(const QString& text) {
    // Plain text with its blanks kept: a player's name is never markup. The
    // tip shows rich text (that is what keeps the name plain), and Qt would
    // break a short rich tip into two lines to make it look squarer.
    return "<p style=\"white-space:pre\">" + text.toHtmlEscaped() + "</p>";
}

QString BoardView::toolTipAt(QPoint point) const {
    const Spot spot = spotAt(point);
    if (spot.player > 0)
        return qs(tokenTooltip(m_game.state, spot.player));
    return qs(squareTooltip(m_game, spot.square));
}

bool BoardView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // Asked afresh at every stop of the pointer, so the tip always says what
    // the table holds now.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), oneLineTip(text), this);
    }
    return true;
}

// The board shows no mark of the focus, which it takes whenever the roll
// button goes off: a repaint of the whole board for it would be wasted.
void BoardView::focusInEvent(QFocusEvent*) {}
void BoardView::focusOutEvent(QFocusEvent*) {}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
    setCursor(clickable(spotAt(event->position().toPoint())) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? spotAt(event->position().toPoint()) : Spot{};
    QWidget::mousePressEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const Spot pressed = std::exchange(m_pressed, Spot{});
    // A click is a press and a release on the same token or square.
    if (event->button() != Qt::LeftButton || spotAt(event->position().toPoint()) != pressed)
        return QWidget::mouseReleaseEvent(event);
    QToolTip::hideText();
    if (pressed.player > 0)
        tokenClicked(m_game, pressed.player);
    else if (pressed.square >= 1)
        squareClicked(m_game, pressed.square);
    // The card or the dialog may have changed the table.
    refreshBoxCaptions();
}

const std::array<BoxCaption, SquareCount>& BoardView::captions() {
    if (!m_captionsRead) {
        readCaptions();
    }
    return m_captions;
}

bool BoardView::staticLayerCurrent(qreal dpr) {
    if (m_layer.isNull() || m_layerDpr != dpr || m_layerScale != uiScale())
        return false;
    // The captions are compared only once after each reading of them.
    const auto& now = captions();
    if (m_layerCaptionsRead != m_captionsReads) {
        if (m_layerCaptions != now)
            return false;
        m_layerCaptionsRead = m_captionsReads;
    }
    // The colours are compared once after each change of them, not at
    // every blink.
    if (!m_layerColoursChecked) {
        for (int s = 0; s < SquareCount; ++s)
            if (m_layerColours[s] != m_board.boxColour(s))
                return false;
        m_layerColoursChecked = true;
    }
    return true;
}

void BoardView::paintStaticArt(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    art::paintWindowBackground(p, rect());
    art::paintCentre(p, twRectF(ImageLeft, ImageTop, ImageWidth, ImageHeight));
    for (int s = 0; s < SquareCount; ++s)
        paintBox(p, s);
}

const QPixmap& BoardView::staticLayer(qreal dpr) {
    if (!staticLayerCurrent(dpr)) {
        m_layer = QPixmap((QSizeF(size()) * dpr).toSize());
        ++m_layerMade;
        m_layer.setDevicePixelRatio(dpr);
        // A new picture holds whatever its memory held; the art blends over
        // its ground in places, so the ground is laid first.
        m_layer.fill(rgb(art::WindowColour));
        m_layerDpr = dpr;
        m_layerScale = uiScale();
        for (int s = 0; s < SquareCount; ++s)
            m_layerColours[s] = m_board.boxColour(s);
        m_layerColoursChecked = true;
        m_layerCaptions = captions();
        m_layerCaptionsRead = m_captionsReads;
        QPainter p(&m_layer);
        paintStaticArt(p);
    }
    return m_layer;
}

void BoardView::paintBox(QPainter& p, int square) {
    const BoxLayout& box = BoxLayouts[square];
    const QRectF r = twRectF(box.left, box.top, BoxSize, BoxSize);
    const std::uint32_t colour = m_board.boxColour(square);
    p.fillRect(r, rgb(colour));
    const auto inner = [&](int left, int top, int width, int height) {
        return QRectF(r.left() + tw(left), r.top() + tw(top), tw(width), tw(height));
    };
    const auto margin = [&](int twips) { return r.adjusted(tw(twips), tw(twips), -tw(twips), -tw(twips)); };
    const LabelStyle name{.font = sansFont(8.25, true), .colour = Yellow,
                          .align = Qt::AlignHCenter | Qt::AlignTop};
    // The box texts are part of the picture; the longer ones fill two lines.
    const LabelStyle centred{.font = sansFont(8.25, true), .colour = Black, .align = Qt::AlignCenter,
                             .wrap = true};
    switch (Board[square].kind) {
    case SquareKind::Start: {
        paintLabel(p, inner(150, 270, 780, 300), "START",
                   {.font = sansFont(9.75, true), .align = Qt::AlignHCenter | Qt::AlignTop});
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
        art::paintLuck(p, margin(90));
        break;
    case SquareKind::Surprise:
        art::paintSurprise(p, margin(90));
        break;
    case SquareKind::Tax:
        paintLabel(p, inner(60, 200, 960, 700),
                   square == rules::IncomeTaxSquare ? "Jövedelem adó 2000 Ft" : "PÓTADÓ 1000 Ft", centred);
        break;
    case SquareKind::Railway: {
        const char* names[] = {"Déli", "Nyugati", "Északi", "Keleti"};
        paintLabel(p, inner(30, 40, 1020, 260), names[square / 10], name);
        art::paintTrain(p, inner(90, 300, 900, 720));
        break;
    }
    case SquareKind::Utility:
        if (square == rules::ElectricitySquare)
            art::paintElectricity(p, margin(120));
        else
            art::paintWater(p, margin(120));
        break;
    case SquareKind::Jail:
        paintLabel(p, inner(30, 60, 1020, 300), "BÖRTÖN", name);
        break;
    case SquareKind::Parking: {
        LabelStyle parking = centred;
        parking.colour = darkColour(colour) ? 0xFFFFFF : Black;
        paintLabel(p, inner(30, 0, 1020, 1080), "PARKOLÓ", parking);
        break;
    }
    case SquareKind::GoToJail: {
        LabelStyle goToJail = centred;
        goToJail.colour = Yellow;
        paintLabel(p, inner(60, 150, 960, 780), "Irány a BÖRTÖN", goToJail);
        break;
    }
    case SquareKind::Street:
        break;
    }
    paintBoxCaption(p, square, r);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void BoardView::paintBoxCaption(QPainter& p, int square, const QRectF& box) {
    const BoxCaption& caption = captions()[static_cast<std::size_t>(square)];
    if (caption.name.empty() && caption.price.empty())
        return;
    const auto inner = [&](int top, int height) {
        return QRectF(box.left() + tw(30), box.top() + tw(top), tw(1020), tw(height));
    };
    // Yellow on the dark boxes, as the cards of those squares are written.
    const std::uint32_t colour = darkColour(m_board.boxColour(square)) ? Yellow : Black;
    const LabelStyle price{.font = sansFont(6.75, true), .colour = colour,
                           .align = Qt::AlignHCenter | Qt::AlignTop};
    const LabelStyle name{.font = sansFont(6.75), .colour = colour,
                          .align = Qt::AlignHCenter | Qt::AlignTop, .wrap = true};
    // Every token stands in the lower part of its box (670 twips down at
    // the least), so the texts keep above it. The price takes the corner
    // row where the owner's number appears once the square is sold.
    switch (Board[square].kind) {
    case SquareKind::Street:
        paintLabel(p, inner(30, 195), qs(caption.price), price);
        paintLabel(p, inner(225, 420), qs(caption.name), name);
        art::paintBuildings(p,
                            QRectF(box.left() + tw(BuildingsLeft), box.top() + tw(BuildingsTop),
                                   tw(BuildingsWidth), tw(BuildingsHeight)),
                            caption.houses);
        break;
    case SquareKind::Railway:
        // The railway's label above the train already names it.
        paintLabel(p, inner(270, 195), qs(caption.price), price);
        break;
    case SquareKind::Utility: {
        // Over the top of the picture, one line each, outlined in the box's
        // colour to stay legible there.
        LabelStyle oneLine = name;
        oneLine.wrap = false;
        oneLine.halo = m_board.boxColour(square);
        LabelStyle overPicture = price;
        overPicture.halo = m_board.boxColour(square);
        paintLabel(p, inner(15, 180), qs(caption.name), oneLine);
        paintLabel(p, inner(195, 180), qs(caption.price), overPicture);
        break;
    }
    default:
        break;
    }
}

void BoardView::paintOwnerMarks(QPainter& p, const QRegion& region, const QRect& bounds) {
    std::optional<LabelStyle> mark; // made for the first mark repainted
    const Reaches& near = reaches();
    for (int s = 1; s < SquareCount; ++s) {
        const QRect& reached = near.marks[static_cast<std::size_t>(s)];
        // A square without a mark reaches nothing.
        if (!bounds.intersects(reached) || !region.intersects(reached))
            continue;
        if (!mark)
            mark = LabelStyle{.font = sansFont(8.25, true)};
        mark->colour = BoxLayouts[s].markColour;
        paintLabel(p, markPlace(s), qs(m_board.ownerMark(s)), *mark);
    }
}

void BoardView::paintLabels(QPainter& p, const QRegion& region) {
    // The text and the font of a label are made only when its place is being
    // repainted: a blink meets none of them.
    const auto label = [&](const QRectF& place, const auto& text, const auto& style) {
        if (meets(region, place))
            paintLabel(p, place, text(), style());
    };
    const auto plain = [] { return LabelStyle{}; };
    const auto large = [] { return LabelStyle{.font = sansFont(12, true)}; };
    const auto number = [] { return LabelStyle{.font = sansFont(13.5, true)}; };
    for (int n = 1; n <= MaxPlayers; ++n) {
        if (!meets(region, wealthNamePlace(n)) && !meets(region, wealthMoneyPlace(n)))
            continue;
        const WealthLine line = m_board.wealthLine(n);
        if (!line.shown)
            continue;
        // Each line in its token's colour; a bankrupt's greyed.
        const std::uint32_t colour = line.bankrupt ? 0x808080 : art::tokenColour(n);
        // A light colour gets a dark outline to stand out on the light centre.
        const std::optional<std::uint32_t> halo =
            !line.bankrupt && !darkColour(colour) ? std::optional<std::uint32_t>(0x303030) : std::nullopt;
        label(wealthNamePlace(n), [&] { return qs(line.name); }, [&] {
            return LabelStyle{.colour = colour, .align = Qt::AlignRight | Qt::AlignTop, .halo = halo};
        });
        label(wealthMoneyPlace(n), [&] { return qs(line.money); },
              [&] { return LabelStyle{.font = sansFont(9.75, true), .colour = colour, .halo = halo}; });
    }
    label(currentTitlePlace(), [] { return QString("Aktuális játékos:"); },
          [] { return LabelStyle{.font = sansFont(8.25, false, true)}; });
    label(numberPlace(), [&] { return qs(m_board.turnCaption(0)); }, number);
    label(namePlace(), [&] { return qs(m_board.nameCaption()); }, large);
    label(cashPlace(), [&] { return qs(m_board.cashCaption()); }, large);
    label(squarePlace(), [&] { return qs(m_board.squareCaption()); }, [&] {
        LabelStyle square = large();
        square.colour = m_board.squareCaptionColour();
        return square;
    });
    label(doublesTitlePlace(), [] { return QString("Azonos dobás:"); }, plain);
    label(doublesPlace(), [&] { return qs(m_board.turnCaption(1)); }, number);
}

void BoardView::paintDice(QPainter& p, const QRegion& region) {
    if (!meets(region, dicePlace()))
        return;
    if (m_board.diceFrameShown()) {
        const QRectF frame = dicePlace().adjusted(1, 1, -1, -1);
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

void BoardView::paintTokens(QPainter& p, const QRegion& region, qreal dpr) {
    for (int n = 1; n <= MaxPlayers; ++n) {
        if (!m_board.tokenPainted(n))
            continue;
        PlacedToken& token = placed(n, dpr);
        if (region.intersects(token.spot.repaint))
            p.drawPixmap(token.spot.at, placedPicture(token));
    }
}

BoardView::TokenSpot BoardView::tokenSpot(TokenPlace place, qreal dpr) {
    TokenSpot spot;
    spot.place = twRectF(place.left, place.top, TokenWidth, TokenHeight);
    const QRectF device(spot.place.topLeft() * dpr, spot.place.size() * dpr);
    spot.cover = device.toAlignedRect();
    spot.within = device.topLeft() - QPointF(spot.cover.topLeft());
    spot.at = QPointF(spot.cover.topLeft()) / dpr;
    spot.repaint = QRectF(spot.at, QSizeF(spot.cover.size()) / dpr).toAlignedRect();
    return spot;
}

BoardView::PlacedToken& BoardView::placed(int player, qreal dpr) {
    PlacedToken& token = m_placedTokens[static_cast<std::size_t>(player)];
    const TokenPlace place = m_board.tokenPlace(player);
    if (token.place == place && token.dpr == dpr && token.scale == uiScale())
        return token;
    const TokenSpot spot = tokenSpot(place, dpr);
    // The picture holds for any place at the same fraction of a pixel (a
    // token not yet placed has no ratio, so its picture is made anew).
    if (token.dpr != dpr || token.spot.within != spot.within || token.spot.place.size() != spot.place.size())
        token.picture = QPixmap();
    token.covers = {};
    token.player = player;
    token.place = place;
    token.dpr = dpr;
    token.scale = uiScale();
    token.spot = spot;
    const Reaches& near = reaches();
    token.clearOfArt = !spot.repaint.intersects(near.centre)
        && std::none_of(near.marks.begin(), near.marks.end(),
                        [&](const QRect& mark) { return spot.repaint.intersects(mark); });
    return token;
}

const QPixmap& BoardView::placedPicture(PlacedToken& token) {
    if (!token.picture.isNull())
        return token.picture;
    const TokenSpot& spot = token.spot;
    token.picture = QPixmap(spot.cover.size());
    token.picture.setDevicePixelRatio(token.dpr);
    token.picture.fill(Qt::transparent);
    // Drawn as it would be straight onto the board: smoothed, at the same
    // fraction of a pixel, so the token looks the same; only its edges blend
    // with the board later, in one plain copy.
    const QPixmap& art = tokenPicture(token.player, spot.place, token.dpr);
    QPainter p(&token.picture);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(spot.within / token.dpr, spot.place.size()), art, QRectF(art.rect()));
    p.end();
    // On whole pixels the token covers its place: copied without blending.
    if (const QImage image = token.picture.toImage(); opaque(image)) {
        token.picture = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
        token.picture.setDevicePixelRatio(token.dpr);
    }
    return token.picture;
}

BoardView::PlacedToken* BoardView::coverWithin(const QRect& bounds, qreal dpr) {
    const QRect repainted = QRectF(QPointF(bounds.topLeft()) * dpr, QSizeF(bounds.size()) * dpr).toAlignedRect();
    for (int n = 1; n <= MaxPlayers; ++n) {
        // The place of a token blinked away as well as of one shown.
        PlacedToken& token = placed(n, dpr);
        if (token.clearOfArt && token.spot.cover.contains(repainted))
            return &token;
    }
    return nullptr;
}

BoardView::CoverLook BoardView::coverLook(const PlacedToken& token, qreal dpr) {
    CoverLook look{m_layerMade, m_access->cursor(), {}};
    for (int n = 1; n <= MaxPlayers; ++n)
        if (n != token.player)
            look.others[static_cast<std::size_t>(n)] = {placed(n, dpr).place, m_board.tokenPainted(n)};
    return look;
}

const QPixmap& BoardView::coverPicture(PlacedToken& token, qreal dpr) {
    const std::size_t shown = m_board.tokenPainted(token.player) ? 1 : 0;
    const CoverLook look = coverLook(token, dpr);
    QPixmap& cover = token.covers[shown];
    CoverLook& kept = token.coverLooks[shown];
    if (!cover.isNull() && kept == look)
        return cover;
    // Painted as the whole board paints the place, moved by whole pixels of
    // the screen: the copy is alike to the last bit.
    cover = m_layer.copy(token.spot.cover);
    cover.setDevicePixelRatio(dpr);
    QPainter p(&cover);
    p.translate(-token.spot.at);
    paintOver(p, QRegion(token.spot.repaint), token.spot.repaint, dpr);
    p.end();
    kept = look;
    return cover;
}

const QPixmap& BoardView::tokenPicture(int player, const QRectF& place, qreal dpr) {
    const QSize size = place.size().toSize();
    QPixmap& picture = m_tokenPictures[static_cast<std::size_t>(player)];
    if (picture.isNull() || picture.devicePixelRatio() != dpr
        || picture.deviceIndependentSize().toSize() != size)
        picture = art::tokenPixmap(player, size, dpr);
    return picture;
}

} // namespace vk
