#include "AnswerCheck.h"

namespace AnswerCheck {

QChar tileLetter(int Index)
{
    return QChar(char16_t(u'a' + Index));
}

bool isComplete(const QString &CorrectAnsLBL, const QString &PlayerAnswer)
{
    return CorrectAnsLBL == PlayerAnswer;
}

QList<bool> rightSlots(int slotCount, const QStringList &slotCaptions,
                       const std::array<QString, ZorbelLayout::MaxLetters> &LetterLBL)
{
    QList<bool> right;
    if (slotCount < 1 || slotCount > ZorbelLayout::MaxLetters)
        return right;
    for (int i = 0; i < slotCount; ++i)
        right.append(i < slotCaptions.size() && slotCaptions.at(i) == LetterLBL.at(i));
    return right;
}

} // namespace AnswerCheck
