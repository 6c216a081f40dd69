/*
 * Judges a player's answer against the word, slot by slot or as a whole.
 */
#include "AnswerCheck.h"

#include "ZorbelLayout.h"

namespace AnswerCheck {

QChar tileLetter(int Index)
{
    // No range check: Index 2 gives u'a' + 2, the letter c.
    return QChar(char16_t(u'a' + Index));
}

bool isComplete(const QString &CorrectAnsLBL, const QString &PlayerAnswer)
{
    return CorrectAnsLBL == PlayerAnswer;
}

QList<bool> rightSlots(int slotCount, const QString &PlayerAnswer, const QString &CorrectAnsLBL)
{
    QList<bool> right;
    if (slotCount < 1 || slotCount > ZorbelLayout::MaxLetters)
        return right;
    // A position past the end of either string counts as wrong, so word "cat", answer "ca" and
    // slotCount 3 give true, true, false.
    for (int i = 0; i < slotCount; ++i)
        right.append(i < PlayerAnswer.size() && i < CorrectAnsLBL.size() && PlayerAnswer.at(i) == CorrectAnsLBL.at(i));
    return right;
}

} // namespace AnswerCheck
