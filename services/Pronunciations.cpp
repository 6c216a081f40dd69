/*
 * Reads the whole file, splits it into lines, cuts each at its first "#" and trims it. It keeps
 * only lines that match the word-and-syllables pattern.
 */
#include "Pronunciations.h"

#include "SpellableWord.h"
#include "TextFile.h"

#include <QRegularExpression>
#include <QStringList>

namespace Pronunciations {

QHash<QString, QString> read(const QString &path)
{
    static const QRegularExpression line(QStringLiteral("^([a-z]+)\\s+(\\([a-z0-9() ]+\\))$"));
    QHash<QString, QString> list;
    const std::optional<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return list;
    const QStringList lines = QString::fromUtf8(*bytes).split(QLatin1Char('\n'));
    for (const QString &text : lines) {
        // With no "#", indexOf gives -1 and left(-1) keeps the whole line.
        const QString entry = text.left(text.indexOf(QLatin1Char('#'))).trimmed();
        const QRegularExpressionMatch match = line.match(entry);
        // Brackets must pair in number: "((r iy d) 1)" has two of each and is kept, while "(r iy
        // d))" is refused. A word listed twice keeps its last line.
        if (match.hasMatch() && SpellableWord::isSpellable(match.captured(1))
            && match.captured(2).count(QLatin1Char('(')) == match.captured(2).count(QLatin1Char(')')))
            list.insert(match.captured(1), match.captured(2));
    }
    return list;
}

} // namespace Pronunciations
