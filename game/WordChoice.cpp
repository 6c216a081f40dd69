/*
 * Filters a pool of recording file names down to those whose words can be spelled, then maps a
 * draw to one of them. It uses either the whole part of n*r or an outside picker. Results are
 * always indices into the original pool, not into the filtered list.
 */
#include "WordChoice.h"

#include "SpellableWord.h"

#include <algorithm>

namespace WordChoice {

QString wordOf(const QString &fileName)
{
    // Only the last dot counts: "cat.v2.wav" gives "cat.v2", and a name starting with "." gives an
    // empty word.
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
    // The clamp keeps k in range even for r outside 0 to 1. Three entries with r = 0.7 give k = 2.
    const int k = std::clamp(int(double(n) * double(r)), 0, n - 1);
    return entries.at(k);
}

std::optional<int> pickEntry(const QStringList &pool, const Picker &picker, const std::function<float()> &draw)
{
    // Without a picker exactly one draw is taken, as chooseEntry needs.
    if (!picker)
        return chooseEntry(pool, draw());
    const QList<int> entries = finishableEntries(pool);
    if (entries.isEmpty())
        return std::nullopt;
    QStringList words;
    words.reserve(entries.size());
    for (const int entry : entries)
        words.append(wordOf(pool.at(entry)));
    // The picker returns an index into words, which lines up with entries by position. An index
    // out of range is clamped to the first or last entry.
    const int k = picker(words, [&draw] { return double(draw()); });
    return entries.at(std::clamp(k, 0, int(entries.size()) - 1));
}

} // namespace WordChoice
