#pragma once
// The names the three multiblocks' sources share (the plain, steel and
// triggered bodies): their fields and methods, the player's and the liquid's
// fields they read, the assets they name by number and the built-ins they
// call, declared once here on top of the updating objects' names; and the
// steps the three bodies have in common, written once in
// obj_destructible_multiblock.cpp.

#include "game/core/UpdateNames.h"
#include "game/fx/DebrisNames.h"

namespace game::level::multiblock {

using namespace core::update;

// ---- the bodies' fields and methods ---------------------------------------------------------
inline Var tiles{"tiles"}, tileset{"tileset"}, tile_id{"tile_id"}, row_pos{"row_pos"}, col_pos{"col_pos"},
    held{"held"}, alpha{"alpha"}, liquid_prev{"liquid_prev"}, liquid_check{"liquid_check"},
    land_debris{"land_debris"}, signal_bus{"signal_bus"}, SignalBus{"SignalBus"}, block_ini{"block_ini"},
    struck_by_special{"struck_by_special"};
// Set once a body has said that its data is bad, so it says so only once
// (unset until then).
inline Var tiles_reported{"tiles_reported"}, signal_bus_reported{"signal_bus_reported"};
// Where the body keeps its cached ground list and liquid kinds (statics).
inline Var ground_list{"ground_list"}, liquid_kinds{"liquid_kinds"};

// ---- the signal buses, the hit results, the player and the debris -------------------------------
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"},
    get_on_hit_results_struct{"get_on_hit_results_struct"}, hit_fail{"hit_fail"}, should_combo{"should_combo"},
    skip_hit{"skip_hit"}, hit_flags{"hit_flags"}, j_down{"j_down"}, scaling_f{"scaling_f"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, bbox_left{"bbox_left"}, bbox_right{"bbox_right"}, bbox_top{"bbox_top"},
    bbox_bottom{"bbox_bottom"}, xprevious{"xprevious"}, yprevious{"yprevious"}, mask_index{"mask_index"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, place_meeting{"place_meeting"}, instance_place{"instance_place"},
    distance_to_object{"distance_to_object"}, floor_of{"floor"}, draw_tile{"draw_tile"};

// ---- assets the bodies name by number ------------------------------------------------------
// A mask without a collision area, which the body's solid wears while the
// body moves, and the one-cell block sprite the solid wears otherwise.
inline constexpr kit::SpriteAsset kNoCollisionMask{290};
inline constexpr kit::SpriteAsset kBlockSprite{418};
// The slime among the liquids.
inline constexpr kit::ObjectAsset kSlimeLiquid{193};

// ---- the steps the bodies share ------------------------------------------------------------
// The plain body's movement-finished callback, which the others register too.
inline const kit::Script& BodyMovedFn = anon_40_5_40_qvl_Object_obj_destructible_multiblock_Create_0;

// The plain body's Create from its variables to `land_debris`: what every
// body sets up before its own hit and callbacks.
void SetUpBody();
// The fall of a body that is not held: gravity, the move against the ground
// and the rails, the landing debris and the splash test.
void Fall();
// The solid's sprite switched off for the fall, then back (the steel and
// triggered bodies' way of keeping their own solid out of their fall).
void FallWithSolidSwitched();
// The body's solid given the look of sprite, which is also its collision
// mask: the solid object has a mask of its own, which the sprite alone
// would not change.
void SolidWears(const Value& solid, const kit::SpriteAsset& sprite);
// A flat list of tile numbers in `tiles`, in reading order, turned into
// tile records centred on the body.
void ConvertFlatTiles();

} // namespace game::level::multiblock
