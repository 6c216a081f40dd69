#pragma once

#include "TapLabel.h"

// One word slot: a label showing the slot's letter. A tap selects it for typing (with tap
// to place on), as Enter or a screen reader's press on it does.
class SlotElement : public TapLabel
{
    Q_OBJECT
public:
    using TapLabel::TapLabel;
};
