#pragma once

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>

// A wrong letter the child dropped, and the slot it went into, counted from 1 as an adult
// reads a word ("x@2": an x on the second letter).
struct WrongLetter
{
    QChar letter;
    int slot = 0;

    bool operator==(const WrongLetter &) const = default;
};

// One word a child started: what happened until it was completed or left.
struct Attempt
{
    // The child's row in the record; 0 when no child was chosen: the one named child then,
    // or the unnamed player, who plays while no child has been named.
    qint64 childId = 0;
    // Filled when an attempt is read back from the record.
    QString childName;
    QString word;
    // Where the word came from: the family name or the Dolch grade.
    QString list;
    // With the UTC offset the computer had then, so a report shows local time.
    QDateTime started;
    double seconds = 0;
    // Right at the first try: completed with no wrong letter dropped before.
    bool firstTry = false;
    QList<WrongLetter> wrongLetters;
    int hints = 0;
    int replays = 0;
    bool finished = false;

    bool operator==(const Attempt &) const = default;
};

namespace WrongLetters {

// "x@2 b@1": space-separated letter@slot, in the order they were dropped.
QString toText(const QList<WrongLetter> &letters);
// The reverse of toText; pieces that do not read as letter@slot are skipped.
QList<WrongLetter> fromText(const QString &text);

} // namespace WrongLetters
