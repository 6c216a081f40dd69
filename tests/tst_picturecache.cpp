/*
 * Exercises PictureCache, which draws SVG artwork into pixmaps, keeps each drawn picture as a file
 * in a cache folder, and can take prebuilt pictures from a shipped folder first. A typical test
 * builds one cache, draws a picture, waits for its writes, then opens a second cache on the same
 * folder. It uses renderCount to tell a fresh drawing from a file hit and compares pixels with
 * render(). damageFile spoils a written file in named ways, and every spoiled, stale or unwritable
 * case is expected to fall back to drawing. All folders live under one temporary directory that is
 * removed along with the test object.
 */
#include "GameFont.h"
#include "PictureCache.h"
#include "PictureCacheFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lettering, curves and half-transparent edges: what a cached copy must keep exactly.
const QByteArray Drawing =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60' viewBox='0 0 100 60'>"
    "<rect x='2' y='2' width='96' height='56' rx='12' fill='#3a7' fill-opacity='0.7' stroke='#123' stroke-width='3'/>"
    "<circle cx='30' cy='30' r='17' fill='#f80'/>"
    "<text x='52' y='40' font-family='Comic Neue' font-weight='bold' font-size='24' fill='#fff'>Ab</text>"
    "</svg>";

// Converts both sides of a pixel comparison to one format, so equal pictures are not reported as
// different only because their formats differ.
QImage toImage(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the whole array was written, so a short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Damages a picture file in one of the ways a cache or shipped file can go wrong.
bool damageFile(const QString &file, const QString &damage, QSize size)
{
    QFile original(file);
    if (!original.open(QIODevice::ReadOnly))
        return false;
    const QByteArray good = original.readAll();
    original.close();
    if (damage == u"truncated")
        return writeFile(file, good.left(good.size() * 2 / 3));
    if (damage == u"empty")
        return writeFile(file, QByteArray());
    if (damage == u"garbage")
        return writeFile(file, QByteArray(good.size(), 'x'));
    if (damage == u"pixel-flipped") {
        QByteArray flipped = good;
        // Flips one bit of the middle byte and leaves the length and the header as they were.
        flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
        return writeFile(file, flipped);
    }
    if (damage == u"a-png-in-its-place") {
        // A real PNG of the logical size, so the path holds a readable image that is not in the
        // cache's own format.
        QImage other(size, QImage::Format_ARGB32);
        other.fill(Qt::red);
        return other.save(file, "png");
    }
    // Well-formed picture files that are not this picture at this size.
    const QString key = QFileInfo(file).completeBaseName();
    if (damage == u"wrong-size-picture" || damage == u"other-picture-under-another-key") {
        // At ratio 2 a request for 100x60 needs 200x120 pixels. The wrong-size row writes 100x60
        // pixels under the right key. The other row writes 200x120 pixels, which is right for the
        // request, but under the key with an x appended.
        QImage other(damage == u"wrong-size-picture" ? size : size * 2, QImage::Format_ARGB32_Premultiplied);
        other.fill(Qt::red);
        other.setDevicePixelRatio(2.0);
        return PictureCacheFile::write(file, damage == u"wrong-size-picture" ? key : key + u'x', other);
    }
    if (damage == u"other-pixels-under-its-key") {
        // Header and checksum as written, as an interrupted or foreign writer might leave
        // them: only the last pixel is other.
        QByteArray other = good;
        other[other.size() - 2] = char(other[other.size() - 2] ^ 0x10);
        return writeFile(file, other);
    }
    if (damage == u"folder-in-its-place")
        return QFile::remove(file) && QDir().mkdir(file);
    // An unknown damage name reports failure, so a misspelt row fails its QVERIFY instead of
    // running on an undamaged file.
    return false;
}

} // namespace

class PictureCacheTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_artwork;
    GameFont m_font;

    // Removes whatever an earlier test or data row left at this path and returns the path without
    // creating it, so each test starts with no cache files.
    QString freshFolder(const QString &name)
    {
        const QString folder = m_dir.filePath(name);
        QDir(folder).removeRecursively();
        return folder;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The trailing slash matters, because file names are appended directly to this path.
        m_artwork = m_dir.filePath(QStringLiteral("art")) + u'/';
        QVERIFY(QDir().mkpath(m_artwork));
        QVERIFY(writeFile(m_artwork + QStringLiteral("panel.svg"), Drawing));
    }

    // A picture read back from the disk cache by a later run is the very picture drawn.
    void aCacheHitShouldGiveTheSamePixelsAsAFreshRender_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("ratio-1") << 1.0;
        QTest::newRow("ratio-1.5") << 1.5;
        QTest::newRow("ratio-2") << 2.0;
    }
    void aCacheHitShouldGiveTheSamePixelsAsAFreshRender()
    {
        QFETCH(qreal, ratio);
        const QString folder = freshFolder(QStringLiteral("hit"));
        const QSize size(100, 60);
        PictureCache first(m_font, folder, m_artwork);
        const QImage drawn = toImage(first.picture(QStringLiteral("panel"), size, ratio));
        // The first cache has no file to read, so it draws the picture once.
        QCOMPARE(first.renderCount(), 1);
        // The existence check and the second cache both come after waitForWrites, so neither
        // depends on when the file gets written.
        first.waitForWrites();
        QVERIFY(QFile::exists(first.cacheFile(QStringLiteral("panel"), size, ratio)));

        PictureCache later(m_font, folder, m_artwork);
        const QPixmap cached = later.picture(QStringLiteral("panel"), size, ratio);
        // A count of 0 shows the picture came from the file. The pixmap must still carry the ratio
        // and the device size: 100x60 at 1.5 gives 150x90.
        QCOMPARE(later.renderCount(), 0);
        QCOMPARE(cached.devicePixelRatio(), ratio);
        QCOMPARE(cached.size(), size * ratio);
        QCOMPARE(toImage(cached), drawn);
        QCOMPARE(toImage(cached), later.render(QStringLiteral("panel"), size, ratio));
    }

    // A cache file that is not exactly what was written is never shown: the picture is
    // drawn afresh and the file written again.
    void aBadCacheFileShouldBeIgnoredAndReplaced_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << "truncated";
        QTest::newRow("empty") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("pixel-flipped") << "pixel-flipped";
        QTest::newRow("wrong-size-picture") << "wrong-size-picture";
        QTest::newRow("other-picture-under-another-key") << "other-picture-under-another-key";
        QTest::newRow("other-pixels-under-its-key") << "other-pixels-under-its-key";
        QTest::newRow("a-png-in-its-place") << "a-png-in-its-place";
        QTest::newRow("folder-in-its-place") << "folder-in-its-place";
    }
    void aBadCacheFileShouldBeIgnoredAndReplaced()
    {
        QFETCH(QString, damage);
        const QString folder = freshFolder(QStringLiteral("bad"));
        const QSize size(100, 60);
        PictureCache first(m_font, folder, m_artwork);
        // Damage is applied at ratio 2, where the picture is 200x120 device pixels.
        const QImage drawn = toImage(first.picture(QStringLiteral("panel"), size, 2.0));
        first.waitForWrites();
        const QString file = first.cacheFile(QStringLiteral("panel"), size, 2.0);
        // QVERIFY also fails here if the file cannot be read or rewritten, or the damage name is
        // unknown.
        QVERIFY(damageFile(file, damage, size));

        PictureCache later(m_font, folder, m_artwork);
        QCOMPARE(toImage(later.picture(QStringLiteral("panel"), size, 2.0)), drawn);
        // Exactly one drawing shows the damaged file was refused, yet the pixels still equal the
        // first drawing.
        QCOMPARE(later.renderCount(), 1);
        later.waitForWrites();
        // A folder still occupies the path, so there is no rewritten file to read back.
        if (damage == u"folder-in-its-place")
            return;
        // The file was written again, and the next run reads it.
        PictureCache next(m_font, folder, m_artwork);
        QCOMPARE(toImage(next.picture(QStringLiteral("panel"), size, 2.0)), drawn);
        QCOMPARE(next.renderCount(), 0);
    }

    // No cache folder can be made: every picture is still drawn.
    void anUnwritableCacheFolderShouldStillDrawThePicture_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("under-a-file") << "under-a-file";
        QTest::newRow("is-a-file") << "is-a-file";
        QTest::newRow("no-folder-given") << "no-folder-given";
    }
    void anUnwritableCacheFolderShouldStillDrawThePicture()
    {
        QFETCH(QString, where);
        // A plain file named blocker stands where a folder is expected. under-a-file asks for a
        // folder inside it, is-a-file asks for the file itself, and no-folder-given leaves the
        // folder empty.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QVERIFY(writeFile(blocker, "not a folder"));
        QString folder;
        if (where == u"under-a-file")
            folder = blocker + QStringLiteral("/pictures");
        else if (where == u"is-a-file")
            folder = blocker;

        const QSize size(100, 60);
        PictureCache cache(m_font, folder, m_artwork);
        const QImage picture = toImage(cache.picture(QStringLiteral("panel"), size, 1.0));
        QCOMPARE(picture, cache.render(QStringLiteral("panel"), size, 1.0));
        // At ratio 1 the circle's centre falls on pixel (30, 30), so a non-zero value there shows
        // the drawing was made.
        QVERIFY(picture.pixel(30, 30) != 0); // the circle is there
        // The cache must neither replace nor remove the blocking file.
        QVERIFY(QFileInfo(blocker).isFile());
    }

    // A picture drawn afresh (new artwork, another Qt, an older format) replaces its older
    // files; other pictures, sizes and ratios, and files not of the cache, stay.
    void olderFilesOfAPictureShouldGoWhenItIsDrawnAgain()
    {
        const QString folder = freshFolder(QStringLiteral("older"));
        QVERIFY(QDir().mkpath(folder));
        // The gone files match the picture, size and ratio about to be drawn, one of them with a
        // .png suffix. Each kept file differs in one part: ratios 1 and 1.25 begin like 1.5, the
        // size is 200x60, panel2 begins with panel, and notes.txt is no cache file.
        const QStringList gone{QStringLiteral("panel-100x60@1.5-00000000000000000000.zpic"),
                               QStringLiteral("panel-100x60@1.5-00000000000000000000.png")};
        const QStringList kept{QStringLiteral("panel-100x60@1-00000000000000000000.zpic"),
                               QStringLiteral("panel-100x60@1.25-00000000000000000000.zpic"),
                               QStringLiteral("panel-200x60@1.5-00000000000000000000.zpic"),
                               QStringLiteral("panel2-100x60@1.5-00000000000000000000.zpic"),
                               QStringLiteral("notes.txt")};
        for (const QString &name : gone + kept)
            QVERIFY(writeFile(folder + u'/' + name, "older"));
        PictureCache cache(m_font, folder, m_artwork);
        cache.picture(QStringLiteral("panel"), QSize(100, 60), 1.5);
        cache.waitForWrites();
        const QString drawn = QFileInfo(cache.cacheFile(QStringLiteral("panel"), QSize(100, 60), 1.5)).fileName();
        // Sorting matches the name order entryList returns, so the comparison checks the exact set
        // of files left.
        QStringList expected = kept + QStringList{drawn};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    }

    void differentRatiosShouldNeverShareAFile()
    {
        const QString folder = freshFolder(QStringLiteral("ratios"));
        const QSize size(100, 60);
        PictureCache cache(m_font, folder, m_artwork);
        QSet<QString> files;
        // QSize times a ratio rounds each side: 1.25 gives 125x75, 1.5 gives 150x90 and 2 gives
        // 200x120.
        for (qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
            files.insert(cache.cacheFile(QStringLiteral("panel"), size, ratio));
            QCOMPARE(cache.picture(QStringLiteral("panel"), size, ratio).size(), size * ratio);
        }
        // Four ratios must give four distinct paths, and four files on disk once the writes are
        // done.
        QCOMPARE(files.size(), 4);
        cache.waitForWrites();
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 4);

        PictureCache later(m_font, folder, m_artwork);
        // A new cache reads them back in reverse order: all four must come from files, with none
        // drawn.
        for (qreal ratio : {2.0, 1.5, 1.25, 1.0})
            QCOMPARE(toImage(later.picture(QStringLiteral("panel"), size, ratio)),
                     later.render(QStringLiteral("panel"), size, ratio));
        QCOMPARE(later.renderCount(), 0);
    }

    // A picture read ahead on the worker thread is the same picture; one whose cache file
    // is missing or bad is drawn as usual.
    void aPrefetchedPictureShouldBeTheDrawnPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("good-file") << "good";
        QTest::newRow("no-file") << "none";
        QTest::newRow("truncated-file") << "truncated";
    }
    void aPrefetchedPictureShouldBeTheDrawnPicture()
    {
        QFETCH(QString, file);
        const QString folder = freshFolder(QStringLiteral("prefetch"));
        const QSize size(100, 60);
        PictureCache first(m_font, folder, m_artwork);
        const QImage drawn = toImage(first.picture(QStringLiteral("panel"), size, 1.5));
        first.waitForWrites();
        const QString path = first.cacheFile(QStringLiteral("panel"), size, 1.5);
        // Before the second cache opens the folder, the file is left alone, removed, or cut to
        // half its size.
        if (file == u"none")
            QVERIFY(QFile::remove(path));
        else if (file == u"truncated")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));

        PictureCache later(m_font, folder, m_artwork);
        // The list also names a picture absent from the artwork; the panel must still be served
        // correctly alongside it.
        later.prefetch({{QStringLiteral("panel"), size, 1.5}, {QStringLiteral("no-such-picture"), size, 1.0}});
        QCOMPARE(toImage(later.picture(QStringLiteral("panel"), size, 1.5)), drawn);
        // Only a good file lets the picture be served without drawing it.
        QCOMPARE(later.renderCount(), file == u"good" ? 0 : 1);
    }

    // New artwork under the same name is drawn anew, never taken from the old file.
    void aChangedDrawingShouldNotUseTheOldPicture()
    {
        const QString folder = freshFolder(QStringLiteral("changed"));
        // A separate artwork folder, so editing panel.svg here leaves m_artwork untouched for the
        // other tests.
        const QString artwork = m_dir.filePath(QStringLiteral("art2")) + u'/';
        QVERIFY(QDir().mkpath(artwork));
        QVERIFY(writeFile(artwork + QStringLiteral("panel.svg"), Drawing));
        const QSize size(100, 60);
        const QImage old = toImage(PictureCache(m_font, folder, artwork).picture(QStringLiteral("panel"), size, 1.0));

        QByteArray changed = Drawing;
        // Changes the circle's fill colour, so the pixels must differ while the picture's name
        // stays the same.
        changed.replace("#f80", "#08f");
        QVERIFY(writeFile(artwork + QStringLiteral("panel.svg"), changed));
        PictureCache later(m_font, folder, artwork);
        const QImage now = toImage(later.picture(QStringLiteral("panel"), size, 1.0));
        // One drawing shows that the file made from the old drawing was not used.
        QCOMPARE(later.renderCount(), 1);
        QVERIFY(now != old);
        QCOMPARE(now, later.render(QStringLiteral("panel"), size, 1.0));
    }
    // Pictures drawn beforehand are taken before the cache folder and cost neither a
    // drawing nor a cache file; a damaged or stale one is never shown. (The file format's
    // own refusals are tested in tst_picturecachefile.)
    void aShippedPictureShouldBeUsedOnlyWhenItIsExactlyTheDrawing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("prefetched");
        QTest::newRow("good") << "none" << false;
        QTest::newRow("good-prefetched") << "none" << true;
        QTest::newRow("truncated") << "truncated" << false;
        QTest::newRow("empty-prefetched") << "empty" << true;
        QTest::newRow("pixel-flipped-prefetched") << "pixel-flipped" << true;
        QTest::newRow("pixel-flipped") << "pixel-flipped" << false;
        QTest::newRow("a-png-in-its-place") << "a-png-in-its-place" << true;
        QTest::newRow("folder-in-its-place") << "folder-in-its-place" << false;
        QTest::newRow("drawing-changed-since") << "drawing-changed-since" << false;
    }
    void aShippedPictureShouldBeUsedOnlyWhenItIsExactlyTheDrawing()
    {
        QFETCH(QString, damage);
        QFETCH(bool, prefetched);
        const QString shipped = freshFolder(QStringLiteral("shipped"));
        // Two folders: shipped holds the prebuilt file, and the cache folder starts empty, so any
        // file found there afterwards was written by this run.
        const QString folder = freshFolder(QStringLiteral("cache"));
        const QString artwork = m_dir.filePath(QStringLiteral("art3")) + u'/';
        QVERIFY(QDir().mkpath(artwork));
        QVERIFY(writeFile(artwork + QStringLiteral("panel.svg"), Drawing));
        const QSize size(100, 60);
        {
            // As tools/prerender makes them.
            PictureCache maker(m_font, QString(), artwork, QString());
            QVERIFY(QDir().mkpath(shipped));
            // The shipped file is named by fileKey and carries the same key inside, matching how
            // the cache looks it up.
            const QString key = maker.fileKey(QStringLiteral("panel"), size, 2.0);
            const QString file = shipped + u'/' + key + QLatin1String(PictureCacheFile::Suffix);
            QVERIFY(PictureCacheFile::write(file, key, maker.render(QStringLiteral("panel"), size, 2.0)));
            // For this row the shipped file stays intact but the SVG changes after the file was
            // made, so only a lookup that notices the new drawing will refuse it.
            if (damage == u"drawing-changed-since") {
                QByteArray changed = Drawing;
                changed.replace("#f80", "#08f");
                QVERIFY(writeFile(artwork + QStringLiteral("panel.svg"), changed));
            } else if (damage != u"none") {
                // The size is passed for the PNG damage, which writes an image of the logical
                // size.
                QVERIFY(damageFile(file, damage, size));
            }
        }

        PictureCache cache(m_font, folder, artwork, shipped);
        if (prefetched)
            cache.prefetch({{QStringLiteral("panel"), size, 2.0}});
        const QImage shown = toImage(cache.picture(QStringLiteral("panel"), size, 2.0));
        // Whatever the source, the shown pixels must equal a fresh render of the current drawing.
        QCOMPARE(shown, cache.render(QStringLiteral("panel"), size, 2.0));
        cache.waitForWrites();
        const bool good = damage == u"none";
        QCOMPARE(cache.renderCount(), good ? 0 : 1);
        // A picture drawn afresh goes to the cache folder as usual; a shipped one does not.
        QCOMPARE(QFile::exists(cache.cacheFile(QStringLiteral("panel"), size, 2.0)), !good);
    }
};

// QTEST_MAIN builds an application object before the tests run, which the QPixmap values handed
// out by the cache need; the appless form would not build one.
QTEST_MAIN(PictureCacheTest)
#include "tst_picturecache.moc"
