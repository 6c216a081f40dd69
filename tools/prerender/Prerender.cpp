// Draws every picture of the screens at the device pixel ratios of most screens, through
// the same picture cache that draws them at run time, into a folder that is compiled into
// the program. A first start then reads its pictures instead of drawing them; the cache
// checks each one as it checks its own files, so one that does not match the artwork,
// the font or the Qt of the machine it runs on is drawn afresh.
//
//   zorbel-prerender <output folder> <resource collection file>

#include "Artwork.h"
#include "GameFont.h"
#include "PictureCache.h"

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
    {
        PictureCache cache(font, folder, QStringLiteral(":/assets/"), QString());
        for (const qreal ratio : PictureCache::ShippedRatios) {
            for (const Artwork &artwork : Art::All) {
                const QString name = QString::fromLatin1(artwork.name);
                cache.picture(name, artwork.pixels, ratio);
                files.append(QFileInfo(cache.cacheFile(name, artwork.pixels, ratio)).fileName());
            }
        }
        cache.waitForWrites();
    }
    for (const QString &file : std::as_const(files)) {
        if (!QFileInfo(folder + u'/' + file).isFile()) {
            std::fprintf(stderr, "zorbel-prerender: %s was not written\n", qPrintable(file));
            return 1;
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
