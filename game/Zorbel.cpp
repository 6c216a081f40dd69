#include "game/Zorbel.h"

#include "app/Screens.h"

Zorbel::Zorbel(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
{
    setClientSizePixels(975, 659);
}

void Zorbel::Form_Load()
{
}

void Zorbel::closeBoxClicked()
{
    m_screens.close(ScreenId::Zorbel);
    m_screens.show(ScreenId::Welcome);
}
