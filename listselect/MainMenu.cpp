#include "listselect/MainMenu.h"

#include "app/Screens.h"

MainMenu::MainMenu(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
{
    setClientSizePixels(976, 659);
}

void MainMenu::Form_Load()
{
}

void MainMenu::closeBoxClicked()
{
    m_screens.hide(ScreenId::MainMenu);
}
