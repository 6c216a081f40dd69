#pragma once

#include "game/ZorbelFields.h"

#include <QString>
#include <QStringList>

#include <optional>

class RandomSource;

// The hint row's bookkeeping: the positions the hint button has not uncovered yet, held as
// the texts "1" to "N", and how each click picks one of them.
namespace HintState {

// "1" up to the slot count when that count is exactly "1" to "8"; empty otherwise.
QStringList initialHintList(const QString &CharNumberLBL);

// The character of the word at position index, or the empty text beyond its end.
QString letterAt(const QString &word, int index);

// Two passes over the list; in each, every entry i is swapped with an entry j drawn anew
// from the whole list (j may equal i). Reseeds first. Uses the shuffle fields as its
// working values.
void shuffle(QStringList &HintList, RandomSource &random, ZorbelFields &fields);

// One hint button click after the shuffle: when the list is not empty, entry k = the
// whole part of count * r is taken out and becomes HinkPickLBL. Returns the hint position
// (0 to 7) that HinkPickLBL names, if it names one.
std::optional<int> pick(QStringList &HintList, RandomSource &random, QString &HinkPickLBL);

} // namespace HintState
