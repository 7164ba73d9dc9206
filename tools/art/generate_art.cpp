// Writes the pictures and sounds the game loads by file name into the game
// folder given as the only argument.

#include "ui/art/board_art.h"
#include "ui/art/card_art.h"
#include "ui/art/token_art.h"
#include "tools/art/sound_cues.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <functional>

namespace {

using Painter = std::function<void(QPainter&, const QRectF&)>;

// Fills the ground first and hands paint a rectangle covering the whole picture. The format has no
// alpha, so the ground shows wherever paint leaves pixels alone.
QImage render(QSize size, unsigned ground, const Painter& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(ground));
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Appends the low bytes of value, least significant first: 54 in four bytes is 36 00 00 00.
void putLE(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// 24-bit uncompressed BMP, bottom-up rows padded to four bytes.
QByteArray bmp24(const QImage& source) {
    // Guarantees one QRgb per pixel, which the cast of the scan lines below relies on.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Rounds up to a multiple of four: 58 pixels take 174 bytes and are stored as 176, while 100
    // pixels take 300 and need no padding.
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 dataBytes = quint32(rowBytes * h);
    QByteArray out;
    out.append("BM");
    // The 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of
    // the pixels written below.
    putLE(out, 54 + dataBytes, 4);
    putLE(out, 0, 4);
    putLE(out, 54, 4);
    putLE(out, 40, 4);
    putLE(out, quint32(w), 4);
    // A positive height declares bottom-up rows, so the loop below has to start with the last one.
    putLE(out, quint32(h), 4);
    putLE(out, 1, 2);
    putLE(out, 24, 2);
    putLE(out, 0, 4);
    putLE(out, dataBytes, 4);
    putLE(out, 3780, 4); // 96 dots per inch
    putLE(out, 3780, 4);
    putLE(out, 0, 4);
    putLE(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
        }
        out.append(QByteArray(rowBytes - w * 3, '\0'));
    }
    return out;
}

// Encodes in memory at quality 92. A failed save gives an empty array, which write reports and
// refuses, so main needs no check of its own.
QByteArray jpeg(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 92))
        return QByteArray();
    return out;
}

bool write(const QDir& dir, const QString& name, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "art: nothing to write for %s\n", qPrintable(name));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves an earlier file whole.
    QSaveFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "art: cannot write %s: %s\n", qPrintable(dir.filePath(name)),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "art: cannot create %s\n", argv[1]);
        return 1;
    }
    using namespace vk::art;
    // Gathered with &= so that one failed file does not keep the others from being written; the
    // exit code still tells of it.
    bool ok = true;

    for (int face = 1; face <= 6; ++face) {
        // Twice the 50 x 50 pixels at which the preview shows a die.
        const QImage die = render({100, 100}, WindowColour,
                                  [face](QPainter& p, const QRectF& r) { paintDie(p, r, face); });
        ok &= write(dir, QStringLiteral("dobokocka%1.bmp").arg(face), bmp24(die));
    }
    for (bool on : {true, false}) {
        const QImage speaker = render({64, 62}, WindowColour,
                                      [on](QPainter& p, const QRectF& r) { paintSpeaker(p, r, on); });
        ok &= write(dir, on ? QStringLiteral("hbe.bmp") : QStringLiteral("hki.bmp"), bmp24(speaker));
    }

    ok &= write(dir, QStringLiteral("Elektro.jpg"), jpeg(render({232, 400}, PowerSkyColour, paintPowerStation)));
    ok &= write(dir, QString::fromUtf8("vizmü.jpg"), jpeg(render({232, 400}, WaterWallColour, paintWaterWorks)));
    // JPEG has no transparency, so each frame is an opaque rectangle and takes the ground colour
    // of the picture it is laid over. The numbers in the names start at 0.
    for (int frame = 0; frame < 4; ++frame) {
        const QImage glow = render({164, 58}, PowerSkyColour,
                                   [frame](QPainter& p, const QRectF& r) { paintGlow(p, r, frame); });
        ok &= write(dir, QStringLiteral("izzo%1.jpg").arg(frame), jpeg(glow));
    }
    for (int frame = 0; frame < 3; ++frame) {
        const QImage drops = render({58, 156}, WaterWallColour,
                                    [frame](QPainter& p, const QRectF& r) { paintDrops(p, r, frame); });
        ok &= write(dir, QStringLiteral("csepp%1.jpg").arg(frame), jpeg(drops));
    }

    for (const SoundCue& cue : soundCues()) {
        // The QByteArray below makes its own copy of these bytes.
        const std::vector<std::uint8_t> bytes = wavFile(cue.samples, CueSampleRate);
        ok &= write(dir, QString::fromStdString(cue.fileName),
                    QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }
    return ok ? 0 : 1;
}
