#pragma once

// The board itself, as the board window shows the board model: background,
// the ring of boxes, the central picture, the labels of the wealth lines, the
// current player and the dice, the owner marks and the tokens. It paints in
// twips through the drawing factor, so it shrinks with the window where the
// screen is small. Under the mouse it reads out squares and tokens: their
// tooltips, and a click that shows a street's card or a player's standing.

#include "game/board_model.h"
#include "game/game.h"
#include "game/token_geometry.h"
#include "info/board_readout.h"

#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QRegion>
#include <QSizeF>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPaintEvent;

namespace vk {

class BoardAccess;

class BoardView : public QWidget {
public:
    // The client area of the board window, in twips.
    static constexpr int ClientWidth = 11580;
    static constexpr int ClientHeight = 11700;

    BoardView(Game& game, QWidget* parent);

    // Repaints what changed and no more: a blink or a step the tokens
    // involved, a dice tick the dice, a caption its label; the whole board
    // only when the boxes changed (their colours, names, prices or houses).
    void modelChanged();
    // Reads the names and prices in the boxes from the table again, for a
    // change the board model does not see (the table editor).
    void refreshBoxCaptions();

    // The tooltip at a point of the view: a token's, else its square's;
    // empty where there is none.
    QString toolTipAt(QPoint point) const;
    // A tooltip's text as the tip shows it: plain, on one line.
    static QString oneLineTip(const QString& text);
    // Where the dice and their frame are painted, in the board's pixels.
    static QRectF dicePlace();

    // The squares and lines as a screen reader reads them, and the keyboard's
    // cursor over the squares (board_accessible.h).
    BoardAccess& access() const { return *m_access; }
    bool cursorKey(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TokenLook {
        TokenPlace place;
        bool painted = false;
        friend bool operator==(const TokenLook&, const TokenLook&) = default;
    };
    // The texts read from the model, as last painted: compared after a
    // change so that only the labels whose text moved are repainted.
    struct Texts {
        std::array<WealthLine, 5> wealth{};
        std::string number, name, cash, square, doubles;
        std::uint32_t squareColour = 0;
    };
    struct DiceLook {
        int first = 0, second = 0;
        bool frame = false;
        friend bool operator==(const DiceLook&, const DiceLook&) = default;
    };

    // What a point of the view shows: a token (1-4) over a square (0-39).
    struct Spot {
        int player = 0;
        int square = -1;
        friend bool operator==(const Spot&, const Spot&) = default;
    };
    Spot spotAt(QPoint point) const;
    bool clickable(const Spot& spot) const;

    Texts readTexts() const;
    DiceLook readDice() const;
    // Each kind of change repaints its own rectangles.
    void tokensChanged(bool alone);
    void diceChanged();
    void textsChanged();
    void marksChanged();
    // Repaints the boxes whose colours or captions (names, prices, houses)
    // differ from the ones last put on the screen.
    void repaintChangedBoxes();
    void rememberBoxes();
    // The parts that change only with the box colours, kept in a picture so
    // that the blink of a token costs little more than a copy. The picture is
    // made at the first repaint of a part of the board; before that, a whole
    // repaint draws straight onto the window, so the first picture comes
    // sooner and a program without a game never holds a board-sized copy.
    // Each takes the screen's pixel ratio from its caller: asking the
    // widget walks up to its window and screen.
    const QPixmap& staticLayer(qreal dpr);
    bool staticLayerCurrent(qreal dpr);
    // The boxes' names and prices, read from the table at the first need.
    const std::array<BoxCaption, SquareCount>& captions();
    void readCaptions();
    void paintStaticArt(QPainter& p);
    void paintBox(QPainter& p, int square);
    // The name, and the price while the bank owns it, in the free top of a
    // box, above the tokens' places.
    void paintBoxCaption(QPainter& p, int square, const QRectF& box);
    // Everything laid over the kept picture, as far as it meets the region.
    void paintOver(QPainter& p, const QRegion& region, const QRect& bounds, qreal dpr);
    // Each paints only what meets the region being repainted: a blink
    // repaints one token's place and must not lay out every text again.
    void paintOwnerMarks(QPainter& p, const QRegion& region, const QRect& bounds);
    void paintLabels(QPainter& p, const QRegion& region);
    void paintDice(QPainter& p, const QRegion& region);
    void paintTokens(QPainter& p, const QRegion& region, qreal dpr);
    // The token's picture at the screen's resolution, drawn once: its digit
    // is an outline of a font, too dear to build at every step.
    const QPixmap& tokenPicture(int player, const QRectF& place, qreal dpr);
    // Where a token at a place lands on a screen of that pixel ratio.
    struct TokenSpot {
        QRectF place;   // in the view's pixels
        QRect cover;    // the device pixels its picture covers, the fractions at its edges included
        QPointF within; // the fraction of a device pixel it starts at
        QPointF at;     // where its picture is copied to: a whole device pixel
        QRect repaint;  // the cover in the view's pixels: what a repaint of it takes
    };
    static TokenSpot tokenSpot(TokenPlace place, qreal dpr);
    // What a token's place clear of the labels and owner marks shows besides
    // the token itself: a picture of the place holds while this stays the same.
    struct CoverLook {
        std::uint64_t layer = 0; // the kept picture
        int cursor = -1;
        std::array<TokenLook, 5> others{}; // every other token
        friend bool operator==(const CoverLook&, const CoverLook&) = default;
    };
    // A token at its place, worked out once for the place: a blink then
    // costs one small copy, of the place as it shows with the token or
    // without it.
    struct PlacedToken {
        int player = 0;
        TokenPlace place;
        qreal dpr = 0; // none until the token is first placed
        qreal scale = 0;
        TokenSpot spot;
        // The token's picture as it shows at the fraction of a pixel it
        // stands at, made at the first need: a smoothed draw at a fraction
        // of a pixel is too dear for every blink. Null until then.
        QPixmap picture;
        // The place under the cover as the whole board shows it, with the
        // token hidden [0] and shown [1], each made at its first need: a
        // read of the board-wide picture touches a page of memory for every
        // row, and laying the token over it takes a blend.
        std::array<QPixmap, 2> covers;
        std::array<CoverLook, 2> coverLooks{};
        // No label, owner mark or the dice reach into the place: their
        // texts are not part of a cover's look. (None does on this board.)
        bool clearOfArt = false;
    };
    // The token of a player, brought up to his place now.
    PlacedToken& placed(int player, qreal dpr);
    const QPixmap& placedPicture(PlacedToken& token);
    // The token whose place alone is repainted within the bounds; null for
    // any repaint but of a single token's place.
    PlacedToken* coverWithin(const QRect& bounds, qreal dpr);
    CoverLook coverLook(const PlacedToken& token, qreal dpr);
    const QPixmap& coverPicture(PlacedToken& token, qreal dpr);
    // What a repaint of the labels, the dice and each owner mark may touch,
    // worked out once for the board's scale: a blink is tested against them
    // without laying out a place.
    struct Reaches {
        qreal scale = 0;
        QRect centre; // every label and the dice
        std::array<QRect, SquareCount> marks{}; // empty where a square has none
    };
    const Reaches& reaches();

    Game& m_game;
    const BoardModel& m_board;
    std::array<QPixmap, 7> m_dice;
    QPixmap m_layer;
    qreal m_layerDpr = 0;
    qreal m_layerScale = 0;
    std::uint64_t m_layerMade = 0; // counts the pictures made
    std::array<std::uint32_t, 40> m_layerColours{};
    bool m_layerColoursChecked = false; // since the colours last changed
    std::array<BoxCaption, SquareCount> m_captions{};
    std::array<BoxCaption, SquareCount> m_layerCaptions{};
    // Counts the readings of m_captions; m_layerCaptionsRead is the reading
    // the kept picture was last found to show.
    std::uint64_t m_captionsReads = 0;
    std::uint64_t m_layerCaptionsRead = 0;
    bool m_captionsRead = false;
    Spot m_pressed;
    std::array<TokenLook, 5> m_paintedTokens{};
    DiceLook m_paintedDice;
    Texts m_paintedTexts;
    std::array<std::string, SquareCount> m_paintedMarks{};
    bool m_boxesKnown = false;
    std::array<BoxCaption, SquareCount> m_shownCaptions{};
    std::array<std::uint32_t, SquareCount> m_shownColours{};
    std::array<QPixmap, 5> m_tokenPictures;
    std::array<PlacedToken, 5> m_placedTokens;
    Reaches m_reaches;
    BoardAccess* m_access = nullptr;
};

} // namespace vk
