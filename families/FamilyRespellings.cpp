/*
 * Finds, reads and writes a family's respellings file: read gives an empty map for a missing file
 * and nothing for an unreadable one, parse keeps only lines whose word is spellable and whose
 * respelling passes Respelling's rule, and write removes the file when the map is empty.
 */
#include "FamilyRespellings.h"

#include "Respelling.h"
#include "SpellableWord.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace FamilyRespellings {

namespace {

QString filePath(const QString &familyFolder)
{
    QString path = familyFolder;
    // The separator is added only when missing, so "Cats" and "Cats/" both give
    // "Cats/Respellings.txt".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QLatin1String(FileName);
}

} // namespace

QString problem(const QString &text)
{
    return Respelling::problem(text);
}

QString normalised(const QString &typed)
{
    return typed.simplified();
}

Map parse(const QStringList &lines)
{
    Map respellings;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line without "=" (-1) or starting with it (0) has no word; "read=reed" splits at 4
        // into "read" and "reed".
        if (equals <= 0)
            continue;
        const QString word = line.left(equals);
        const QString respelling = normalised(line.mid(equals + 1));
        // A later line for the same word replaces an earlier one.
        if (SpellableWord::isSpellable(word) && problem(respelling).isEmpty())
            respellings.insert(word, respelling);
    }
    return respellings;
}

QStringList lines(const Map &respellings)
{
    QStringList result;
    // QMap runs in key order, so lines come out sorted by word.
    for (auto it = respellings.cbegin(); it != respellings.cend(); ++it)
        result.append(it.key() + QLatin1Char('=') + it.value());
    return result;
}

std::optional<Map> read(const QString &familyFolder)
{
    const QString path = filePath(familyFolder);
    if (!QFileInfo::exists(path))
        return Map{};
    const std::optional<QStringList> fileLines = TextFile::readLines(path);
    if (!fileLines)
        return std::nullopt;
    return parse(*fileLines);
}

bool write(const QString &familyFolder, const Map &respellings)
{
    const QString path = filePath(familyFolder);
    if (respellings.isEmpty())
        return !QFileInfo::exists(path) || QFile::remove(path);
    return TextFile::writeLines(path, lines(respellings));
}

} // namespace FamilyRespellings
