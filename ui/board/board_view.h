#pragma once

// The board itself, as the board window shows the board model: background,
// the ring of boxes, the central picture, the labels of the wealth lines, the
// current player and the dice, the owner marks and the tokens. It paints in
// twips through the drawing factor, so it shrinks with the window where the
// screen is small.

#include "game/board_model.h"
#include "game/game.h"
#include "game/token_geometry.h"

#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;
class QPaintEvent;

namespace vk {

class BoardView : public QWidget {
public:
    // The client area of the board window, in twips.
    static constexpr int ClientWidth = 11580;
    static constexpr int ClientHeight = 11700;

    BoardView(const BoardModel& board, const Paths& paths, QWidget* parent);

    // Repaints what changed: a blink or a step repaints only the tokens
    // involved, anything else the whole board.
    void modelChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TokenLook {
        TokenPlace place;
        bool painted = false;
        friend bool operator==(const TokenLook&, const TokenLook&) = default;
    };
    // What a repaint depends on: the tokens apart, everything else as text.
    struct Snapshot {
        std::array<TokenLook, 5> tokens{};
        std::vector<std::string> rest;
    };

    Snapshot snapshot() const;
    QRect tokenRect(TokenPlace place) const;
    // The parts that change only with the box colours, kept in a picture so
    // that the blink of a token costs little more than a copy.
    const QPixmap& staticLayer();
    void paintBox(QPainter& p, int square);
    // Each paints only what meets the region being repainted: a blink
    // repaints one token's place and must not lay out every text again.
    void paintOwnerMarks(QPainter& p, const QRegion& region);
    void paintLabels(QPainter& p, const QRegion& region);
    void paintDice(QPainter& p, const QRegion& region);
    void paintTokens(QPainter& p);
    // The token's picture at the screen's resolution, drawn once: its digit
    // is an outline of a font, too dear to build at every blink.
    const QPixmap& tokenPicture(int player, const QRectF& place);

    const BoardModel& m_board;
    std::array<QPixmap, 7> m_dice;
    QPixmap m_layer;
    qreal m_layerDpr = 0;
    std::array<std::uint32_t, 40> m_layerColours{};
    Snapshot m_painted;
    std::array<QPixmap, 5> m_tokenPictures;
};

} // namespace vk
