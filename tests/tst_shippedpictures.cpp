#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"
#include "ResidentPages.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTest>

#include <algorithm>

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

    // Once decoded, the compressed pictures do not stay in memory: the program file's pages
    // that hold them are given back (at most the two at the ends, shared with other
    // data, stay).
    void shippedPicturesShouldNotStayInMemory()
    {
        const QString folder = QStringLiteral(":/pictures");
        quintptr first = ~quintptr(0);
        quintptr end = 0;
        for (const QString &name : QDir(folder).entryList(QDir::Files)) {
            const QResource resource(folder + u'/' + name);
            first = std::min(first, quintptr(resource.data()));
            end = std::max(end, quintptr(resource.data()) + quintptr(resource.size()));
        }
        QVERIFY(end > first);
        const auto *shipped = reinterpret_cast<const void *>(first);
        PictureCache cache(m_font, QString());
        for (const Artwork &artwork : {Art::WelcomeBackground, Art::WelcomeBanner, Art::ButtonPlayGame})
            QVERIFY(!cache.picture(QString::fromLatin1(artwork.name), artwork.pixels, 1).isNull());
        QCOMPARE(cache.renderCount(), 0);
        const int resident = residentPages(shipped, size_t(end - first));
        if (resident < 0)
            QSKIP("/proc/self/pagemap cannot be read here");
        QVERIFY2(resident <= 2, qPrintable(QStringLiteral("%1 pages still in memory").arg(resident)));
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
