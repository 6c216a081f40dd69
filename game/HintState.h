#pragma once

#include <QList>
#include <QString>

#include <optional>

class RandomSource;

// The hint row's bookkeeping: the positions 1 to N that the hint button has not uncovered
// yet, and how each click picks one of them.
namespace HintState {

// 1 up to the slot count for counts 1 to 8; empty otherwise.
QList<int> initialHintList(int slotCount);

// The character of the word at position index, or the empty text beyond its end.
QString letterAt(const QString &word, int index);

// Two passes over the list; in each, every entry i is swapped with an entry j drawn anew
// from the whole list (j may equal i). Reseeds first.
void shuffle(QList<int> &HintList, RandomSource &random);

// One hint button click after the shuffle: when the list is not empty, entry k = the
// whole part of count * r is taken out and returned; nothing when the list is empty.
std::optional<int> pick(QList<int> &HintList, RandomSource &random);

} // namespace HintState
