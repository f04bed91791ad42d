#pragma once
// The names the spawn, damage and hurt states and the player's hit handlers
// share beyond the player's own (PlayerNames.h): the fields they read on
// other instances, the hit results' members and the built-ins they call.

#include "game/core/CoreNames.h"
#include "game/core/PlayerNames.h"
#include "game/fx/DebrisNames.h"

namespace game::core::player_damage {

using namespace kit;

// Instance variables the player's names leave out.
inline Var depth{"depth"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"}, bbox_right{"bbox_right"},
    bbox_bottom{"bbox_bottom"}, mask_index{"mask_index"}, hit_dash{"hit_dash"};

// What the states read or set on others: the level's onions, a dropped
// onion's launch, the plane's flag, a victim's hit flags, a box's owner and
// team, and the tuning of the punch's priority.
inline Var onions{"onions"}, after_death{"after_death"}, forces_dash{"forces_dash"}, owner{"owner"}, team{"team"},
    punch_priority{"punch_priority"};
inline GlobalVar tune{"tune"};

// The hit results' members, and the player's stored handlers of the same
// names as two of them.
inline Var combo_handled{"combo_handled"}, hit_success{"hit_success"}, hit_fail{"hit_fail"},
    on_hit_success_callback{"on_hit_success_callback"}, on_hit_fail_callback{"on_hit_fail_callback"},
    get_on_hit_other_results_struct{"get_on_hit_other_results_struct"};

// The debris option the slime splash passes.
inline Var scaling_f{"scaling_f"};

inline Builtin lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"}, irandom_range{"irandom_range"},
    layer_get_visible{"layer_get_visible"}, asset_has_tags{"asset_has_tags"},
    object_is_ancestor{"object_is_ancestor"}, place_meeting{"place_meeting"}, point_direction{"point_direction"},
    sprite_get_bbox_left{"sprite_get_bbox_left"}, sprite_get_bbox_right{"sprite_get_bbox_right"},
    sprite_get_bbox_top{"sprite_get_bbox_top"}, sprite_get_bbox_bottom{"sprite_get_bbox_bottom"},
    sprite_get_xoffset{"sprite_get_xoffset"}, sprite_get_yoffset{"sprite_get_yoffset"};

// The room asset kind of asset_has_tags.
inline constexpr double kAssetRoom = 3;

} // namespace game::core::player_damage
