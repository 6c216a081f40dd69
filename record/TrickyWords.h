#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Tricky words come back: every word a child meets sits in a box from 1 to 5. A word
// spelled right at the first try moves up one box, anything else (a wrong letter, or
// leaving it unfinished) sends it back to box 1. A word in box b is due again 1, 2, 4, 7
// or 14 days after it was last played. A simple schedule is enough: spaced practice helps,
// and widening gaps are no better than even ones.
namespace TrickyWords {

constexpr int FirstBox = 1;
constexpr int LastBox = 5;

struct WordBox
{
    int box = FirstBox;
    QDateTime lastSeen;
};

// The box after an attempt; box 0 is a word not met yet.
int nextBox(int box, bool firstTrySuccess);

// Days from the last play until a word in this box is due again.
int daysUntilDue(int box);

bool isDue(const WordBox &word, const QDateTime &now);

// Picks the next word of the pool (an index into pool) while the setting is on: half of
// the time among the due words of the pool, otherwise uniformly from the whole pool; when
// no word of the pool is due, uniformly. draw gives numbers r with 0 <= r < 1, as the
// game's generator does. Returns -1 for an empty pool.
int pickIndex(const QStringList &pool, const QHash<QString, WordBox> &boxes, const QDateTime &now,
              const std::function<double()> &draw);

} // namespace TrickyWords
