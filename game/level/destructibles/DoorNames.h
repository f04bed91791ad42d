#pragma once
// The names the door's and the manhole cover's sources share: their fields
// and methods, the hit framework's names they read, the built-ins they call
// and the sprites they name by number, declared once here on top of the
// updating objects' names.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::door {

using namespace core::update;

// ---- the pieces' fields and methods ----------------------------------------------------------
inline Var xorig{"xorig"}, yorig{"yorig"}, rez_timer{"rez_timer"}, rez_max{"rez_max"}, riders{"riders"},
    make_solid{"make_solid"}, update{"update"}, on_hit_other{"on_hit_other"}, dying_state{"dying_state"},
    respawn{"respawn"}, solids_list{"solids_list"};

// ---- the hit framework's and the water renderers' names ---------------------------------------
inline Var owner{"owner"}, skip_hit{"skip_hit"}, get_on_hit_results_struct{"get_on_hit_results_struct"},
    AddMask{"AddMask"};

// ---- built-in variables --------------------------------------------------------------------
inline Var mask_index{"mask_index"}, depth{"depth"}, bbox_top{"bbox_top"}, bbox_bottom{"bbox_bottom"},
    xprevious{"xprevious"}, yprevious{"yprevious"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, point_direction{"point_direction"},
    point_distance{"point_distance"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    collision_rectangle{"collision_rectangle"}, sprite_get_width{"sprite_get_width"},
    sprite_get_height{"sprite_get_height"}, instance_place{"instance_place"},
    instance_place_list{"instance_place_list"}, distance_to_object{"distance_to_object"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    asset_has_tags{"asset_has_tags"}, floor_of{"floor"};

// ---- assets the pieces name by number ------------------------------------------------------
// The door knocked loose, and at rest.
inline constexpr kit::SpriteAsset kDoorLoose{193}, kDoorAtRest{194};
// The cover moving or flying, and at rest.
inline constexpr kit::SpriteAsset kCoverMoving{258}, kCoverAtRest{259};
// The collision mask of a spent door.
inline constexpr kit::SpriteAsset kEmptyMask{290};
// The reappear animation of a return.
inline constexpr kit::SpriteAsset kReappear{435};

// The asset kind of asset_has_tags for objects.
inline constexpr double kObjectAssets = 0;

// What both pieces do alike, run with self the piece. In obj_door_common.cpp.

// The direction a hit sends the piece: an explosion's is the one from the
// explosion to the piece; either is cut down to a multiple of 90 degrees,
// truncating toward zero.
kit::Value LaunchDirection(const kit::Value& hit_dir);
// Whether the attack's owner is a live instance of object.
bool OwnerIs(const kit::Value& object);
// Whether the player's state is one of the ground pounds given.
bool PlayerPounding(bool swumbo_too);
// Whether a struck hurtbox belongs to a destructible block or a one-way
// destructible block: what ends a piece's flight at once.
bool StrikesBlock(const kit::Value& hurtbox);
// The blink of the flight's second half, then the timer's count; whether
// this update found the flight's end.
bool FlightTick();

// Create's settings both share: the team of their own hurtboxes, none from
// the framework, and the player's pound reaction on them.
void TakeOwnBoxes();
// Registers update, respawn and dying_state with the framework's phases.
void RegisterPhases();
// A whole update's first care: no hitbox left from a flight, the hurtbox
// hittable.
void ClearFlightBoxes();
// The speeds of a launch along dir, and the squash toward sx and sy that
// shrinks the scale along the hit's axis.
void LaunchAlong(const kit::Value& dir, kit::Value& sx, kit::Value& sy);
// Impact debris just behind the piece.
void ThrowImpactDebris();
// The hit felt: the squash spring, the screen pause and the shake.
void FeelHit(const kit::Value& sx, const kit::Value& sy);
// The flight begins in the sprite given, and its hitbox is made.
void StartFlight(kit::SpriteAsset sprite);
// The sprite of a moving piece, its frame rate inversely proportional to the
// speed, or the resting one; then the animation's step.
void ShowMotion(kit::SpriteAsset moving, kit::SpriteAsset resting);
// The return's first step: at the resting place, still, the reappear
// animation from its start.
void BackToRest();

} // namespace game::level::door
