#include "Artwork.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

// Every picture the screens draw is compiled in under ":/assets/". The screens place each one at a
// fixed pixel size, so a missing file, a broken file, a wrong size or an empty drawing shows up here
// before it shows up as a hole in a screen.

class ArtworkTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPictureShouldRenderAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        for (const Artwork &picture : Art::All)
            QTest::newRow(picture.name) << QString::fromLatin1(picture.name) << picture.pixels;
    }

    void everyPictureShouldRenderAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QString path = QStringLiteral(":/assets/%1.svg").arg(name);
        QVERIFY2(QFile::exists(path), qPrintable(path));

        QSvgRenderer renderer(path);
        QVERIFY(renderer.isValid());
        QCOMPARE(renderer.defaultSize(), size);

    // Rendered with a margin around it: the picture must draw something inside its own
    // rectangle and nothing outside it, since the renderer does not clip to the view box and
    // a stray shape would spill over its neighbours on the screen.
        const int margin = 40;
        QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(margin, margin), QSizeF(size)));
        painter.end();

        const QRect own(QPoint(margin, margin), size);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(line[x]) == 0)
                    continue;
                if (own.contains(x, y))
                    ++inside;
                else
                    ++outside;
            }
        }
        QVERIFY2(inside > 0, "the picture draws nothing");
        QCOMPARE(outside, 0);
    }

    void resourcesShouldHoldExactlyTheListedPictures()
    {
    // A picture that no screen names is a leftover or a misspelt name.
        QStringList expected;
        for (const Artwork &picture : Art::All)
            expected << QString::fromLatin1(picture.name) + QStringLiteral(".svg");
        expected.sort();
        QStringList present = QDir(QStringLiteral(":/assets")).entryList({QStringLiteral("*.svg")});
        present.sort();
        QCOMPARE(present, expected);
    }
};

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
