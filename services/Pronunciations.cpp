#include "Pronunciations.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace Pronunciations {

namespace {

// One line per word: the word, white space, its syllables; "#" starts a comment.
QHash<QString, QString> readList()
{
    QHash<QString, QString> list;
    QFile file(QStringLiteral(":/voice/pronunciations.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.left(line.indexOf(QLatin1Char('#'))).trimmed();
        const qsizetype gap = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (gap > 0)
            list.insert(line.left(gap), line.mid(gap).trimmed());
    }
    return list;
}

} // namespace

std::optional<QString> syllablesOf(const QString &word)
{
    static const QHash<QString, QString> list = readList();
    const auto found = list.constFind(word);
    if (found == list.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace Pronunciations
