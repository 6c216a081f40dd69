#pragma once

class Screens;

// Tells the registry how to build each of the three screens.
void registerScreens(Screens &screens);
