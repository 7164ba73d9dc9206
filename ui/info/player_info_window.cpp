/*
 * Shows one player's standing as a column of captions with a value beside each, and the player's
 * token in the corner. The values arrive as finished text in PlayerInfoRows and are put into the
 * labels once, in the constructor. Nothing refreshes them, so a window left open keeps the figures
 * it was opened with.
 */
#include "ui/info/player_info_window.h"

#include "ui/art/token_art.h"
#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QLabel>
#include <QPainter>

#include <string>

namespace vk {

namespace {

// The token picture of a player, stretched over its box.
class TokenPicture : public QWidget {
public:
    TokenPicture(int player, QWidget* parent) : QWidget(parent), m_player(player) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        art::paintToken(p, QRectF(rect()), m_player);
    }

private:
    int m_player;
};

} // namespace

frm_play_info::frm_play_info(const PlayerInfoRows& rows, QWidget* board) : QDialog(board) {
    setObjectName("frm_play_info");
    setWindowTitle("Játékos információ");
    makeFixedDialog(this);
    setFixedSize(twSize(5565, 2820));

    // The four pictures share one box and all start hidden, so that only the one chosen below is
    // seen. Object names count from 0 and players from 1: Image1_2 is the token of player 3.
    for (int n = 0; n < 4; ++n) {
        auto* picture = new TokenPicture(n + 1, this);
        picture->setObjectName(QString("Image1_%1").arg(n));
        setGeometryTw(picture, 120, 120, 255, 450);
        picture->hide();
        m_tokenPictures[static_cast<std::size_t>(n)] = picture;
    }

    LabelStyle caption;
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    // Captions end just before their values.
    makeLabel(this, "Label2_3", "Játékos neve:", twRect(420, 240, 1100, 255), caption);
    makeLabel(this, "Label2_4", "Száma:", twRect(780, 660, 740, 255), caption);
    // From here down a caption ends at 120 + 1680 = 1800 twips and its value starts at 1860;
    // widening a caption means moving its value too.
    makeLabel(this, "Label2_0", "Vagyona:", twRect(120, 1020, 1680, 255), caption);
    makeLabel(this, "Label2_5", "Összes vagyona:", twRect(120, 1320, 1680, 255), caption);
    makeLabel(this, "Label2_7", "Ingatlanok száma:", twRect(120, 1620, 1680, 255), caption);
    makeLabel(this, "Label2_1", "Szabaduló kártya (db):", twRect(120, 1920, 1680, 255), caption);
    makeLabel(this, "Label2_2", "Helyzete a táblán:", twRect(120, 2220, 1680, 255), caption);
    makeLabel(this, "Label2_6", "Börtönbe volt:", twRect(120, 2520, 1680, 255), caption);

    LabelStyle value;
    value.font = sansFont(8.25, true);
    value.align = Qt::AlignLeft | Qt::AlignVCenter;
    // The copies keep the left alignment of value but replace its whole font, so big is not bold.
    LabelStyle big = value;
    big.font = sansFont(12);
    LabelStyle bigBold = value;
    bigBold.font = sansFont(12, true);
    QLabel* name = makeLabel(this, "Label1", {}, twRect(1560, 180, 3855, 375), big);
    QLabel* number = makeLabel(this, "Label6", {}, twRect(1620, 600, 615, 375), bigBold);
    QLabel* cash = makeLabel(this, "Label3", {}, twRect(1860, 1020, 3435, 255), value);
    QLabel* total = makeLabel(this, "Label7", {}, twRect(1860, 1320, 3495, 255), value);
    QLabel* property = makeLabel(this, "Label9", {}, twRect(1860, 1620, 3495, 255), value);
    QLabel* cards = makeLabel(this, "Label4", {}, twRect(1860, 1920, 3435, 255), value);
    QLabel* position = makeLabel(this, "Label5", {}, twRect(1860, 2220, 3435, 255), value);
    QLabel* jail = makeLabel(this, "Label8", {}, twRect(1860, 2520, 3495, 255), value);

    placeRelative(this, board, 2300, 4050);

    // Player 1 is at index 0. A number outside 1 to 4 shows no token instead of reaching past the
    // array.
    if (rows.player >= 1 && rows.player <= static_cast<int>(m_tokenPictures.size()))
        m_tokenPictures[static_cast<std::size_t>(rows.player - 1)]->show();
    // The labels were made empty, so the fitting has to wait until the text is in.
    const auto show = [](QLabel* label, const std::string& text) {
        label->setText(qs(text));
        shrinkToFit(label);
    };
    show(name, rows.name);
    show(number, rows.number);
    show(cash, rows.cash);
    show(total, rows.totalWealth);
    show(property, rows.property);
    show(cards, rows.jailCards);
    show(position, rows.position);
    show(jail, rows.jailCount);
}

} // namespace vk
