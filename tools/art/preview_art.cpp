// Renders every piece of board art, and the generated files of a game folder,
// into PNG sheets for looking at: real sizes, doubled sizes, enlarged tokens
// and a mock of the whole board.
//
//   varkonda_art_preview <output folder> [game folder]

#include "ui/art/board_art.h"
#include "ui/art/card_art.h"
#include "ui/art/token_art.h"
#include "game/board_layout.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using namespace vk::art;
using Painter = std::function<void(QPainter&, const QRectF&)>;

// Takes 0xRRGGBB; fromRgb ignores the top byte and gives an opaque colour.
QColor colour(unsigned v) { return QColor::fromRgb(v); }

// Twips to pixels at 1x.
qreal px(int twips) { return twips / 15.0; }

// The size is in logical pixels. The image gets scale times as many real ones and a matching
// device pixel ratio, so callers paint with the same coordinates at 1x and 2x: 778 x 826 at scale
// 2 is stored as 1556 x 1652.
QImage canvas(QSize size, const QColor& ground, qreal scale = 1) {
    QImage image(QSize(int(size.width() * scale), int(size.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(ground);
    return image;
}

// A failure is reported and the run goes on with the next sheet; the exit code stays 0.
void save(const QImage& image, const QDir& dir, const QString& name) {
    if (!image.save(dir.filePath(name)))
        std::fprintf(stderr, "preview: cannot write %s\n", qPrintable(dir.filePath(name)));
}

// Fast transformation repeats pixels without blending, so each one becomes a block of factor x
// factor and can be judged by itself.
QImage enlarged(const QImage& image, int factor) {
    return image.scaledToWidth(image.width() * factor, Qt::FastTransformation);
}

// The squares' pictures on their box colours, at 1x and 2x.
void squares(const QDir& dir) {
    // The caption is null for squares without text. Where there is one, squares() draws it over
    // the picture itself, as the paint functions get no text.
    struct Square {
        unsigned colour;
        Painter paint;
        const char* caption;
    };
    const Square list[] = {
        {0xFF8080, paintLuck, nullptr},          {0x00FF00, paintSurprise, nullptr},
        {0x000080, paintTrain, "Nyugati"},       {0x808080, paintElectricity, nullptr},
        {0xC0C0C0, paintWater, nullptr},
    };
    for (qreal scale : {1.0, 2.0}) {
        // Five cells of 80, each a 72-pixel box and an 8-pixel gap, plus a last gap at the right:
        // 408 x 88.
        QImage sheet = canvas({5 * 80 + 8, 88}, QColor(Qt::white), scale);
        QPainter p(&sheet);
        int i = 0;
        for (const Square& s : list) {
            const QRectF box(8 + i * 80, 8, 72, 72);
            p.fillRect(box, colour(s.colour));
            s.paint(p, box);
            if (s.caption) {
                QFont f("DejaVu Sans");
                f.setPixelSize(11);
                f.setBold(true);
                p.setFont(f);
                p.setPen(QColor(Qt::yellow));
                p.drawText(box.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(s.caption));
            }
            // The outline comes after the picture so that it stays visible. The brush is cleared
            // because drawRect would otherwise fill the box with whatever brush is set.
            p.setPen(QColor(Qt::black));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
            ++i;
        }
        // The painter has to let go of the sheet before it is saved.
        p.end();
        save(sheet, dir, scale == 1 ? "squares_1x.png" : "squares_2x.png");
    }
}

void tokens(const QDir& dir) {
    for (qreal scale : {1.0, 2.0}) {
        QImage sheet = canvas({4 * 24 + 6, 32 + 26}, QColor(Qt::white), scale);
        QPainter p(&sheet);
        // Tokens count from 1. The first starts at x = 6 and the fourth at 78, ending at 96 of the
        // sheet's 102 pixels.
        for (int n = 1; n <= 4; ++n) {
            paintToken(p, QRectF(6 + (n - 1) * 24, 4, 18, 24), n);
            paintToken(p, QRectF(6 + (n - 1) * 24, 32, 14, 20), n); // the name dialog's size
        }
        p.end();
        save(sheet, dir, scale == 1 ? "tokens_1x.png" : "tokens_2x.png");
        // Only the 1x sheet is enlarged, to 816 x 464, to show what survives at the smallest real
        // size.
        if (scale == 1)
            save(enlarged(sheet, 8), dir, "tokens_1x_enlarged.png");
    }
    // Colour-blind check: the same sheet in grey.
    QImage grey = canvas({4 * 24 + 6, 32}, QColor(Qt::white));
    {
        // The inner block ends this painter before the image is converted below.
        QPainter p(&grey);
        for (int n = 1; n <= 4; ++n)
            paintToken(p, QRectF(6 + (n - 1) * 24, 4, 18, 24), n);
    }
    // Grayscale8 keeps brightness only, so two tokens that look alike on this sheet are told apart
    // by hue alone.
    save(enlarged(grey.convertToFormat(QImage::Format_Grayscale8), 8), dir, "tokens_grey_enlarged.png");
}

void smallPieces(const QDir& dir) {
    for (qreal scale : {1.0, 2.0}) {
        // Six dice cells take 336 pixels after a margin of 8; 80 more are for the button and 90
        // for the speakers, 514 in all.
        QImage sheet = canvas({6 * 56 + 8 + 80 + 90, 90}, colour(WindowColour), scale);
        QPainter p(&sheet);
        for (int face = 1; face <= 6; ++face)
            paintDie(p, QRectF(8 + (face - 1) * 56, 8, 50, 50), face);
        // The roll button: its picture over the caption.
        const QRectF button(8 + 6 * 56, 8, 59, 73);
        p.fillRect(button, QColor(0xEF, 0xEF, 0xEF));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(button);
        paintRollButtonPicture(p, button);
        QFont f("DejaVu Sans");
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(QColor(Qt::black));
        p.drawText(button.adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8("DOBÁS"));
        // The two states stand one above the other, on at the top, 12 pixels right of the button.
        paintSpeaker(p, QRectF(button.right() + 12, 8, 32, 31), true);
        paintSpeaker(p, QRectF(button.right() + 12, 48, 32, 31), false);
        p.end();
        save(sheet, dir, scale == 1 ? "pieces_1x.png" : "pieces_2x.png");
    }
}

void utilityPictures(const QDir& dir) {
    // The card's picture with the animation laid over it where the card puts
    // it, every frame, at the size the files are made.
    QImage sheet = canvas({4 * 240 + 8, 2 * 408 + 8}, QColor(0x80, 0x80, 0x80));
    // Each cell is the 232 x 400 picture plus a gap of 8, so the second row starts at 8 + 400 + 8
    // = 416. The water row has three frames and leaves its fourth cell grey.
    QPainter p(&sheet);
    for (int frame = 0; frame < 4; ++frame) {
        const QRectF pic(8 + frame * 240, 8, 232, 400);
        paintPowerStation(p, pic);
        // The offsets are in pixels of the full-size picture, double those on the card: 36 and 30
        // here match the 270 and 225 twips, 18 and 15 pixels, in generated(). The frames run 1, 2,
        // 3, 0.
        paintGlow(p, QRectF(pic.left() + 36, pic.top() + 30, 164, 58), (frame + 1) % 4);
    }
    for (int frame = 0; frame < 3; ++frame) {
        const QRectF pic(8 + frame * 240, 416, 232, 400);
        paintWaterWorks(p, pic);
        paintDrops(p, QRectF(pic.left() + 168, pic.top() + 240, 58, 156), (frame + 1) % 3);
    }
    p.end();
    save(sheet, dir, "utility_pictures.png");
}

// The whole board window at 1x or 2x, with sample texts where the window
// writes its labels.
void board(const QDir& dir, qreal scale) {
    QImage image = canvas({778, 826}, QColor(Qt::white), scale);
    QPainter p(&image);
    const QRectF window(0, 0, 778, 826);
    // Painted from back to front: background, centre, squares, then tokens and texts. Moving a
    // step up would let a later one cover it.
    paintWindowBackground(p, window);
    // In pixels this is 630 x 632 at (70, 72), the size centre() uses for its own sheet.
    paintCentre(p, QRectF(px(1050), px(1080), px(9450), px(9480)));
    QFont small("DejaVu Sans");
    small.setPixelSize(11);
    QFont bold = small;
    bold.setBold(true);
    // Squares count from 0 and index BoxLayouts directly. Place and colours come from that table,
    // but the kind of picture is chosen here by number, so a change of the board's order must be
    // repeated in the conditions below.
    for (int square = 0; square < 40; ++square) {
        const vk::BoxLayout& b = vk::BoxLayouts[std::size_t(square)];
        // The table holds twips, while 72 is already in pixels.
        const QRectF box(px(b.left), px(b.top), 72, 72);
        p.fillRect(box, colour(b.colour));
        p.setPen(QColor(Qt::black));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // Serves twice: a non-null name selects the train picture below and is then written over
        // it.
        const char* station = square == 5 ? "Déli" : square == 15 ? "Nyugati" : square == 25 ? "Északi"
                              : square == 35 ? "Keleti" : nullptr;
        if (square == 2 || square == 17 || square == 33)
            paintLuck(p, box);
        else if (square == 7 || square == 22 || square == 36)
            paintSurprise(p, box);
        else if (station)
            paintTrain(p, box);
        else if (square == 12)
            paintElectricity(p, box);
        else if (square == 28)
            paintWater(p, box);
        // Has to follow paintTrain, or the picture would be drawn over the name.
        if (station) {
            p.setFont(bold);
            p.setPen(QColor(Qt::yellow));
            p.drawText(box.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(station));
        }
        // A negative markLeft means the square has no place for a mark. The others get one only at
        // every third number, as a sample, with a digit from 1 to 4: number 6 would show 1 + 6 % 4
        // = 3.
        if (b.markLeft >= 0 && square % 3 == 0) {
            p.setFont(bold);
            p.setPen(colour(b.markColour));
            p.drawText(QRectF(box.left() + px(b.markLeft), box.top() + px(b.markTop), 13, 13), Qt::AlignCenter,
                       QString::number(1 + square % 4));
        }
    }
    // The step of 270 twips is 18 pixels, exactly a token's width, so the four stand side by side
    // from x = 702 to 774 without overlapping.
    for (int n = 1; n <= 4; ++n)
        paintToken(p, QRectF(px(10530 + (n - 1) * 270) - (n > 1 ? px(0) : 0), px(11250), 18, 24), n);
    // Wealth lines.
    const char* names[] = {"Anna", "Bence", "Csilla", "Dániel"};
    for (int n = 0; n < 4; ++n) {
        // Lines are 21 pixels apart, from y = 81. Names are right-aligned and end at x = 377,
        // amounts are left-aligned from 380, so the two columns meet at a fixed gap whatever the
        // length of the name.
        const qreal top = px(1215 + 315 * n);
        p.setFont(small);
        p.setPen(QColor(Qt::black));
        p.drawText(QRectF(px(3750), top, px(1905), px(240)), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(names[n]));
        QFont money = bold;
        money.setPixelSize(13);
        p.setFont(money);
        // The leading blank is part of the sample: formatMoney writes the blanks between groups
        // even when the first group is empty.
        p.drawText(QRectF(px(5700), top, px(1905), px(240)), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(" 15 000,-Ft"));
    }
    // Current player.
    p.setFont(small);
    QFont underline = small;
    underline.setUnderline(true);
    p.setFont(underline);
    p.drawText(QRectF(px(1170), px(8760), px(1485), px(225)), Qt::AlignLeft, QString::fromUtf8("Aktuális játékos:"));
    QFont big = bold;
    big.setPixelSize(16);
    p.setFont(big);
    p.drawText(QRectF(px(1140), px(9030), px(345), px(345)), Qt::AlignLeft, QStringLiteral("1"));
    p.drawText(QRectF(px(1560), px(9090), px(4170), px(330)), Qt::AlignLeft, QString::fromUtf8("Anna"));
    p.drawText(QRectF(px(1140), px(9510), px(2175), px(330)), Qt::AlignLeft, QString::fromUtf8(" 15 000,-Ft"));
    p.setPen(QColor(0, 0, 255));
    p.drawText(QRectF(px(1140), px(9900), px(5370), px(330)), Qt::AlignLeft, QString::fromUtf8("Andrássy út"));
    // Buttons and the speaker.
    for (auto [top, text] : {std::pair{1230, "Zálog"}, std::pair{1665, "Adás-Vétel"}}) {
        const QRectF r(px(9240), px(top), px(1005), px(375));
        p.fillRect(r, QColor(0xEF, 0xEF, 0xEF));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawRect(r);
        p.setFont(small);
        p.setPen(QColor(Qt::black));
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(text));
    }
    // 32 x 31 pixels, half the size of the generated speaker files.
    paintSpeaker(p, QRectF(px(9540), px(2220), px(480), px(465)), true);
    // Dice area.
    p.setFont(small);
    p.setPen(QColor(Qt::black));
    p.drawText(QRectF(px(8280), px(7605), px(1125), px(225)), Qt::AlignLeft, QString::fromUtf8("Azonos dobás:"));
    p.setFont(big);
    p.drawText(QRectF(px(9405), px(7515), px(435), px(390)), Qt::AlignLeft, QStringLiteral("0"));
    // Places are given in twips but the size in pixels, the same 50 x 50 as in smallPieces().
    paintDie(p, QRectF(px(8205), px(8085), 50, 50), 4);
    paintDie(p, QRectF(px(9165), px(8085), 50, 50), 6);
    // 59 x 73 pixels, so the button matches the one in smallPieces(), as do its colours and the
    // order of picture and caption.
    const QRectF roll(px(9150), px(9120), px(885), px(1095));
    p.fillRect(roll, QColor(0xEF, 0xEF, 0xEF));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(roll);
    paintRollButtonPicture(p, roll);
    p.setFont(small);
    p.setPen(QColor(Qt::black));
    p.drawText(roll.adjusted(0, 0, 0, -6), Qt::AlignHCenter | Qt::AlignBottom, QString::fromUtf8("DOBÁS"));
    p.end();
    save(image, dir, scale == 1 ? "board_1x.png" : "board_2x.png");
}

void centre(const QDir& dir) {
    for (qreal scale : {1.0, 2.0}) {
        QImage image = canvas({630, 632}, QColor(Qt::white), scale);
        QPainter p(&image);
        paintCentre(p, QRectF(0, 0, 630, 632));
        p.end();
        save(image, dir, scale == 1 ? "centre_1x.png" : "centre_2x.png");
    }
    // The same picture in an ill-fitting rectangle: proportions must hold.
    QImage wide = canvas({500, 250}, QColor(Qt::magenta));
    QPainter p(&wide);
    // The rectangle is twice as wide as high, while the picture is nearly square. Magenta shows
    // wherever paintCentre leaves it unpainted.
    paintCentre(p, QRectF(0, 0, 500, 250));
    p.end();
    save(wide, dir, "centre_wide.png");
}

// The files of a game folder as the game shows them.
void generated(const QDir& out, const QDir& game) {
    // Pictures are read straight from the game folder. A file that is missing or unreadable gives
    // a null QImage, for which nothing is drawn, so it shows as a gap on the sheet and not as an
    // error.
    QImage sheet = canvas({760, 560}, QColor(0xC0, 0xFF, 0xFF));
    QPainter p(&sheet);
    for (int face = 1; face <= 6; ++face)
        p.drawImage(QRectF(8 + (face - 1) * 58, 8, 50, 50), QImage(game.filePath(QStringLiteral("dobokocka%1.bmp").arg(face))));
    p.drawImage(QRectF(8, 70, 32, 31), QImage(game.filePath("hbe.bmp")));
    p.drawImage(QRectF(48, 70, 32, 31), QImage(game.filePath("hki.bmp")));
    // The utility card's picture boxes at their card places, 1x.
    for (int i = 0; i < 2; ++i) {
        const QRectF card(8 + i * 140, 120, 132, 230);
        p.fillRect(card, QColor(0x80, 0x80, 0x80));
        // Half of the 232 x 400 pixels stored in the file. The animation frames below are halved
        // too: 1230 x 435 twips is 82 x 29 pixels for a file of 164 x 58.
        const QRectF image1(card.left() + 8, card.top() + 8, 116, 200);
        p.drawImage(image1, QImage(game.filePath(i == 0 ? QStringLiteral("Elektro.jpg") : QString::fromUtf8("vizmü.jpg"))));
        if (i == 0)
            p.drawImage(QRectF(image1.left() + px(270), image1.top() + px(225), px(1230), px(435)),
                        QImage(game.filePath("izzo2.jpg")));
        else
            p.drawImage(QRectF(image1.left() + px(1260), image1.top() + px(1800), px(435), px(1170)),
                        QImage(game.filePath("csepp1.jpg")));
    }
    // A point as target keeps the frames at their stored size. Two columns 172 apart and rows 66
    // apart leave gaps of 8 pixels.
    for (int f = 0; f < 4; ++f)
        p.drawImage(QPointF(300 + (f % 2) * 172, 120 + (f / 2) * 66), QImage(game.filePath(QStringLiteral("izzo%1.jpg").arg(f))));
    for (int f = 0; f < 3; ++f)
        p.drawImage(QPointF(300 + f * 66, 260), QImage(game.filePath(QStringLiteral("csepp%1.jpg").arg(f))));
    p.end();
    save(sheet, out, "generated_files.png");
}

} // namespace

int main(int argc, char** argv) {
    // Has to exist before the first text is drawn, as Qt's fonts depend on it.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder> [game folder]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QImage background = canvas({300, 160}, QColor(Qt::white));
    {
        QPainter p(&background);
        paintWindowBackground(p, QRectF(0, 0, 300, 160));
    }
    save(background, out, "background.png");
    centre(out);
    squares(out);
    tokens(out);
    smallPieces(out);
    utilityPictures(out);
    board(out, 1);
    board(out, 2);
    // The game folder must already hold the output of generate_art.cpp; without this argument its
    // sheet is left out.
    if (argc > 2)
        generated(out, QDir(QString::fromLocal8Bit(argv[2])));
    return 0;
}
