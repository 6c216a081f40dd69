#pragma once

#include "ZorbelLayout.h"

#include <QList>

// The Lefts of the word slots and of the hint row for words of one to eight letters, in
// twips. Up to seven slots the rows are centred with even steps; the eight-slot row has
// uneven steps and is used as it stands.
namespace PlacementTable {

constexpr int MaxSlots = ZorbelLayout::MaxLetters;

// Left of slot i for a word of n slots; empty for n outside 1 to 8.
QList<int> slotLefts(int n);

// Left of hint tile and hint letter i for a word of n slots; empty for n outside 1 to 8.
QList<int> hintLefts(int n);

} // namespace PlacementTable
