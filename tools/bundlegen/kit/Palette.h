#pragma once
#include "tools/bundlegen/kit/Color.h"

namespace bundlegen {

// The shared colours of the game's art, by environment and character. Each picture keeps
// to its own environment's colours so the layers of one place belong together.
struct Palette {
    // Brek
    static constexpr Color BREK_SUIT = Color::rgb8(0xD6, 0x28, 0x28);
    // Full white, so shading it with a positive amount changes nothing; only a negative one shows.
    static constexpr Color BREK_STRIPE = Color::rgb8(0xFF, 0xFF, 0xFF);
    static constexpr Color BREK_SKIN = Color::rgb8(0xF5, 0xCB, 0xA7);
    static constexpr Color BREK_SKI = Color::rgb8(0x3D, 0x5A, 0x80);
    static constexpr Color BREK_POLE = Color::rgb8(0xC0, 0xC7, 0xD0);
    static constexpr Color HAT_FINLAND = Color::rgb8(0x1D, 0x6F, 0xB8);

    // Screens
    static constexpr Color DEEP_BLUE = Color::rgb8(0x1D, 0x35, 0x57);
    static constexpr Color PANEL_BORDER = Color::rgb8(0xA8, 0xDA, 0xDC);
    static constexpr Color GO_GREEN = Color::rgb8(0x2A, 0x9D, 0x8F);
    static constexpr Color HOME_ORANGE = Color::rgb8(0xF4, 0xA2, 0x61);
    // Plain buttons, frames and icons on panels
    static constexpr Color STEEL = Color::rgb8(0x45, 0x7B, 0x9D);
    // A lighter box inside a panel
    static constexpr Color CARD = Color::rgb8(0x2B, 0x4C, 0x7E);
    static constexpr Color PAPER = Color::rgb8(0xFB, 0xF7, 0xEE);
    static constexpr Color BADGE_RED = Color::rgb8(0xE6, 0x39, 0x46);
    // Coins, prices and what was won
    static constexpr Color COIN_GOLD = Color::rgb8(0xF4, 0xC4, 0x30);
    static constexpr Color COIN_SILVER = Color::rgb8(0xC0, 0xC7, 0xD0);

    // Finland
    static constexpr Color FI_SKY_TOP = Color::rgb8(0xBF, 0xE3, 0xF5);
    // Lighter than the top colour in every channel, so a gradient between the two brightens
    // downwards.
    static constexpr Color FI_SKY_LOW = Color::rgb8(0xEA, 0xF6, 0xFB);
    static constexpr Color FI_FAR_TREES = Color::rgb8(0x7F, 0xA6, 0xB8);
    static constexpr Color FI_PINE = Color::rgb8(0x2F, 0x5D, 0x4E);
    static constexpr Color FI_BIRCH_MARK = Color::rgb8(0x3A, 0x3A, 0x3A);
    // Already at the maximum in every channel: relief on it has to come from darker tones such as
    // SNOW_SHADE.
    static constexpr Color SNOW = Color::rgb8(0xFF, 0xFF, 0xFF);
    static constexpr Color SNOW_SHADE = Color::rgb8(0xDD, 0xEB, 0xF3);
    static constexpr Color FI_SAUNA_WOOD = Color::rgb8(0x9C, 0x5B, 0x34);

    // Mountains
    static constexpr Color MT_SKY = Color::rgb8(0x9C, 0xCB, 0xEB);
    // The three ranges grow paler with distance; the red channel alone goes from 93 through 143 to
    // 201.
    static constexpr Color MT_RANGE_NEAR = Color::rgb8(0x5D, 0x7F, 0xA8);
    static constexpr Color MT_RANGE_MID = Color::rgb8(0x8F, 0xA9, 0xC9);
    static constexpr Color MT_RANGE_FAR = Color::rgb8(0xC9, 0xD8, 0xE8);
    // Just below full white, which leaves a little room to lighten it.
    static constexpr Color MT_SNOW = Color::rgb8(0xF4, 0xF8, 0xFB);

    // Sochi meadow and track
    static constexpr Color SO_SKY = Color::rgb8(0xA7, 0xD8, 0xF0);
    static constexpr Color SO_SKY_LOW = Color::rgb8(0xE2, 0xF2, 0xFA);
    static constexpr Color SO_SNOW = Color::rgb8(0xF7, 0xFB, 0xFD);
    static constexpr Color SO_SNOW_SHADE = Color::rgb8(0xD5, 0xE6, 0xF1);
    // Very close to FI_PINE but a separate constant, so either place can be changed without the
    // other.
    static constexpr Color SO_PINE = Color::rgb8(0x2D, 0x5A, 0x4A);
    static constexpr Color SO_FENCE = Color::rgb8(0x1D, 0x4E, 0x89);
    static constexpr Color SO_SHIELD = Color::rgb8(0xE6, 0x39, 0x46);

    // Colombia: the forest's leaves dark to light, its fog and sunbeams; the meadow's sky,
    // grass and flowers
    static constexpr Color CO_LEAF_DARK = Color::rgb8(0x1E, 0x4D, 0x2B);
    // The middle of the three leaf tones: every channel lies between those of the dark and the
    // light one.
    static constexpr Color CO_LEAF = Color::rgb8(0x2F, 0x7A, 0x3A);
    static constexpr Color CO_LEAF_LIGHT = Color::rgb8(0x6B, 0xBF, 0x59);
    static constexpr Color CO_FOG = Color::rgb8(0xDC, 0xEF, 0xD8);
    static constexpr Color CO_SUNBEAM = Color::rgb8(0xFF, 0xF3, 0xB0);
    static constexpr Color CO_SKY = Color::rgb8(0x8F, 0xD3, 0xF4);
    static constexpr Color CO_GRASS = Color::rgb8(0x7C, 0xC9, 0x5B);
    static constexpr Color CO_GRASS_DEEP = Color::rgb8(0x4E, 0x9A, 0x3A);
    static constexpr Color CO_FLOWER_YELLOW = Color::rgb8(0xF2, 0xC1, 0x4E);
    static constexpr Color CO_FLOWER_RED = Color::rgb8(0xE7, 0x6F, 0x51);
};

}  // namespace bundlegen
