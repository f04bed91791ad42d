#pragma once
// The names the game cart's source uses: its fields and methods, the
// player's and the game manager's names it writes, the built-ins it calls
// and the assets it names, declared once here on top of the updating
// objects' names.

#include "game/core/UpdateNames.h"

namespace game::level::cart {

using namespace core::update;

// ---- the cart's fields and methods ----------------------------------------------------------
inline Var start_layer{"start_layer"}, main_update{"main_update"}, cart_collect{"cart_collect"},
    carts_array{"carts_array"}, was_found{"was_found"}, attracting{"attracting"}, i_xscale{"i_xscale"},
    i_yscale{"i_yscale"}, frequency{"frequency"}, amplitude{"amplitude"};

// ---- what the cart writes elsewhere ---------------------------------------------------------
inline Var last_state{"last_state"}, x_pos{"x_pos"}, y_pos{"y_pos"}, AddMask{"AddMask"};

// ---- built-in variables ---------------------------------------------------------------------
inline Var image_blend{"image_blend"}, image_alpha{"image_alpha"}, depth{"depth"};

// ---- built-ins ------------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, random_range{"random_range"}, choose{"choose"},
    cos{"cos"}, sin{"sin"}, draw_sprite_ext{"draw_sprite_ext"}, place_meeting{"place_meeting"},
    collision_circle{"collision_circle"}, sprite_get_speed{"sprite_get_speed"}, string_split{"string_split"},
    int64{"int64"};

// ---- assets ---------------------------------------------------------------------------------
// The cart once collected, and the player's pose holding it up.
inline constexpr kit::SpriteAsset kCollectedSprite = spr_game_cart_collected, kCollectPose = spr_tumbo_collect;
// The cart's own collection sound.
inline constexpr kit::SoundAsset kCollectSound = snd_cart_collect;

} // namespace game::level::cart
