#pragma once
// The names the race's celebration props share (the crowd, the podium, the
// trophy and the race camera): their settings, state and methods, the
// finish line's members they read or call, the built-ins they call and the
// assets they name, declared once here on top of the race objects' names.

#include "game/core/UpdateNames.h"
#include "game/race/RaceNames.h"
#include "game/fx/DebrisNames.h"

namespace game::race::props {

using namespace core::update;
using namespace game::race;

// ---- shared by several props -------------------------------------------------------------
inline Var rise_time{"rise_time"}, trophy{"trophy"}, podium{"podium"}, gy{"gy"}, sink{"sink"}, sink0{"sink0"},
    rt{"rt"}, ang{"ang"}, ghost{"ghost"}, hit{"hit"};

// ---- the podium ----------------------------------------------------------------------------
inline Var show{"show"}, lip{"lip"}, made{"made"}, fit{"fit"}, rise{"rise"};

// ---- the crowd -----------------------------------------------------------------------------
inline Var label{"label"}, hide{"hide"}, rise_delay{"rise_delay"}, phase{"phase"}, dl{"dl"}, rlen{"rlen"}, ph{"ph"},
    dead{"dead"}, ddir{"ddir"}, dx{"dx"}, dy{"dy"}, dspr{"dspr"}, up{"up"}, hittable{"hittable"};

// ---- the trophy ----------------------------------------------------------------------------
inline Var punch_spd{"punch_spd"}, bounce{"bounce"}, ox{"ox"}, rest{"rest"}, find{"find"}, touch{"touch"},
    bump{"bump"}, solid_at{"solid_at"};

// ---- the race camera -------------------------------------------------------------------------
inline Var cam_floor{"cam_floor"}, cam_lerp{"cam_lerp"}, cam_lock{"cam_lock"}, on{"on"}, t{"t"}, look{"look"},
    sx{"sx"}, sy{"sy"}, tx{"tx"}, ty{"ty"}, vy{"vy"}, got{"got"};

// ---- what the props read or call of others -------------------------------------------------
// An impact spark's direction and speed.
inline Var dir{"dir"};
// The on-hit result's flags.
inline Var hit_fail{"hit_fail"}, should_combo{"should_combo"}, force_hit{"force_hit"}, skip_hit{"skip_hit"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin rectangle_in_rectangle{"rectangle_in_rectangle"}, instance_nearest{"instance_nearest"},
    array_concat{"array_concat"}, sprite_exists{"sprite_exists"}, sprite_get_width{"sprite_get_width"},
    sprite_get_speed{"sprite_get_speed"}, sprite_get_name{"sprite_get_name"}, draw_set_alpha{"draw_set_alpha"},
    draw_set_font{"draw_set_font"}, draw_set_halign{"draw_set_halign"}, draw_text{"draw_text"},
    draw_text_ext{"draw_text_ext"};

// ---- numbers ------------------------------------------------------------------------------
// Black as the script writes colours (blue-green-red); the other colours are the race's.
inline constexpr double kBlack = 0;
// The collision sprites' alpha in the debug view.
inline constexpr double kDebugAlpha = 0.4;
// The font of the placeholders (and of the developer overlays).
inline constexpr kit::FontAsset kPlaceholderFont = fnt_small;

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
