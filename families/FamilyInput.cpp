#include "FamilyInput.h"

#include <QRegularExpression>
#include <QSet>

namespace FamilyInput {

namespace {

QString verdictReason(const QString &typed, const QString &word)
{
    if (word.isEmpty())
        return QStringLiteral("is empty");
    for (const QChar c : word) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return QStringLiteral("holds the character %1, and the tiles have only the letters a to z").arg(c);
    }
    if (word.size() > MaxWordLength)
        return QStringLiteral("has %1 letters: the game has room for %2").arg(word.size()).arg(MaxWordLength);
    if (typed != word)
        return QStringLiteral("kept as \"%1\"").arg(word);
    return {};
}

} // namespace

QList<WordVerdict> checkWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return checkWords(text.split(separators, Qt::SkipEmptyParts));
}

QList<WordVerdict> checkWords(const QStringList &words)
{
    QList<WordVerdict> verdicts;
    QSet<QString> seen;
    for (const QString &typed : words) {
        WordVerdict verdict;
        verdict.typed = typed;
        verdict.word = typed.toLower();
        verdict.reason = verdictReason(typed, verdict.word);
        if (!SpellableWord::isSpellable(verdict.word)) {
            verdict.kind = WordVerdict::Kind::Rejected;
        } else if (seen.contains(verdict.word)) {
            verdict.kind = WordVerdict::Kind::Duplicate;
            verdict.reason = QStringLiteral("already in the list");
        } else {
            seen.insert(verdict.word);
        }
        verdicts.append(verdict);
    }
    return verdicts;
}

QStringList acceptedWords(const QList<WordVerdict> &verdicts)
{
    QStringList words;
    for (const WordVerdict &verdict : verdicts) {
        if (verdict.kind == WordVerdict::Kind::Accepted)
            words.append(verdict.word);
    }
    return words;
}

QList<WordVerdict> rejectedWords(const QList<WordVerdict> &verdicts)
{
    QList<WordVerdict> rejected;
    for (const WordVerdict &verdict : verdicts) {
        if (verdict.kind == WordVerdict::Kind::Rejected)
            rejected.append(verdict);
    }
    return rejected;
}

QString wordCountProblem(const QList<WordVerdict> &verdicts)
{
    const qsizetype count = acceptedWords(verdicts).size();
    if (count == 0)
        return QStringLiteral("The family needs at least one word.");
    if (count > MaxWords)
        return QStringLiteral("The family has %1 words; at most %2 fit in one family.").arg(count).arg(MaxWords);
    return {};
}

QString normalisedName(const QString &typed)
{
    // One way of writing each accented letter, so that a name typed with a combining
    // accent is the same family as one typed with the composed letter.
    return typed.trimmed().normalized(QString::NormalizationForm_C);
}

QString nameProblem(const QString &name, const QStringList &taken)
{
    if (name.isEmpty())
        return QStringLiteral("The family needs a name.");
    if (name.size() > MaxNameLength)
        return QStringLiteral("The name has %1 characters; at most %2 fit.").arg(name.size()).arg(MaxNameLength);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" cannot be a family name.").arg(name);
    // A folder whose name begins with a dot is hidden, and the game does not look for
    // recordings in hidden folders.
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("The name cannot begin with \".\".");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("The name cannot hold \"/\".");
    for (const QChar c : name) {
        // Bytes that were not UTF-8 text reach here as replacement characters; a lone
        // surrogate half is no character at all.
        if (c == QChar::ReplacementCharacter || c.isSurrogate())
            return QStringLiteral("The name holds bytes that are not UTF-8 text.");
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return QStringLiteral("The name cannot hold control characters.");
        // Format characters draw nothing or turn the text around (zero-width spaces and
        // joiners, direction marks, embeddings and isolates): a name could look empty, or
        // look like another name.
        if (c.category() == QChar::Other_Format) {
            return QStringLiteral("The name cannot hold invisible characters or characters that change the "
                                  "direction of the text (U+%1).")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
    }
    const QString composed = name.normalized(QString::NormalizationForm_C);
    for (const QString &other : taken) {
        if (other.normalized(QString::NormalizationForm_C).compare(composed, Qt::CaseInsensitive) == 0)
            return QStringLiteral("There is already a family called \"%1\".").arg(other);
    }
    return {};
}

} // namespace FamilyInput
