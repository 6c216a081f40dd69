/*
 * Builds the list of hint positions still covered, shuffles it and takes one position out per hint
 * click. The shuffle reseeds the same generator that later picks draw from.
 */
#include "HintState.h"

#include "RandomSource.h"
#include "ZorbelLayout.h"

#include <utility>

namespace HintState {

QList<int> initialHintList(int slotCount)
{
    QList<int> list;
    if (slotCount < 1 || slotCount > ZorbelLayout::MaxLetters)
        return list;
    for (int position = 1; position <= slotCount; ++position)
        list.append(position);
    return list;
}

QString letterAt(const QString &word, int index)
{
    return index >= 0 && index < word.size() ? QString(word.at(index)) : QString();
}

void shuffle(QList<int> &HintList, RandomSource &random)
{
    random.reseed();
    const int n = int(HintList.size());
    // Every swap draws its partner anew, so the two passes may leave some entries where they
    // started.
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            const int other = random.nextIndex(n);
            std::swap(HintList[i], HintList[other]);
        }
    }
}

std::optional<int> pick(QList<int> &HintList, RandomSource &random)
{
    if (HintList.isEmpty())
        return std::nullopt;
    // takeAt removes the position, so each position is uncovered at most once. For example, {3, 1,
    // 2} with r = 0.5 gives k = 1 and takes out 1.
    return HintList.takeAt(random.nextIndex(int(HintList.size())));
}

} // namespace HintState
