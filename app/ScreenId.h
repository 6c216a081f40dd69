#pragma once

// The program's screens, as the registry knows them.
enum class ScreenId {
    Welcome,
    MainMenu,
    Zorbel,
    // "Who's playing?", before the game when two or more children are named.
    WhoIsPlaying,
};
