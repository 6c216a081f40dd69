#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How a word follows from a pool entry, and which entries a round may use.
namespace WordChoice {

// The word of a recording: its file name up to, not including, the last "." (letter case
// unchanged). A name without any "." is a word by itself.
QString wordOf(const QString &fileName);

// A word can be finished on the game screen only when it has one to eight characters,
// each a lower-case letter a to z: there are eight slots with check marks and hints, and
// the tiles carry only those letters.
bool canBeFinished(const QString &word);

// The positions of the pool entries whose words can be finished, in pool order.
QList<int> finishableEntries(const QStringList &pool);

// The entry a draw r (0 <= r < 1) picks: the whole part of n * r over the finishable
// entries, n being their count. Nothing when no entry can be finished, so the screen never
// sets up a word the child could not spell.
std::optional<int> chooseEntry(const QStringList &pool, float r);

// Another way of choosing among the finishable entries, given from outside (the learning
// record's tricky words): it gets their words, in pool order, and the generator's draws,
// and returns the index of the word it picks.
using Picker = std::function<int(const QStringList &words, const std::function<double()> &draw)>;

// The entry the picker picks among the finishable ones; without a picker, exactly
// chooseEntry with one draw.
std::optional<int> pickEntry(const QStringList &pool, const Picker &picker, const std::function<float()> &draw);

} // namespace WordChoice
