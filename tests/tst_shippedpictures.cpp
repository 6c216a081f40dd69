#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"

#include <QFile>
#include <QTest>

// The pictures compiled into the program are the ones this machine draws: every picture
// of the screens at each shipped ratio is found among them and has the very pixels a
// fresh drawing gives.
class ShippedPicturesTest : public QObject
{
    Q_OBJECT

    GameFont m_font;

private Q_SLOTS:
    void everyPictureShouldBeShippedAsDrawn_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : PictureCache::ShippedRatios)
            QTest::newRow(qPrintable(QStringLiteral("ratio-%1").arg(ratio))) << ratio;
    }
    void everyPictureShouldBeShippedAsDrawn()
    {
        QFETCH(qreal, ratio);
        // No cache folder: a picture is either shipped or drawn.
        PictureCache cache(m_font, QString());
        for (const Artwork &artwork : Art::All) {
            const QString name = QString::fromLatin1(artwork.name);
            const QImage shipped = cache.picture(name, artwork.pixels, ratio)
                                       .toImage()
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(cache.renderCount(), 0);
            QCOMPARE(shipped, cache.render(name, artwork.pixels, ratio));
        }
    }

    // Other ratios are drawn at run time.
    void otherRatiosShouldBeDrawn()
    {
        PictureCache cache(m_font, QString());
        cache.picture(QString::fromLatin1(Art::ButtonOk.name), Art::ButtonOk.pixels, 1.5);
        QCOMPARE(cache.renderCount(), 1);
    }
};

QTEST_MAIN(ShippedPicturesTest)
#include "tst_shippedpictures.moc"
