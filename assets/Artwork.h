#pragma once

#include <QLatin1String>
#include <QSize>
#include <QString>

#include <array>

// Every picture the screens draw, compiled in as ":/assets/<name>.svg", with the size in
// logical pixels at which the screens draw it. The screens and the artwork tests both take
// names and sizes from here, so a picture's size is written once.
struct Artwork
{
    const char *name;
    QSize pixels;
};

namespace Art {

// Start screen.
inline constexpr Artwork WelcomeBackground{"welcome_background", {702, 636}};
inline constexpr Artwork WelcomeBanner{"welcome_banner", {702, 89}};
inline constexpr Artwork ButtonPlayGame{"button_play_game", {457, 80}};
inline constexpr Artwork ButtonEditPlaylist{"button_edit_playlist", {457, 80}};
inline constexpr Artwork ButtonExitWelcome{"button_exit_welcome", {457, 80}};
inline constexpr Artwork VersionBadge{"version_badge", {132, 77}};

// List-selection screen.
inline constexpr Artwork MenuBackground{"menu_background", {976, 659}};
inline constexpr Artwork MenuBanner{"menu_banner", {976, 109}};
inline constexpr Artwork DolchPanel{"dolch_panel", {413, 321}};
inline constexpr Artwork FamilyPanel{"family_panel", {413, 494}};
inline constexpr Artwork FamilyInstruction{"family_instruction", {413, 139}};
inline constexpr Artwork ButtonSaveChoices{"button_save_choices", {357, 78}};
inline constexpr Artwork ButtonGoBack{"button_go_back", {214, 95}};
inline constexpr Artwork SaveCompletePanel{"save_complete_panel", {590, 310}};
inline constexpr Artwork SaveFailedPanel{"save_failed_panel", {590, 310}};
inline constexpr Artwork ButtonOk{"button_ok", {224, 105}};
// The grade tiles, in grade order: plain (grade off) and ticked (grade on).
inline constexpr QSize GradeTilePixels{128, 109};
inline constexpr std::array<Artwork, 5> GradeTiles{{
    {"dolch_prek", GradeTilePixels},
    {"dolch_k", GradeTilePixels},
    {"dolch_1", GradeTilePixels},
    {"dolch_2", GradeTilePixels},
    {"dolch_3", GradeTilePixels},
}};
inline constexpr std::array<Artwork, 5> GradeTilesChecked{{
    {"dolch_prek_checked", GradeTilePixels},
    {"dolch_k_checked", GradeTilePixels},
    {"dolch_1_checked", GradeTilePixels},
    {"dolch_2_checked", GradeTilePixels},
    {"dolch_3_checked", GradeTilePixels},
}};

// Game screen.
inline constexpr Artwork GameBackground{"game_background", {975, 659}};
inline constexpr Artwork GameTitleBar{"game_title_bar", {826, 111}};
inline constexpr Artwork HintBand{"hint_band", {826, 111}};
inline constexpr Artwork HintTile{"hint_tile", {65, 77}};
inline constexpr Artwork LetterTile{"letter_tile", {65, 77}};
inline constexpr Artwork CheckMark{"check_mark", {72, 59}};
inline constexpr Artwork Sidebar{"sidebar", {152, 655}};
inline constexpr Artwork ButtonHint{"button_hint", {126, 88}};
inline constexpr Artwork ButtonPlayWordAgain{"button_play_word_again", {126, 159}};
inline constexpr Artwork ButtonExitGame{"button_exit_game", {126, 88}};
inline constexpr Artwork StarPanel{"star_panel", {565, 430}};
inline constexpr Artwork ButtonPlayAgain{"button_play_again", {404, 112}};
inline constexpr Artwork EmptyPoolPanel{"empty_pool_panel", {565, 430}};

// "Who's playing?" screen (its background and Go Back button are the list screen's).
inline constexpr Artwork WhosPlayingBanner{"whos_playing_banner", {976, 109}};

// The children's animal pictures ("Who's playing?" and the Grown-ups window), in the
// order of the learning record's picture ids; each is "animal_<id>".
inline constexpr QSize AnimalPixels{96, 96};
inline constexpr std::array<Artwork, 12> Animals{{
    {"animal_bear", AnimalPixels},
    {"animal_cat", AnimalPixels},
    {"animal_dog", AnimalPixels},
    {"animal_duck", AnimalPixels},
    {"animal_fish", AnimalPixels},
    {"animal_fox", AnimalPixels},
    {"animal_frog", AnimalPixels},
    {"animal_lion", AnimalPixels},
    {"animal_mouse", AnimalPixels},
    {"animal_owl", AnimalPixels},
    {"animal_rabbit", AnimalPixels},
    {"animal_turtle", AnimalPixels},
}};

// The animal picture of a picture id ("cat"), or null for an id without one.
inline const Artwork *animal(const QString &id)
{
    for (const Artwork &picture : Animals) {
        if (id == QLatin1String(picture.name).sliced(7))
            return &picture;
    }
    return nullptr;
}

// Every picture above, for checks that go over all of them.
inline constexpr std::array<Artwork, 52> All{{
    WelcomeBackground,
    WelcomeBanner,
    ButtonPlayGame,
    ButtonEditPlaylist,
    ButtonExitWelcome,
    VersionBadge,
    MenuBackground,
    MenuBanner,
    DolchPanel,
    FamilyPanel,
    FamilyInstruction,
    ButtonSaveChoices,
    ButtonGoBack,
    SaveCompletePanel,
    SaveFailedPanel,
    ButtonOk,
    GradeTiles[0],
    GradeTilesChecked[0],
    GradeTiles[1],
    GradeTilesChecked[1],
    GradeTiles[2],
    GradeTilesChecked[2],
    GradeTiles[3],
    GradeTilesChecked[3],
    GradeTiles[4],
    GradeTilesChecked[4],
    GameBackground,
    GameTitleBar,
    HintBand,
    HintTile,
    LetterTile,
    CheckMark,
    Sidebar,
    ButtonHint,
    ButtonPlayWordAgain,
    ButtonExitGame,
    StarPanel,
    ButtonPlayAgain,
    EmptyPoolPanel,
    WhosPlayingBanner,
    Animals[0],
    Animals[1],
    Animals[2],
    Animals[3],
    Animals[4],
    Animals[5],
    Animals[6],
    Animals[7],
    Animals[8],
    Animals[9],
    Animals[10],
    Animals[11],
}};

} // namespace Art
