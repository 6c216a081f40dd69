#include "game/HintState.h"

#include "game/RandomSource.h"

namespace HintState {

QStringList initialHintList(const QString &CharNumberLBL)
{
    QStringList list;
    for (int d = 1; d <= 8; ++d) {
        if (CharNumberLBL == QString::number(d)) {
            for (int i = 1; i <= d; ++i)
                list.append(QString::number(i));
        }
    }
    return list;
}

QString letterAt(const QString &word, int index)
{
    return index >= 0 && index < word.size() ? QString(word.at(index)) : QString();
}

void shuffle(QStringList &HintList, RandomSource &random, ZorbelFields &fields)
{
    random.reseed();
    fields.ShuffleCount = qint16(HintList.size());
    const int n = fields.ShuffleCount;
    for (fields.ShufflePass = 1; fields.ShufflePass <= 2; ++fields.ShufflePass) {
        for (fields.ShuffleIndex = 0; fields.ShuffleIndex < n; ++fields.ShuffleIndex) {
            const int i = fields.ShuffleIndex;
            fields.ShuffleText = HintList.at(i);
            fields.ShuffleOther = qint16(random.nextIndex(n));
            fields.ShuffleOtherText = HintList.at(fields.ShuffleOther);
            HintList[i] = fields.ShuffleOtherText;
            HintList[fields.ShuffleOther] = fields.ShuffleText;
        }
    }
}

std::optional<int> pick(QStringList &HintList, RandomSource &random, QString &HinkPickLBL)
{
    if (!HintList.isEmpty()) {
        const int k = random.nextIndex(int(HintList.size()));
        HinkPickLBL = HintList.takeAt(k);
    }
    for (int d = 1; d <= 8; ++d) {
        if (HinkPickLBL == QString::number(d))
            return d - 1;
    }
    return std::nullopt;
}

} // namespace HintState
