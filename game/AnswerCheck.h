#pragma once

#include "game/ZorbelFields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What a tile release does to the spelled answer: the letter goes into the selected slot
// and into PlayerAnswer, the star flag is recomputed and every slot is re-marked.
namespace AnswerCheck {

// The letter of tile Index (0 to 25): a to z.
QChar tileLetter(int Index);

// Drops the letter into slot SelectedSlot: its caption and the same position of
// PlayerAnswer take the letter, and SelectedSlot goes back to -1. A slot with no position
// in PlayerAnswer (a word of no characters still shows slot 0) takes nothing. Returns the
// slot the letter went into, or -1 when nothing was dropped.
int dropLetter(ZorbelFields &fields, QStringList &slotCaptions, QChar letter);

// The star flag: the answer equals the word exactly, letter case distinct.
bool isComplete(const QString &CorrectAnsLBL, const QString &PlayerAnswer);

// Which slots hold their right letter, for slot counts 1 to 8 (CharNumberLBL); an empty
// list for any other count, when no check mark changes.
QList<bool> rightSlots(const QString &CharNumberLBL, const QStringList &slotCaptions,
                       const std::array<QString, 8> &LetterLBL);

} // namespace AnswerCheck
