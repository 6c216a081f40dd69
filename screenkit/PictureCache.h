#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include <QThreadPool>

#include <array>
#include <functional>
#include <future>
#include <utility>

class GameFont;

// Draws the SVG artwork as pixmaps, each picture once per logical size and device pixel
// ratio: in memory for the run, and as files in a cache folder between runs, so a start
// after the first draws nothing it drew before.
//
// A cache file is named after everything the drawing depends on: the SVG's contents,
// the logical size, the ratio, the game font's files and the Qt version. It holds the
// pixels as drawn (PictureCacheFile), so reading one needs no image decoder, is written
// atomically and carries its key and a checksum of its pixels; a file that is missing,
// unreadable, truncated, of the wrong size or with pixels that do not match is ignored,
// the picture drawn afresh and the file written again. Files are read ahead and written
// on a worker thread, so neither holds up a screen. A folder that cannot be written costs
// the saving only, never the picture. When a picture is drawn afresh, the older files of
// the same picture, size and ratio are removed, so the folder holds one of each.
//
// Before the cache folder, a picture is looked for among the shipped pictures: the same
// files, drawn by this class when the game was built (tools/prerender) and compiled in
// as ":/pictures/" (compressed), so that even a first start draws nothing at the usual
// ratios. They are named and checked exactly as the cache files are, so a shipped
// picture made from other artwork, another font or another Qt is never found, and a
// damaged one is refused.
class PictureCache
{
public:
    // Pictures are read from artworkPrefix + name + ".svg"; cache files go to cacheFolder,
    // none when it is empty. shippedFolder holds the pictures drawn beforehand, none when
    // empty. The artwork's lettering uses the game font, which is loaded before the first
    // drawing.
    explicit PictureCache(GameFont &font, QString cacheFolder = defaultFolder(),
                          QString artworkPrefix = QStringLiteral(":/assets/"),
                          QString shippedFolder = QStringLiteral(":/pictures"));
    ~PictureCache();

    // The device pixel ratios the shipped pictures are drawn at: those of most screens.
    static constexpr std::array<qreal, 2> ShippedRatios{1.0, 2.0};

    PictureCache(const PictureCache &) = delete;
    PictureCache &operator=(const PictureCache &) = delete;

    struct Request
    {
        QString name;
        QSize logicalSize;
        qreal devicePixelRatio = 1;
    };

    // Starts reading these pictures' cache files on a worker thread, so that a screen
    // about to be shown finds them decoded while its load step runs. picture() takes a
    // prefetched picture, or draws it as usual when its file was no use.
    void prefetch(const QList<Request> &requests);

    // The picture at logicalSize, sharp at devicePixelRatio. A missing or broken SVG gives
    // a transparent pixmap of that size.
    QPixmap picture(const QString &name, QSize logicalSize, qreal devicePixelRatio);

    // A picture made from others (a letter tile), drawn once per key for the run.
    QPixmap drawnOnce(const QString &key, const std::function<QPixmap()> &draw);

    // The cache file for a picture, whether or not it exists yet.
    QString cacheFile(const QString &name, QSize logicalSize, qreal devicePixelRatio);

    // What names a picture's files: its name, size and ratio and a digest of everything its
    // drawing depends on. The shipped picture of it is this key + PictureCacheFile::Suffix.
    QString fileKey(const QString &name, QSize logicalSize, qreal devicePixelRatio);

    // Draws the picture without any cache.
    QImage render(const QString &name, QSize logicalSize, qreal devicePixelRatio) const;

    // How many pictures this instance has drawn from their SVG (for tests).
    int renderCount() const { return m_renderCount; }

    // Waits until the cache files of the pictures drawn so far are written.
    void waitForWrites();

    // A "pictures" folder under the per-user cache location.
    static QString defaultFolder();

private:
    // The files that may hold a picture already drawn, in the order they are tried.
    QStringList drawnFiles(const QString &key) const;
    static QImage readFirstGood(const QStringList &files, const QString &key, QSize logicalSize,
                                qreal devicePixelRatio);
    static void writeCacheFile(const QString &folder, const QString &file, const QString &key, const QImage &image);
    // Once a shipped picture is decoded, the pages of the program file holding the shipped
    // pictures are given back (ReadOnlyPages): each is decoded once and then kept as pixels,
    // so the compressed copies need not stay in memory beside them.
    void releaseShippedPages();

    GameFont &m_font;
    QString m_folder;
    QString m_prefix;
    QString m_shipped;
    // Where the compiled-in shipped pictures lie, found at the first release; empty when
    // they are not compiled in.
    std::pair<const uchar *, qsizetype> m_shippedData{nullptr, -1};
    QByteArray m_environment;
    QHash<QString, QByteArray> m_svgDigests;
    QHash<QString, QPixmap> m_drawn;
    QHash<QString, QPixmap> m_made;
    QHash<QString, std::shared_future<QImage>> m_prefetched; // by the same key as m_drawn
    // One worker: reads ahead and writes in the order they were asked for.
    QThreadPool m_worker;
    int m_renderCount = 0;
};
