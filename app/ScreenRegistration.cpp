/*
 * Binds each of the Welcome, MainMenu and Zorbel ids to a factory that builds that screen for the
 * registry.
 */
#include "app/ScreenRegistration.h"

#include "app/Screens.h"
#include "app/Welcome.h"
#include "game/Zorbel.h"
#include "listselect/MainMenu.h"

void registerScreens(Screens &screens)
{
    screens.setFactory(ScreenId::Welcome, [](Screens &s) { return new Welcome(s); });
    screens.setFactory(ScreenId::MainMenu, [](Screens &s) { return new MainMenu(s); });
    screens.setFactory(ScreenId::Zorbel, [](Screens &s) { return new Zorbel(s); });
}
