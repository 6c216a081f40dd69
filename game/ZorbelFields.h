#pragma once

#include <QString>
#include <QtGlobal>

// The game screen's fields, in their declared order: the word as the hints read it, the
// drag state, the drop-zone offsets, the spelled answer and the hint shuffle's working
// values. Positions are in twips.
struct ZorbelFields
{
    QString HintWord;
    float TileStartLeft = 0;
    float TileStartTop = 0;
    float GrabX = 0;
    float GrabY = 0;
    float SlotHitLeft = 0;
    float SlotHitTop = 0;
    float SlotHitRight = 0;
    float SlotHitBottom = 0;
    qint32 SelectedSlot = -1;
    QString PlayerAnswer;
    qint16 ShuffleIndex = 0;
    qint16 ShufflePass = 0;
    qint16 ShuffleCount = 0;
    qint16 ShuffleOther = 0;
    QString ShuffleText;
    QString ShuffleOtherText;
};
