#pragma once
// The names the race's celebration props share (the crowd, the podium, the
// trophy and the race camera): their settings, state and methods, the
// finish line's members they read or call, the built-ins they call and the
// assets they name, declared once here on top of the updating objects'
// names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::race::props {

using namespace core::update;

// ---- shared by several props -------------------------------------------------------------
inline Var art{"art"}, rise_time{"rise_time"}, trophy{"trophy"}, podium{"podium"}, gy{"gy"}, sink{"sink"},
    sink0{"sink0"}, rt{"rt"}, tick{"tick"}, reset{"reset"}, ang{"ang"}, ghost{"ghost"}, hit{"hit"};

// ---- the podium ----------------------------------------------------------------------------
inline Var show{"show"}, lip{"lip"}, made{"made"}, fit{"fit"}, rise{"rise"};

// ---- the crowd -----------------------------------------------------------------------------
inline Var label{"label"}, hide{"hide"}, flip{"flip"}, rise_delay{"rise_delay"}, phase{"phase"}, dl{"dl"},
    rlen{"rlen"}, ph{"ph"}, dead{"dead"}, ddir{"ddir"}, dx{"dx"}, dy{"dy"}, dspr{"dspr"}, up{"up"},
    hittable{"hittable"};

// ---- the trophy ----------------------------------------------------------------------------
inline Var punch_spd{"punch_spd"}, bounce{"bounce"}, ox{"ox"}, rest{"rest"}, find{"find"}, won{"won"},
    finished{"finished"}, touch{"touch"}, bump{"bump"}, solid_at{"solid_at"};

// ---- the race camera -------------------------------------------------------------------------
inline Var cam_floor{"cam_floor"}, cam_lerp{"cam_lerp"}, cam_lock{"cam_lock"}, on{"on"}, t{"t"}, look{"look"},
    sx{"sx"}, sy{"sy"}, tx{"tx"}, ty{"ty"}, vy{"vy"}, got{"got"}, go{"go"};

// ---- what the props read or call of others -------------------------------------------------
// The finish line's confetti: its burst method and its rain counter.
inline Var burst{"burst"}, rain{"rain"};
// An impact spark's direction and speed.
inline Var dir{"dir"};
// The on-hit result's flags.
inline Var hit_fail{"hit_fail"}, should_combo{"should_combo"}, force_hit{"force_hit"}, skip_hit{"skip_hit"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, image_speed{"image_speed"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"},
    bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, current_time{"current_time"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, place_meeting{"place_meeting"},
    collision_rectangle{"collision_rectangle"}, rectangle_in_rectangle{"rectangle_in_rectangle"},
    instance_find{"instance_find"}, instance_nearest{"instance_nearest"}, array_concat{"array_concat"},
    lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"}, round{"round"}, floor{"floor"}, abs{"abs"},
    random{"random"}, sprite_exists{"sprite_exists"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, sprite_get_number{"sprite_get_number"},
    sprite_get_speed{"sprite_get_speed"}, sprite_get_xoffset{"sprite_get_xoffset"},
    sprite_get_yoffset{"sprite_get_yoffset"}, sprite_get_name{"sprite_get_name"},
    asset_get_index{"asset_get_index"}, draw_sprite{"draw_sprite"}, draw_sprite_ext{"draw_sprite_ext"},
    draw_sprite_part{"draw_sprite_part"}, draw_sprite_part_ext{"draw_sprite_part_ext"},
    draw_set_colour{"draw_set_colour"}, draw_set_alpha{"draw_set_alpha"}, draw_set_font{"draw_set_font"},
    draw_set_halign{"draw_set_halign"}, draw_rectangle{"draw_rectangle"}, draw_text{"draw_text"},
    draw_text_ext{"draw_text_ext"};

// ---- numbers ------------------------------------------------------------------------------
// Colours as the script writes them (blue-green-red).
inline constexpr double kWhite = 16777215, kYellow = 65535, kBlack = 0;
// The collision sprites' alpha in the debug view.
inline constexpr double kDebugAlpha = 0.4;
// The font of the placeholders (and of the developer overlays).
inline constexpr kit::FontAsset kPlaceholderFont = fnt_small;
// Seconds become ticks at this rate.
inline constexpr double kTicksPerSecond = 60;

// The debug view's picture of a prop: its own collision sprite at alpha 0.4
// while the global switch is on.
inline void DrawDebugMask()
{
    if (!Value(hitbox_visible).Truth()) return;
    draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, kWhite, kDebugAlpha);
}

// Whether the player object has an instance in death state 3 (the level
// being restored for its respawn).
inline bool PlayerRespawning()
{
    return instance_exists(obj_tumbo).Truth() && Value(obj_tumbo)[death_state] == 3;
}

} // namespace game::race::props
