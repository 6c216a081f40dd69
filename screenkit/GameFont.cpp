/*
 * Registers the font files with the application font database on the first family() call and keeps
 * the family name they report for later calls.
 */
#include "GameFont.h"

#include <QFontDatabase>
#include <QStringList>

QString GameFont::name()
{
    return QStringLiteral("Comic Neue");
}

QStringList GameFont::files()
{
    return {
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"),
        QStringLiteral("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf"),
    };
}

QString GameFont::family()
{
    if (!m_family.isEmpty())
        return m_family;
    for (const QString &file : files()) {
        const int id = QFontDatabase::addApplicationFont(file);
        // Every file is still added, so both weights load, but only the first file that registers
        // names the family.
        if (id >= 0 && m_family.isEmpty()) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                m_family = families.first();
        }
    }
    if (m_family.isEmpty())
        m_family = name();
    return m_family;
}

QFont GameFont::font(int pointSize)
{
    QFont font(family());
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}
