#pragma once

#include "TapLabel.h"

// One letter tile: shows its picture and passes the mouse press, moves and release on with
// its index and the pointer position in twips relative to the tile.
class TileElement : public TapLabel
{
    Q_OBJECT
public:
    using TapLabel::TapLabel;

Q_SIGNALS:
    void mouseDown(int Index, float X, float Y);
    void mouseMove(int Index, float X, float Y);
    // Before tapped, when the press was a tap.
    void mouseUp(int Index, float X, float Y);

protected:
    void pressStarted(QPointF position) override;
    void pressMoved(QPointF position) override;
    void pressEnded(QPointF position) override;
};
