#pragma once

// The program's three screens, as the registry knows them.
enum class ScreenId {
    Welcome,
    MainMenu,
    Zorbel,
};
