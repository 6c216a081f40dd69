#pragma once

#include "SpellableWord.h"
#include "Twips.h"

#include <array>

// Where the game screen's elements stand, in twips, and the limits that follow from its
// design: eight slots (each with a check mark and a hint) and one tile per letter a to z.
namespace ZorbelLayout {

// The longest word the screen can lay out, check and hint.
inline constexpr int MaxLetters = SpellableWord::MaxLetters;
inline constexpr int TileCount = 26;

// The first tile and the first slot; the others are laid out from them.
inline constexpr TwipsRect Tile0{60, 7440, 960, 1140};
inline constexpr TwipsRect Slot0{120, 5160, 1395, 1515};
// Neighbouring tiles overlap by 2 pixels; slots stand 4 pixels apart, and a slot's drop
// zone keeps 4 pixels clear of its edges.
inline constexpr float TileOverlapPixels = 2;
inline constexpr float SlotGapPixels = 4;
inline constexpr float SlotHitMarginPixels = 4;
// Tiles 0 to 12 form the first row, 13 to 25 the second.
inline constexpr int TilesPerRow = 13;

// The hint row: tile i starts at HintLeft0 + i * HintStep; at a word start every hint
// stands at HintRowTop (hint 0 is built there, the others above it).
inline constexpr float HintLeft0 = 2160;
inline constexpr float HintStep = 1080;
inline constexpr float HintRowTop = 2760;
inline constexpr float HintBuiltTop = 2160;
inline constexpr float HintTileWidth = 975;
inline constexpr float HintTileHeight = 1155;
inline constexpr float HintLetterHeight = 1095;

// Check marks: one per slot, above the slot row.
inline constexpr std::array<float, MaxLetters> CheckMarkLefts{360, 1680, 3120, 4320, 5640, 6960, 8280, 9600};
inline constexpr float CheckMarkTop = 4200;
inline constexpr float CheckMarkWidth = 1080;
inline constexpr float CheckMarkHeight = 885;

// The side bar stands right of the play area: slots and hints stay left of it.
inline constexpr TwipsRect Sidebar{12360, 0, 2270, 9855};

// The star panel waits out of sight and comes into view when the word is won; the panel
// for an empty pool stands where the star panel comes in.
inline constexpr TwipsRect StarOutOfSight{16560, 2040, 8480, 6450};
inline constexpr TwipsRect StarInView{2040, 2160, 8480, 6450};

} // namespace ZorbelLayout
