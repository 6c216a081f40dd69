#pragma once

#include "Screen.h"

class HoldGate;
class PictureElement;

// The start screen: play, edit the word lists, or exit; and, held down for two seconds,
// the small grown-ups button in the free space at the right.
class Welcome : public Screen
{
    Q_OBJECT
public:
    explicit Welcome(Screens &screens, QWidget *parent = nullptr);

    void Form_Load() override;

    void PlayGameButton_Click();
    void Editbutton_Click();
    void ExitButton_Click();

    PictureElement *Image1 = nullptr;
    PictureElement *PlayGameButton = nullptr;
    PictureElement *Editbutton = nullptr;
    PictureElement *ExitButton = nullptr;
    PictureElement *Version1 = nullptr;
    HoldGate *grownUpsGate = nullptr;

protected:
    void closeBoxClicked() override;
};
