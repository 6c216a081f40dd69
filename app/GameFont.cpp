/*
 * Loads the game's lettering font from fixed system font paths. name returns the family name as a
 * constant, files returns the paths, and family registers every file once on its first call.
 * family then returns the family name the first loadable file reports, or name() when no file
 * loads.
 */
#include "app/GameFont.h"

#include <QFontDatabase>

namespace GameFont {

QString name()
{
    return QStringLiteral("Comic Neue");
}

QStringList files()
{
    return {
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"),
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"),
    };
}

QString family()
{
    static const QString family = [] {
        QString name;
        for (const QString &file : files()) {
            const int id = QFontDatabase::addApplicationFont(file);
            // Every file is still registered, but the name comes only from the first one that
            // loads and reports a family.
            if (id >= 0 && name.isEmpty()) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty())
                    name = families.first();
            }
        }
        return name.isEmpty() ? GameFont::name() : name;
    }();
    return family;
}

} // namespace GameFont
