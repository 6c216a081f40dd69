/*
 * Converts each press position from label pixels to twips and re-emits it, with the tile's index,
 * as the matching mouse signal.
 */
#include "TileElement.h"

#include "Twips.h"

void TileElement::pressStarted(QPointF p)
{
    Q_EMIT mouseDown(index(), Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
}

void TileElement::pressMoved(QPointF p)
{
    Q_EMIT mouseMove(index(), Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
}

void TileElement::pressEnded(QPointF p)
{
    Q_EMIT mouseUp(index(), Twips::fromPixelsX(float(p.x())), Twips::fromPixelsY(float(p.y())));
}
