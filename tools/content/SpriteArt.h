#pragma once
// The game's placeholder art: each shape drawn into RGBA pixels, one frame
// after another in a strip, so that a sprite reads as what it is (the
// player, an onion, a crab, a block) at its size. Pixels depend only on the
// recipe and the asset's name, so every build draws the same bytes.

#include <cstdint>
#include <string>
#include <vector>

struct SpriteRecipe {
    std::string name;  // the asset's name: it picks the colours of shapes that vary
    std::string shape; // block, player, puncher, puncher_up (the player punching ahead and up), swimmer, swimmer_swole (the player swimming, plain and swole), onion, crab, mask,
                       // particle, panel, picture, star, icon, tiles, reactive_tiles (the reactive tile set), placeholder, shard, puff, stopwatch, cartridge,
                       // thumbs_none, thumbs_one, thumbs_two (a rating of two thumbs), glyph (a control icon),
                       // bouncer, bouncer_wedge, wedge_mask (the bounce blocks), action_block, action_block_empty,
                       // chain_block, bumper, flip_segment, flip_tilted, portcullis (the gates and bumpers), cannon, plane, plane_punch,
                       // breakable_block, mega_block, swumbo_block, onion_block (the breakable blocks), tnt (both TNT blocks),
                       // oneway_block (the one-way block: normal, broken, refused), falling_wall,
                       // door, manhole, reappear (the door, the manhole cover and their return),
                       // springboard, cloud, saw, spikes (a spike strip's tiles: middle, first end, last end, single),
                       // wrecking_ball, chain_link, train (the wrecking ball, chains and the subway train),
                       // geyser (a liquid column), drop (a liquid drop), brimble, brimble_hurt (the Brimble boss),
                       // blaster (its slime nozzle), friend (a freed critter, coloured by name),
                       // logo (the game's name), glow (a lantern's light), slider_bar, slider_knob (a settings slider's track and knob)
    int32_t width = 16, height = 16;
    int32_t frames = 1;
    // For the shape glyph: the control icon's description (GlyphArt.h).
    std::string glyph;
    // Text lettered over every frame of the shape (a panel's caption).
    std::string label;
};

// The strip's width (width x frames) and its RGBA rows; an unknown shape is
// refused with false.
bool SpriteArt_Draw(const SpriteRecipe& recipe, std::vector<uint8_t>* rgba, int32_t* stripWidth);

// The logo's letters: kLogoLetterH rows of kLogoLetterW pixels, '#' set, for
// the letters of the game's name; blank for any other character.
constexpr int32_t kLogoLetterW = 5, kLogoLetterH = 7;
const char* SpriteArt_LogoLetter(char c);
