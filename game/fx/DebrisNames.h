#pragma once
// The names the debris sources share: the debris kinds, the generator's
// methods and records, the pieces' and puffs' variables and the built-ins
// they call, each declared once.

#include "game/kit/Kit.h"

namespace game::fx::debris {

inline kit::Var PlantDebris{"PlantDebris"}, ImpactDebris{"ImpactDebris"}, RockDebris{"RockDebris"},
    DigDebris{"DigDebris"}, MetalDebris{"MetalDebris"}, SlimeDebris{"SlimeDebris"}, WaterDebris1{"WaterDebris1"},
    WaterDebris2{"WaterDebris2"}, SlimeLiquidDebris{"SlimeLiquidDebris"}, WoodDebris{"WoodDebris"};

inline kit::Var CreateAt{"CreateAt"}, CreateSilentAt{"CreateSilentAt"},
    CreateSilentWithSpeedOverride{"CreateSilentWithSpeedOverride"};

// The generator's settings record, a piece's motion record, the scratch
// list, and the liquid nodes' own forced speeds.
inline kit::Var obj{"obj"}, sound{"sound"}, angles{"angles"}, spd{"spd"}, damping{"damping"}, hspd{"hspd"},
    vspd{"vspd"}, internal_array{"internal_array"}, fhspd{"fhspd"}, fvspd{"fvspd"}, fdamping{"fdamping"};

// The game manager's camera.
inline kit::Var cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"};

// The actor framework's variables and methods the pieces and puffs use.
inline kit::Var Update{"Update"}, AddToForcedMovementEvents{"AddToForcedMovementEvents"},
    AddToUpdateEvents{"AddToUpdateEvents"}, ignore_cull_test{"ignore_cull_test"}, has_ini_hitbox{"has_ini_hitbox"},
    has_ini_hurtbox{"has_ini_hurtbox"}, iindex{"iindex"}, ispeed{"ispeed"}, iangle{"iangle"}, xscale{"xscale"},
    yscale{"yscale"}, xgum{"xgum"}, ygum{"ygum"}, pause_frames{"pause_frames"}, dir{"dir"};

// The solid pieces' own variables.
inline kit::Var bounce{"bounce"}, stpsnd{"stpsnd"}, floating{"floating"}, grav{"grav"}, timr{"timr"};

// Built-in instance variables.
inline kit::Var x{"x"}, y{"y"}, id{"id"}, object_index{"object_index"}, sprite_index{"sprite_index"},
    image_blend{"image_blend"}, image_alpha{"image_alpha"}, image_angle{"image_angle"},
    image_xscale{"image_xscale"}, image_yscale{"image_yscale"};

inline kit::Builtin instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"}, array_create{"array_create"},
    array_resize{"array_resize"}, array_length{"array_length"}, array_push{"array_push"}, is_array{"is_array"},
    variable_clone{"variable_clone"}, point_in_rectangle{"point_in_rectangle"}, event_inherited{"event_inherited"},
    place_meeting{"place_meeting"}, sign{"sign"}, lerp{"lerp"}, choose{"choose"},
    point_distance{"point_distance"}, audio_is_playing{"audio_is_playing"}, draw_sprite_ext{"draw_sprite_ext"},
    random_range{"random_range"}, sprite_get_number{"sprite_get_number"},
    collision_rectangle{"collision_rectangle"};

} // namespace game::fx::debris
