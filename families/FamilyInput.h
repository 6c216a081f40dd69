#pragma once

#include "SpellableWord.h"

#include <QList>
#include <QString>
#include <QStringList>

// Checks what an adult types for a word family of their own: its name and its words.
// A word can be played only if the tiles can spell it: 1 to 8 letters a-z. Upper case is
// folded to lower case and a repeated word is dropped; neither is an error.
namespace FamilyInput {

inline constexpr int MaxNameLength = 40;
inline constexpr int MaxWordLength = SpellableWord::MaxLetters;
inline constexpr int MaxWords = 50;

struct WordVerdict
{
    enum class Kind {
        Accepted,
        Duplicate,
        Rejected,
    };

    QString typed; // as typed
    QString word; // folded to lower case
    Kind kind = Kind::Accepted;
    QString reason; // why not accepted; for an accepted word a note such as the folding
};

// The words of text, separated by spaces, commas or line breaks, in typed order.
QList<WordVerdict> checkWords(const QString &text);
QList<WordVerdict> checkWords(const QStringList &words);
QStringList acceptedWords(const QList<WordVerdict> &verdicts);
QList<WordVerdict> rejectedWords(const QList<WordVerdict> &verdicts);

// Why the accepted words cannot make a family (none, or more than MaxWords), or empty.
QString wordCountProblem(const QList<WordVerdict> &verdicts);

// The name as it is kept: typed spaces at either end are dropped, and the text is in
// Unicode normalisation form C (composed accented letters).
QString normalisedName(const QString &typed);

// Why name cannot be a new family's name, or empty. taken holds the names of the
// families already listed and of the folders that already hold recordings; they are
// compared without regard to case or normalisation form, as two names differing only in
// case, or in how an accent was typed, confuse adults. Refused too: text that was not
// valid UTF-8, control characters, and format characters (zero-width spaces and joiners,
// direction marks and overrides), which would hide a name or show it reversed.
QString nameProblem(const QString &name, const QStringList &taken);

} // namespace FamilyInput
