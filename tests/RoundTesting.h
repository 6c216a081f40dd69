#pragma once

// What the round tests share: a round with counted seeds, a log of everything a round
// reports, and the arithmetic that brings a dragged tile's test point onto a place.

#include "DragTracker.h"
#include "ZorbelRound.h"

#include <QPointF>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

namespace RoundTesting {

// A round whose reseeds count up from the first seed.
inline std::unique_ptr<ZorbelRound> countingRound(quint32 firstSeed = 1)
{
    auto seed = std::make_shared<quint32>(firstSeed);
    return std::make_unique<ZorbelRound>([seed] { return (*seed)++; });
}

// Everything a round reports, in order, as one line each.
struct RoundLog
{
    explicit RoundLog(ZorbelRound &round)
    {
        QObject::connect(&round, &ZorbelRound::slotChanged, [this](const ZorbelRound::SlotChange &change) {
            lines.append(QStringLiteral("slot %1 '%2' chimes %3 star %4")
                             .arg(change.slot)
                             .arg(change.caption)
                             .arg(change.chimes)
                             .arg(change.star));
        });
        QObject::connect(&round, &ZorbelRound::roundEndStarted, [this] { lines.append(QStringLiteral("wait")); });
        QObject::connect(&round, &ZorbelRound::hintChanged, [this](const ZorbelRound::HintChange &change) {
            lines.append(QStringLiteral("hint %1 button %2").arg(change.position).arg(change.buttonShown));
        });
        QObject::connect(&round, &ZorbelRound::wordWon, [this] { lines.append(QStringLiteral("won")); });
    }
    QStringList take() { return std::exchange(lines, {}); }
    QStringList lines;
};

constexpr int tileOf(char letter)
{
    return letter - 'a';
}

// The tile is held at this point (twips, relative to the tile).
constexpr float GrabX = 480;
constexpr float GrabY = 570;

// Moves the held tile so that the tested point lands on (px, py). The tile moves by the
// pointer's offset from the grab point, and the point tested is the tile's new place plus
// the pointer's position, so the pointer goes halfway.
inline std::optional<QList<bool>> moveTestPointTo(DragTracker &drag, int tile, float px, float py)
{
    const TwipsRect from = drag.tilePlace(tile);
    return drag.imgLetter_MouseMove(tile, (px - from.left + GrabX) / 2, (py - from.top + GrabY) / 2);
}

inline QPointF centreOf(const TwipsRect &place)
{
    return {place.left + place.width / 2, place.top + place.height / 2};
}

} // namespace RoundTesting
