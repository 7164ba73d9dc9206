/*
 * Paints the board's pictures, dice and tokens onto in-memory images and judges them by their
 * pixels, then checks the sound and picture files in the game folder. The drawing tests share no
 * image: a painter is opened on a fresh one, the paint functions run, and the painter is ended or
 * destroyed before pixels are read. Dice are judged by counting dark blobs, tokens by masks of
 * pixels that stand out from the ground. The file tests read raw bytes through one helper and skip
 * themselves when the first file they look for is absent.
 */
#include "ui/art/board_art.h"
#include "ui/art/card_art.h"
#include "ui/art/token_art.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vk::art;
using Painter = std::function<void(QPainter&, const QRectF&)>;

struct NamedPainter {
    const char* name;
    Painter paint;
};

// Painters that need a further argument are bound to one value in a lambda, so that they all fit
// the same signature. A new painter has to be added here to come under the two tests that walk
// this list.
std::vector<NamedPainter> allPainters() {
    return {
        {"background", paintWindowBackground},
        {"centre", paintCentre},
        {"luck", paintLuck},
        {"surprise", paintSurprise},
        {"train", paintTrain},
        {"electricity", paintElectricity},
        {"water", paintWater},
        {"token 1", [](QPainter& p, const QRectF& r) { paintToken(p, r, 1); }},
        {"token 4", [](QPainter& p, const QRectF& r) { paintToken(p, r, 4); }},
        {"roll button", paintRollButtonPicture},
        {"die 5", [](QPainter& p, const QRectF& r) { paintDie(p, r, 5); }},
        {"speaker on", [](QPainter& p, const QRectF& r) { paintSpeaker(p, r, true); }},
        {"speaker off", [](QPainter& p, const QRectF& r) { paintSpeaker(p, r, false); }},
        {"power station", paintPowerStation},
        {"water works", paintWaterWorks},
        {"glow 3", [](QPainter& p, const QRectF& r) { paintGlow(p, r, 3); }},
        {"drops 1", [](QPainter& p, const QRectF& r) { paintDrops(p, r, 1); }},
    };
}

// A pixel counts as painted when it differs from this magenta, so a picture that used exactly this
// colour would pass for untouched ground.
const QRgb Sentinel = qRgb(255, 0, 255);

// Neighbouring boxes of the board are painted one after another with the same
// painter: a picture must stay in its rectangle, whatever its shape, and must
// not leave a transform, clip or pen behind for the next one.
TEST(BoardArt, PaintsOnlyInsideItsRectAndLeavesThePainterAsItWas) {
    // A wide, a tall and a square box, the first at fractions of a pixel. They all end inside the
    // 140x130 image with room to spare (the square one at about 125), so paint spilling over the
    // right or bottom edge still lands on pixels that are counted.
    const std::vector<QRectF> rects{QRectF(13.5, 7.25, 90, 40), QRectF(20, 10, 30, 100), QRectF(5, 5, 120, 120)};
    for (const NamedPainter& art : allPainters()) {
        for (const QRectF& rect : rects) {
            SCOPED_TRACE(std::string(art.name) + " in " + std::to_string(rect.width()) + "x" +
                         std::to_string(rect.height()));
            QImage image(140, 130, QImage::Format_RGB32);
            image.fill(Sentinel);
            QPainter painter(&image);
            painter.translate(0.5, 0.25); // the window's own transform must be kept, not replaced
            const QRectF inDevice = rect.translated(0.5, 0.25);
            const QTransform transform = painter.transform();
            // Pen and brush differ from a new painter's defaults, so a picture that resets them
            // instead of restoring them is caught too.
            const QPen pen(Qt::green, 3);
            const QBrush brush(Qt::cyan, Qt::Dense4Pattern);
            painter.setPen(pen);
            painter.setBrush(brush);
            const auto hints = painter.renderHints();

            art.paint(painter, rect);

            EXPECT_EQ(painter.transform(), transform);
            EXPECT_EQ(painter.pen(), pen);
            EXPECT_EQ(painter.brush(), brush);
            EXPECT_FALSE(painter.hasClipping());
            EXPECT_EQ(painter.renderHints(), hints);
            painter.end();

            int outside = 0, inside = 0;
            // Rounded outwards, because a smoothed edge may touch pixels it covers only in part.
            // The first rect runs from 7.5 to 47.5 down the image, so rows 7 to 47 count as
            // inside.
            const QRect outer = inDevice.toAlignedRect();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const bool changed = image.pixel(x, y) != Sentinel;
                    if (!outer.contains(x, y))
                        outside += changed;
                    else
                        inside += changed;
                }
            }
            EXPECT_EQ(outside, 0);
            // A twentieth of the area must change: 180 pixels for the 90x40 box. Without this
            // check a painter that draws nothing would pass the rest of the test.
            EXPECT_GT(inside, int(rect.width() * rect.height() / 20)) << "hardly anything painted";
        }
    }
}

TEST(BoardArt, EmptyRectanglePaintsNothing) {
    for (const NamedPainter& art : allPainters()) {
        SCOPED_TRACE(art.name);
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Sentinel);
        QPainter painter(&image);
        // Both kinds of empty rect go onto the same image, one with no width and one with a
        // negative height. Neither may leave a single pixel behind.
        art.paint(painter, QRectF(5, 5, 0, 10));
        art.paint(painter, QRectF(5, 5, 10, -3));
        painter.end();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(image.pixel(x, y), Sentinel) << x << "," << y;
    }
}

// The background is painted from one repeated cell where the board lies on
// whole pixels, and line by line elsewhere: both must give the same lattice,
// in phase with the rect's corners, for every height.
TEST(BoardArt, TheRepeatedBackgroundCellMatchesTheLatticeDrawnWhole) {
    for (const QSize size : {QSize(772, 802), QSize(100, 37), QSize(61, 24)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const QRectF rect(QPointF(3, 2), QSizeF(size));
        // The rect starts at (3, 2), so the extra 6 and 4 pixels leave an even border around it.
        // The comparison covers that border as well.
        QImage tiled(size + QSize(6, 4), QImage::Format_RGB32), whole(tiled.size(), QImage::Format_RGB32);
        tiled.fill(Sentinel);
        whole.fill(Sentinel);
        {
            QPainter p(&tiled);
            paintWindowBackground(p, rect);
        }
        {
            // A scale a hair off one is no pure shift: the lattice is drawn whole.
            QPainter p(&whole);
            // Over the 775 pixels to the rect's right edge this moves a point by less than a
            // millionth of a pixel, so the two images can still be compared pixel by pixel.
            p.scale(1.0 + 1e-9, 1.0);
            paintWindowBackground(p, rect);
        }
        int worst = 0;
        long differing = 0;
        for (int y = 0; y < tiled.height(); ++y)
            for (int x = 0; x < tiled.width(); ++x) {
                const QRgb a = tiled.pixel(x, y), b = whole.pixel(x, y);
                // The distance of two pixels is that of their furthest colour channel, so a shift
                // in one colour is not averaged away by the other two.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                differing += d > 8;
            }
        EXPECT_LE(worst, 40);
        // Rounding may differ here and there: no channel by more than 40, and at most one pixel in
        // 200 by more than 8. For the 100x37 board the images have 106x41 = 4346 pixels, so 21 may
        // differ that much.
        EXPECT_LE(differing, tiled.width() * tiled.height() / 200);
    }
}

// Dark blobs in a mask, four-connected.
int countBlobs(std::vector<std::vector<bool>> mask) {
    int blobs = 0;
    // The width is taken from the first row, so the mask needs at least one row and rows of equal
    // length. It is passed by value because the count erases it.
    const int h = int(mask.size()), w = int(mask.front().size());
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask[std::size_t(y)][std::size_t(x)])
                continue;
            // Blobs found earlier are wiped out completely, so a cell still set here belongs to a
            // new one. The stack then spreads over that blob without recursion, however large it
            // is.
            ++blobs;
            stack.push_back({x, y});
            mask[std::size_t(y)][std::size_t(x)] = false;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && mask[std::size_t(ny)][std::size_t(nx)]) {
                        // Cleared when pushed, not when popped; otherwise a cell with two dark
                        // neighbours could be put on the stack twice.
                        mask[std::size_t(ny)][std::size_t(nx)] = false;
                        stack.push_back({nx, ny});
                    }
                }
            }
        }
    }
    return blobs;
}

int pipsOnDie(int face, int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintDie(painter, QRectF(0, 0, size, size), face);
    painter.end();
    // Only the face inside the dark border counts.
    const int margin = size / 10;
    // The margin is a tenth of the size on each side: a 50 px die leaves a 40x40 mask, a 100 px
    // die 80x80. Were the border kept, it would be counted as a blob of its own.
    std::vector<std::vector<bool>> dark(std::size_t(size - 2 * margin), std::vector<bool>(std::size_t(size - 2 * margin)));
    for (int y = margin; y < size - margin; ++y)
        for (int x = margin; x < size - margin; ++x)
            dark[std::size_t(y - margin)][std::size_t(x - margin)] = qGray(image.pixel(x, y)) < 100;
    return countBlobs(dark);
}

TEST(BoardArt, DieShowsItsFaceAsThatManySeparatePips) {
    // At half the size the gaps between pips shrink as well. Pips that run together would lower
    // the count, and a pip broken in pieces would raise it.
    for (int size : {100, 50}) {
        for (int face = 1; face <= 6; ++face)
            EXPECT_EQ(pipsOnDie(face, size), face) << "face " << face << " at " << size << " px";
        // A face outside 1 to 6 must give a die without pips, not the nearest valid face.
        EXPECT_EQ(pipsOnDie(0, size), 0);
        EXPECT_EQ(pipsOnDie(7, size), 0);
    }
}

// Pixels of a token that are not its grey ground.
std::vector<bool> tokenMask(int player, QSize size) {
    // The image is not filled beforehand, so the mask depends on paintToken covering the whole
    // rectangle, ground included.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintToken(painter, QRectF(QPointF(0, 0), QSizeF(size)), player);
    painter.end();
    std::vector<bool> mask;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The three channel distances from the grey are added up. A pixel of (212, 212, 212)
            // is 20 off in each, 60 in all, and still counts as ground; one step more makes it
            // part of the token.
            mask.push_back(std::abs(qRed(c) - 0xC0) + std::abs(qGreen(c) - 0xC0) + std::abs(qBlue(c) - 0xC0) > 60);
        }
    }
    return mask;
}

// Players who cannot tell red from green must still tell the tokens apart:
// at the real sizes (board and name dialog) their outlines differ clearly.
TEST(BoardArt, TokensDifferInShapeAtTheirRealSizes) {
    for (QSize size : {QSize(18, 24), QSize(14, 20)}) {
        std::vector<std::vector<bool>> masks;
        for (int player = 1; player <= 4; ++player) {
            masks.push_back(tokenMask(player, size));
            // More than a third of the box must stand out, which is over 144 of the 432 pixels at
            // 18x24.
            const auto covered = std::count(masks.back().begin(), masks.back().end(), true);
            EXPECT_GT(covered, size.width() * size.height() / 3) << "token " << player << " too small to see";
        }
        for (int a = 0; a < 4; ++a) {
            for (int b = a + 1; b < 4; ++b) {
                int differ = 0, either = 0;
                for (std::size_t i = 0; i < masks[0].size(); ++i) {
                    differ += masks[std::size_t(a)][i] != masks[std::size_t(b)][i];
                    either += masks[std::size_t(a)][i] || masks[std::size_t(b)][i];
                }
                // The pixels in which two tokens differ are measured against those that either
                // covers, and must be more than 12% of them. With 200 covered, 24 differing pixels
                // fail and 25 pass. Multiplying instead of dividing keeps this exact in integers
                // and makes two empty masks fail.
                EXPECT_GT(differ * 100, either * 12)
                    << "tokens " << a + 1 << " and " << b + 1 << " at " << size.width() << "x" << size.height();
            }
        }
    }
}

TEST(BoardArt, TokenOutsideOneToFourIsBareGround) {
    // Tests the numbers just below and above the valid ones and a negative one. It also pins the
    // ground to the grey that tokenMask measures from.
    for (int player : {0, 5, -1}) {
        const std::vector<bool> mask = tokenMask(player, QSize(18, 24));
        EXPECT_EQ(std::count(mask.begin(), mask.end(), true), 0) << player;
    }
}

TEST(BoardArt, TokenPixmapIsSharpOnHighDensityScreens) {
    const QPixmap doubled = tokenPixmap(2, QSize(18, 24), 2.0);
    EXPECT_EQ(doubled.size(), QSize(36, 48));
    EXPECT_DOUBLE_EQ(doubled.devicePixelRatio(), 2.0);

    QImage expected(36, 48, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that it works in logical units and the 18x24 rect fills
    // all 36x48 pixels. A token drawn at single size and stretched would not match this picture.
    expected.setDevicePixelRatio(2.0);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    paintToken(painter, QRectF(0, 0, 18, 24), 2);
    painter.end();
    // The pixmap's own image format depends on the platform, and images of different formats do
    // not compare as equal, hence the conversion.
    EXPECT_EQ(doubled.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

    EXPECT_EQ(tokenPixmap(1, QSize(18, 24), 0).size(), QSize(18, 24)) << "a ratio of 0 means 1";
    EXPECT_TRUE(tokenPixmap(1, QSize(0, 24), 1).isNull());
}

// The window writes black and blue labels over these parts of the centre
// picture (in 1x pixels); they must stay light and calm.
TEST(BoardArt, CentreKeepsTheLabelAreasLight) {
    QImage image(630, 632, QImage::Format_RGB32);
    QPainter painter(&image);
    paintCentre(painter, QRectF(0, 0, 630, 632));
    painter.end();
    struct Area {
        const char* name;
        QRect rect;
    };
    const Area areas[] = {
        {"wealth lines", QRect(180, 9, 257, 79)},   {"buttons and speaker", QRect(546, 10, 67, 97)},
        {"speed frame", QRect(392, 308, 217, 107)}, {"dice", QRect(468, 429, 132, 180)},
        {"current player", QRect(6, 512, 358, 98)},
    };
    for (const Area& area : areas) {
        int dark = 0;
        double sum = 0;
        // QRect's bottom and right are the last row and column inside it, so the loops include
        // them.
        for (int y = area.rect.top(); y <= area.rect.bottom(); ++y) {
            for (int x = area.rect.left(); x <= area.rect.right(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                sum += grey;
                dark += grey < 150;
            }
        }
        const int pixels = area.rect.width() * area.rect.height();
        // The average alone would let a small black patch through, and the count of dark pixels
        // alone an even middle grey. For the dice area of 132x180 = 23760 pixels, at most 237 may
        // be darker than 150.
        EXPECT_GT(sum / pixels, 215) << area.name;
        EXPECT_LT(dark * 100, pixels) << area.name << ": more than 1% dark pixels";
    }
}

// ------------------------------------------------ files in the game folder

QByteArray gameFile(const QString& name) {
    QFile file(QDir(QStringLiteral(VARKONDA_GAME_DIR)).filePath(name));
    // A file that is missing or cannot be opened comes back as empty bytes. The tests below rely
    // on this to tell that nothing has been generated yet.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Neither reader checks the length, so a test must assert that the file is long enough before it
// reads a header field.
quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

TEST(GeneratedArt, SoundCuesArePlainPcmWithCorrectSizesAndSilentEnds) {
    struct Cue {
        const char* name;
        double seconds;
    };
    const Cue cues[] = {{"Step.wav", 0.06}, {"Kocka.wav", 0.04}, {"Lucky.wav", 0.4}, {"Vonat.wav", 0.7},
                        {"borton.wav", 0.6}, {"Viz.wav", 0.3},  {"Ado.wav", 0.35}};
    // This one file stands for the whole set. Once it exists, another missing cue is a failure and
    // no longer a reason to skip.
    if (gameFile(QStringLiteral("Step.wav")).isEmpty())
        GTEST_SKIP() << "the game folder has no generated files yet (build target varkonda_art)";
    for (const Cue& cue : cues) {
        SCOPED_TRACE(cue.name);
        const QByteArray wav = gameFile(QString::fromLatin1(cue.name));
        // 44 bytes of header and one 16-bit sample, so that the first and last sample read below
        // exist.
        ASSERT_GE(wav.size(), 46);
        EXPECT_EQ(wav.left(4), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, which take 8 bytes.
        EXPECT_EQ(le32(wav, 4), quint32(wav.size() - 8));
        EXPECT_EQ(wav.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 16), 16u);
        EXPECT_EQ(le16(wav, 20), 1) << "PCM";
        EXPECT_EQ(le16(wav, 22), 1) << "mono";
        const quint32 rate = le32(wav, 24);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        // Bytes per second: one channel of two bytes per sample, so 22050 samples make 44100
        // bytes.
        EXPECT_EQ(le32(wav, 28), rate * 2);
        EXPECT_EQ(le16(wav, 32), 2);
        EXPECT_EQ(le16(wav, 34), 16);
        EXPECT_EQ(wav.mid(36, 4), "data");
        const quint32 dataBytes = le32(wav, 40);
        // The samples must fill the file to its end; a further chunk after them would fail here.
        ASSERT_EQ(dataBytes, quint32(wav.size() - 44));
        const int samples = int(dataBytes / 2);
        const double seconds = double(samples) / rate;
        // The length may stray from the nominal one by these factors: a cue of 0.7 s may last from
        // 0.49 to 0.98 s.
        EXPECT_GT(seconds, cue.seconds * 0.7);
        EXPECT_LT(seconds, cue.seconds * 1.4);
        auto sample = [&](int i) { return qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i); };
        // Ends at rest, so a cue cut off by the next one does not click.
        EXPECT_LT(std::abs(sample(0)), 330);
        // 330 is about one percent of the full 16-bit range.
        EXPECT_LT(std::abs(sample(samples - 1)), 330);
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(sample(i))));
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LT(peak, 32000) << "clipped";
    }
}

TEST(GeneratedArt, PicturesHaveTheirFormatsAndSizes) {
    if (gameFile(QStringLiteral("dobokocka1.bmp")).isEmpty())
        GTEST_SKIP() << "the game folder has no generated files yet (build target varkonda_art)";
    struct Picture {
        QString name;
        QSize size;
    };
    const std::vector<Picture> pictures{
        {QStringLiteral("dobokocka1.bmp"), {100, 100}}, {QStringLiteral("dobokocka6.bmp"), {100, 100}},
        {QStringLiteral("hbe.bmp"), {64, 62}},          {QStringLiteral("hki.bmp"), {64, 62}},
        {QStringLiteral("Elektro.jpg"), {232, 400}},    {QString::fromUtf8("vizmü.jpg"), {232, 400}},
        {QStringLiteral("izzo0.jpg"), {164, 58}},       {QStringLiteral("izzo3.jpg"), {164, 58}},
        {QStringLiteral("csepp0.jpg"), {58, 156}},      {QStringLiteral("csepp2.jpg"), {58, 156}},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.name.toStdString());
        const QByteArray bytes = gameFile(picture.name);
        ASSERT_FALSE(bytes.isEmpty());
        if (picture.name.endsWith(QStringLiteral(".bmp"))) {
            // The 14-byte file header and the 40-byte info header, which hold the fields read
            // below.
            ASSERT_GE(bytes.size(), 54);
            EXPECT_EQ(bytes.left(2), "BM");
            EXPECT_EQ(le32(bytes, 2), quint32(bytes.size()));
            EXPECT_EQ(le16(bytes, 28), 24) << "bits per pixel";
            EXPECT_EQ(le32(bytes, 30), 0u) << "uncompressed";
        } else {
            EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xD8", 2)) << "JPEG";
        }
        // The format is recognised from the bytes, not from the file name. Data that cannot be
        // decoded gives a null image of size 0x0, which fails here too.
        EXPECT_EQ(QImage::fromData(bytes).size(), picture.size);
    }
    // Animation frames must differ, or the light and the drops stand still.
    EXPECT_NE(QImage::fromData(gameFile(QStringLiteral("izzo0.jpg"))),
              QImage::fromData(gameFile(QStringLiteral("izzo3.jpg"))));
    EXPECT_NE(QImage::fromData(gameFile(QStringLiteral("csepp0.jpg"))),
              QImage::fromData(gameFile(QStringLiteral("csepp1.jpg"))));
}

} // namespace
