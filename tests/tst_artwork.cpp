#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"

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

    void tickedDolchTilesShouldKeepTheGradeNameUncovered_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<qreal>("pixelRatio");
        for (const Artwork &plain : Art::GradeTiles) {
            const char *tile = plain.name;
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%s-%gx", tile, ratio) << QString::fromLatin1(tile) << ratio;
        }
    }

    // The grade's name is the only pure white in a plain tile. On the ticked tile every
    // one of those pixels must still show the name as the plain tile does: a tick drawn
    // across the lettering (green over white) fails this.
    void tickedDolchTilesShouldKeepTheGradeNameUncovered()
    {
        QFETCH(QString, tile);
        QFETCH(qreal, pixelRatio);
        GameFont font;
        PictureCache pictures(font);
        const QImage plain =
            pictures.picture(tile, Art::GradeTilePixels, pixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage ticked = pictures.picture(tile + QStringLiteral("_checked"), Art::GradeTilePixels, pixelRatio)
                                  .toImage()
                                  .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(ticked.size(), plain.size());
        const auto near = [](QRgb a, QRgb b) {
            return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 && qAbs(qBlue(a) - qBlue(b)) <= 8;
        };
        int lettering = 0;
        int covered = 0;
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb p = plain.pixel(x, y);
                if (qRed(p) < 254 || qGreen(p) < 254 || qBlue(p) < 254)
                    continue;
                ++lettering;
                if (!near(p, ticked.pixel(x, y)))
                    ++covered;
            }
        }
        // A name of one digit at 1x still fills several hundred pixels.
        QVERIFY2(lettering > 200 * pixelRatio * pixelRatio, qPrintable(QString::number(lettering)));
        QVERIFY2(covered <= lettering / 50,
                 qPrintable(QStringLiteral("%1 of %2 lettering pixels covered").arg(covered).arg(lettering)));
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
