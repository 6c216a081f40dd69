/*
 * Writes wrong letters as space-separated letter@slot text and reads such text back into a list,
 * in the same order.
 */
#include "Attempt.h"

#include <QStringList>

namespace WrongLetters {

QString toText(const QList<WrongLetter> &letters)
{
    QStringList pieces;
    pieces.reserve(letters.size());
    for (const WrongLetter &wrong : letters)
        pieces.append(QString(wrong.letter) + QLatin1Char('@') + QString::number(wrong.slot));
    return pieces.join(QLatin1Char(' '));
}

QList<WrongLetter> fromText(const QString &text)
{
    QList<WrongLetter> letters;
    const QStringList pieces = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // A piece needs one letter, then @, then the slot; pieces such as "x@" or "xy@2" are
        // dropped.
        if (piece.size() < 3 || piece.at(1) != QLatin1Char('@'))
            continue;
        bool ok = false;
        const int slot = piece.mid(2).toInt(&ok);
        // A slot of 0 or below, as in "x@0", is dropped, since slots count from 1.
        if (ok && slot > 0)
            letters.append({piece.at(0), slot});
    }
    return letters;
}

} // namespace WrongLetters
