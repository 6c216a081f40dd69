#include "TrickyWords.h"

#include <QList>

#include <algorithm>
#include <array>

namespace TrickyWords {

namespace {

int indexBelow(int n, double r)
{
    return std::clamp(int(n * r), 0, n - 1);
}

} // namespace

int nextBox(int box, bool firstTrySuccess)
{
    if (!firstTrySuccess)
        return FirstBox;
    // A word met for the first time starts in the first box.
    return std::clamp(std::max(box, FirstBox) + 1, FirstBox, LastBox);
}

int daysUntilDue(int box)
{
    static constexpr std::array<int, LastBox> Days{1, 2, 4, 7, 14};
    return Days[std::clamp(box, FirstBox, LastBox) - 1];
}

bool isDue(const WordBox &word, const QDateTime &now)
{
    return word.lastSeen.addDays(daysUntilDue(word.box)) <= now;
}

int pickIndex(const QStringList &pool, const QHash<QString, WordBox> &boxes, const QDateTime &now,
              const std::function<double()> &draw)
{
    if (pool.isEmpty())
        return -1;
    // A word may stand in the pool more than once (a Dolch word and a family word); each
    // entry counts, as it does in the uniform draw.
    QList<int> due;
    for (int i = 0; i < pool.size(); ++i) {
        const auto found = boxes.constFind(pool.at(i));
        if (found != boxes.cend() && isDue(*found, now))
            due.append(i);
    }
    if (!due.isEmpty() && draw() < 0.5)
        return due.at(indexBelow(int(due.size()), draw()));
    return indexBelow(int(pool.size()), draw());
}

} // namespace TrickyWords
