// Renders the game's SVG icon into the PNG sizes of the hicolor icon theme.
//
//   varkonda_iconrender <icon.svg> <icons folder> <icon name> <size>...
//
// writes <icons folder>/hicolor/<n>x<n>/apps/<icon name>.png for every size n.

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The program's name, three fixed arguments and at least one size.
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <icon.svg> <icons folder> <icon name> <size>...\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not a picture\n", argv[1]);
        return 1;
    }
    const QDir icons(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // toInt gives 0 for text that is no number, so one test catches that as well as zero and
        // negative sizes. Files for earlier sizes are already written by then.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "%s: not a size\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before drawing.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The drawing is rendered anew for each size, not scaled from a bitmap.
        svg.render(&p, QRectF(0, 0, size, size));
        p.end();

        // One arg call fills both places: 48 gives hicolor/48x48/apps.
        const QString folder = QString("hicolor/%1x%1/apps").arg(size);
        const QString file = icons.filePath(folder + "/" + name + ".png");
        // mkpath also succeeds when the folder already exists.
        if (!icons.mkpath(folder) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
