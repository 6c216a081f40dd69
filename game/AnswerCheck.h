#pragma once

#include <QList>
#include <QString>

// How the letters in the slots are judged: the letter each tile carries, whether the
// answer is the word, and which slots hold their right letter.
namespace AnswerCheck {

// The letter of tile Index (0 to 25): a to z.
QChar tileLetter(int Index);

// The star flag: the answer equals the word exactly, letter case distinct.
bool isComplete(const QString &CorrectAnsLBL, const QString &PlayerAnswer);

// Which of the first slotCount slots hold their right letter (the word's character at
// that position; nothing beyond the word's end), for slot counts 1 to 8; an empty list
// for any other count, when no check mark changes.
QList<bool> rightSlots(int slotCount, const QString &PlayerAnswer, const QString &CorrectAnsLBL);

} // namespace AnswerCheck
