#pragma once
// The names the enemy parent's and the shared enemy states' sources share:
// the enemy's own variables beyond the actor's, the members and built-ins
// they reach, declared once here. The actor's, the hit exchange's and the
// game manager's names come from UpdateNames.h.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"
#include "game/kit/Collision.h"

namespace game::enemies {

using namespace kit;
using namespace core::update;

// ---- the enemy's variables ---------------------------------------------------------------
inline Var hurt_sprite{"hurt_sprite"}, death_hitbox_flags{"death_hitbox_flags"}, gummy_hurt_scale{"gummy_hurt_scale"},
    grav{"grav"}, death_dir{"death_dir"}, in_collision{"in_collision"}, max_hits{"max_hits"},
    main_update{"main_update"}, dying_component{"dying_component"}, death_component{"death_component"},
    on_hit_other{"on_hit_other"}, RegenHit{"RegenHit"}, walk_sprite{"walk_sprite"},
    wlkspd{"wlkspd"}, tar_left{"tar_left"}, tar_right{"tar_right"}, dir{"dir"}, is_swole{"is_swole"};

// ---- members of the boxes and their result structs ------------------------------------------
inline Var team{"team"}, get_on_hit_results_struct{"get_on_hit_results_struct"},
    get_on_hit_other_results_struct{"get_on_hit_other_results_struct"}, skip_hit{"skip_hit"},
    hit_success{"hit_success"}, combo_handled{"combo_handled"};

// ---- built-in variables -------------------------------------------------------------------
// (x, y, image_xscale and image_yscale come from the game manager's names.)
inline Var depth{"depth"}, image_alpha{"image_alpha"}, direction{"direction"}, sprite_xoffset{"sprite_xoffset"},
    sprite_yoffset{"sprite_yoffset"};

// ---- built-ins ------------------------------------------------------------------------------
// (instance_exists, instance_create_depth, array_resize, abs and
// variable_get_hash come from the actor's and the game manager's names.)
inline kit::MeetingBuiltin place_meeting;
inline Builtin instance_place{"instance_place"}, struct_get_from_hash{"struct_get_from_hash"}, sprite_get_speed{"sprite_get_speed"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    collision_line{"collision_line"}, distance_to_object{"distance_to_object"}, lengthdir_x{"lengthdir_x"},
    lengthdir_y{"lengthdir_y"};


// Whether v names an instance that still exists; reading a variable of a
// destroyed one is an error, and a hit's owner may have gone earlier in
// the frame.
inline bool IsLive(const Value& v)
{
    return instance_exists(v).Truth();
}

} // namespace game::enemies
