// Draws every picture of the screens at the device pixel ratios of most screens, with the
// same picture cache that draws them at run time, into a folder of the cache's own
// picture files (PictureCacheFile) that is compiled into the program. A first start then
// reads its pictures instead of drawing them; the cache checks each one's key, size and
// pixels, so one that does not match the artwork, the font or the Qt of the machine it
// runs on is drawn afresh.
//
//   zorbel-prerender <output folder> <resource collection file>

#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"
#include "PictureCacheFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The pictures are drawn into images: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zorbel-prerender <output folder> <resource collection file>\n");
        return 2;
    }
    const QString folder = QFileInfo(args.at(1)).absoluteFilePath();
    // Pictures of older artwork would only make the program larger.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "zorbel-prerender: cannot make %s\n", qPrintable(folder));
        return 1;
    }

    GameFont font;
    QStringList files;
    PictureCache cache(font, QString(), QStringLiteral(":/assets/"), QString());
    for (const qreal ratio : PictureCache::ShippedRatios) {
        for (const Artwork &artwork : Art::All) {
            const QString name = QString::fromLatin1(artwork.name);
            const QString key = cache.fileKey(name, artwork.pixels, ratio);
            const QString file = key + QLatin1String(PictureCacheFile::Suffix);
            if (!PictureCacheFile::write(folder + u'/' + file, key, cache.render(name, artwork.pixels, ratio))) {
                std::fprintf(stderr, "zorbel-prerender: cannot write %s\n", qPrintable(file));
                return 1;
            }
            files.append(file);
        }
    }

    QSaveFile collection(args.at(2));
    if (!collection.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "zorbel-prerender: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    QTextStream out(&collection);
    out << "<RCC>\n    <qresource prefix=\"/pictures\">\n";
    for (const QString &file : std::as_const(files))
        out << "        <file alias=\"" << file << "\">" << folder << u'/' << file << "</file>\n";
    out << "    </qresource>\n</RCC>\n";
    out.flush();
    return collection.commit() ? 0 : 1;
}
