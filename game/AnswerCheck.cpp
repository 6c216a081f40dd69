#include "game/AnswerCheck.h"

namespace AnswerCheck {

QChar tileLetter(int Index)
{
    return QChar(char16_t(97 + Index));
}

int dropLetter(ZorbelFields &fields, QStringList &slotCaptions, QChar letter)
{
    const int s = fields.SelectedSlot;
    fields.SelectedSlot = -1;
    if (s < 0 || s >= slotCaptions.size() || s >= fields.PlayerAnswer.size())
        return -1;
    slotCaptions[s] = QString(letter);
    fields.PlayerAnswer[s] = letter;
    return s;
}

bool isComplete(const QString &CorrectAnsLBL, const QString &PlayerAnswer)
{
    return CorrectAnsLBL == PlayerAnswer;
}

QList<bool> rightSlots(const QString &CharNumberLBL, const QStringList &slotCaptions,
                       const std::array<QString, 8> &LetterLBL)
{
    bool ok = false;
    const int n = CharNumberLBL.toInt(&ok);
    QList<bool> right;
    if (!ok || n < 1 || n > 8)
        return right;
    for (int i = 0; i < n; ++i)
        right.append(i < slotCaptions.size() && slotCaptions.at(i) == LetterLBL.at(i));
    return right;
}

} // namespace AnswerCheck
