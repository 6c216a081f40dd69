#include "WordChoice.h"

#include "SpellableWord.h"

#include <algorithm>

namespace WordChoice {

QString wordOf(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

bool canBeFinished(const QString &word)
{
    return SpellableWord::isSpellable(word);
}

QList<int> finishableEntries(const QStringList &pool)
{
    QList<int> entries;
    for (int i = 0; i < pool.size(); ++i) {
        if (canBeFinished(wordOf(pool.at(i))))
            entries.append(i);
    }
    return entries;
}

std::optional<int> chooseEntry(const QStringList &pool, float r)
{
    const QList<int> entries = finishableEntries(pool);
    if (entries.isEmpty())
        return std::nullopt;
    const int n = int(entries.size());
    const int k = std::clamp(int(double(n) * double(r)), 0, n - 1);
    return entries.at(k);
}

} // namespace WordChoice
