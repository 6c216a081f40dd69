/*
 * Finds the game font's family name once, by registering the installed font files with the
 * application and keeping the family of the first file that loads.
 */
#include "GameFont.h"

#include <QFontDatabase>
#include <QStringList>

QString GameFont::family()
{
    if (!m_family.isEmpty())
        return m_family;
    const char *files[] = {
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
        "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf",
    };
    for (const char *file : files) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        // Both files are registered even after a family is found, and only the first loaded file
        // names it.
        if (id >= 0 && m_family.isEmpty()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                m_family = families.first();
        }
    }
    // The name is set even with no file loaded, so later calls return it at once and never retry
    // the files.
    if (m_family.isEmpty())
        m_family = QStringLiteral("Comic Neue");
    return m_family;
}

QFont GameFont::font(int pointSize)
{
    QFont font(family());
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}
