#include "PictureCache.h"

#include "GameFont.h"
#include "PictureCacheFile.h"
#include "ReadOnlyPages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QResource>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// The pixel size QPixmap gives a logical size at a ratio.
QSize pixelSize(QSize logicalSize, qreal devicePixelRatio)
{
    return logicalSize * devicePixelRatio;
}

// What else decides how a picture comes out: the lettering's font files and the Qt that
// rasterises it. A changed font or Qt makes every old cache file a miss.
QByteArray renderEnvironment()
{
    QByteArray text = QByteArray("qt ") + qVersion();
    for (const QString &file : GameFont::files()) {
        const QFileInfo info(file);
        text += '\n' + QFile::encodeName(file) + ' ' + QByteArray::number(info.size()) + ' '
                + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
    }
    return text;
}

// The key of a picture in memory.
QString memoryKey(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    return QStringLiteral("%1@%2x%3@%4")
        .arg(name)
        .arg(logicalSize.width())
        .arg(logicalSize.height())
        .arg(devicePixelRatio);
}

} // namespace

PictureCache::PictureCache(GameFont &font, QString cacheFolder, QString artworkPrefix, QString shippedFolder)
    : m_font(font)
    , m_folder(std::move(cacheFolder))
    , m_prefix(std::move(artworkPrefix))
    , m_shipped(std::move(shippedFolder))
{
    m_worker.setMaxThreadCount(1);
}

PictureCache::~PictureCache()
{
    waitForWrites();
}

void PictureCache::waitForWrites()
{
    m_worker.waitForDone();
}

void PictureCache::prefetch(const QList<Request> &requests)
{
    struct Job
    {
        QStringList files;
        QString key;
        QSize logicalSize;
        qreal devicePixelRatio;
        std::promise<QImage> result;
    };
    auto jobs = std::make_shared<std::vector<Job>>();
    for (const Request &request : requests) {
        const QString memory = memoryKey(request.name, request.logicalSize, request.devicePixelRatio);
        if (m_drawn.contains(memory) || m_prefetched.contains(memory))
            continue;
        if (m_folder.isEmpty() && m_shipped.isEmpty())
            continue;
        Job &job = jobs->emplace_back();
        job.key = fileKey(request.name, request.logicalSize, request.devicePixelRatio);
        job.files = drawnFiles(job.key);
        job.logicalSize = request.logicalSize;
        job.devicePixelRatio = request.devicePixelRatio;
        m_prefetched.insert(memory, job.result.get_future().share());
    }
    if (jobs->empty())
        return;
    // The worker only reads files; drawing a missing picture is left to picture(), on the
    // thread that owns the fonts.
    m_worker.start([jobs] {
        for (Job &job : *jobs)
            job.result.set_value(readFirstGood(job.files, job.key, job.logicalSize, job.devicePixelRatio));
    });
}

QString PictureCache::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/pictures");
}

QString PictureCache::fileKey(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    auto digest = m_svgDigests.constFind(name);
    if (digest == m_svgDigests.constEnd()) {
        if (m_environment.isEmpty())
            m_environment = renderEnvironment();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(m_environment);
        QFile svg(m_prefix + name + QStringLiteral(".svg"));
        if (svg.open(QIODevice::ReadOnly))
            hash.addData(svg.readAll());
        digest = m_svgDigests.insert(name, hash.result().toHex().left(20));
    }
    return QStringLiteral("%1-%2x%3@%4-%5")
        .arg(name)
        .arg(logicalSize.width())
        .arg(logicalSize.height())
        .arg(devicePixelRatio)
        .arg(QString::fromLatin1(*digest));
}

QString PictureCache::cacheFile(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    if (m_folder.isEmpty())
        return {};
    return m_folder + u'/' + fileKey(name, logicalSize, devicePixelRatio) + QLatin1String(PictureCacheFile::Suffix);
}

QStringList PictureCache::drawnFiles(const QString &key) const
{
    QStringList files;
    if (!m_shipped.isEmpty())
        files.append(m_shipped + u'/' + key + QLatin1String(PictureCacheFile::Suffix));
    if (!m_folder.isEmpty())
        files.append(m_folder + u'/' + key + QLatin1String(PictureCacheFile::Suffix));
    return files;
}

QImage PictureCache::readFirstGood(const QStringList &files, const QString &key, QSize logicalSize,
                                   qreal devicePixelRatio)
{
    const QSize size = pixelSize(logicalSize, devicePixelRatio);
    for (const QString &file : files) {
        QImage image = PictureCacheFile::read(file, key, size, devicePixelRatio);
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage PictureCache::render(const QString &name, QSize logicalSize, qreal devicePixelRatio) const
{
    m_font.family(); // the artwork's lettering uses the game font
    QImage image(pixelSize(logicalSize, devicePixelRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(m_prefix + name + QStringLiteral(".svg"));
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    }
    return image;
}

QPixmap PictureCache::picture(const QString &name, QSize logicalSize, qreal devicePixelRatio)
{
    const QString memory = memoryKey(name, logicalSize, devicePixelRatio);
    if (const auto found = m_drawn.constFind(memory); found != m_drawn.constEnd())
        return *found;

    const bool kept = !m_folder.isEmpty() || !m_shipped.isEmpty();
    const QString storedKey = kept ? fileKey(name, logicalSize, devicePixelRatio) : QString();
    const QString file =
        m_folder.isEmpty() ? QString() : m_folder + u'/' + storedKey + QLatin1String(PictureCacheFile::Suffix);
    QImage image;
    if (const auto pending = m_prefetched.constFind(memory); pending != m_prefetched.constEnd()) {
        image = pending->get();
        m_prefetched.erase(pending);
    } else if (kept) {
        image = readFirstGood(drawnFiles(storedKey), storedKey, logicalSize, devicePixelRatio);
    }
    if (!image.isNull()) {
        releaseShippedPages();
    } else {
        image = render(name, logicalSize, devicePixelRatio);
        ++m_renderCount;
        if (!file.isEmpty())
            m_worker.start(
                [folder = m_folder, file, storedKey, image] { writeCacheFile(folder, file, storedKey, image); });
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    m_drawn.insert(memory, pixmap);
    return pixmap;
}

void PictureCache::releaseShippedPages()
{
    if (!m_shipped.startsWith(u':'))
        return;
    if (m_shippedData.second < 0) {
        // The shipped pictures are compiled in from one resource file, whose data the
        // resource compiler lays out as one block: from the first picture's data to the
        // end of the last's. Should they ever lie apart, ReadOnlyPages still gives back
        // nothing but read-only data.
        quintptr first = ~quintptr(0);
        quintptr end = 0;
        for (const QString &name : QDir(m_shipped).entryList(QDir::Files)) {
            const QResource resource(m_shipped + u'/' + name);
            if (!resource.data())
                continue;
            first = std::min(first, quintptr(resource.data()));
            end = std::max(end, quintptr(resource.data()) + quintptr(resource.size()));
        }
        m_shippedData = end > first ? std::pair(reinterpret_cast<const uchar *>(first), qsizetype(end - first))
                                    : std::pair<const uchar *, qsizetype>(nullptr, 0);
    }
    if (m_shippedData.second > 0)
        ReadOnlyPages::release(m_shippedData.first, size_t(m_shippedData.second));
}

void PictureCache::writeCacheFile(const QString &folder, const QString &file, const QString &key, const QImage &image)
{
    if (!QDir().mkpath(folder))
        return;
    PictureCacheFile::write(file, key, image);
    // A picture is drawn afresh only when none of its files was good, so the others of the
    // same picture, size and ratio (drawn from older artwork, by another Qt, with another
    // font, or in an older format) will never be read again: without this the folder
    // would grow with every upgrade.
    const QString sameDrawing = key.left(key.lastIndexOf(u'-') + 1) + u'*';
    const QString written = QFileInfo(file).fileName();
    QDirIterator older(folder, {sameDrawing}, QDir::Files | QDir::Hidden);
    while (older.hasNext()) {
        older.next();
        if (older.fileName() != written)
            QFile::remove(older.filePath());
    }
}

QPixmap PictureCache::drawnOnce(const QString &key, const std::function<QPixmap()> &draw)
{
    if (const auto found = m_made.constFind(key); found != m_made.constEnd())
        return *found;
    const QPixmap pixmap = draw();
    m_made.insert(key, pixmap);
    return pixmap;
}
