#pragma once

#include "app/Screen.h"

// The game screen (placeholder until the game screen lands).
class Zorbel : public Screen
{
    Q_OBJECT
public:
    explicit Zorbel(Screens &screens, QWidget *parent = nullptr);

    void Form_Load() override;

protected:
    void closeBoxClicked() override;
};
