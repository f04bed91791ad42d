/*
 * Gives the boss's script functions readable names. Each constant is a reference to an existing
 * script, so binding through it binds that very script. In defeat, KillActorFn sets death_state to
 * DYING, DyingFn sets it to DEAD once the boss has sunk below the view, and DeathFn then leads
 * into the cage scene.
 */
#pragma once
// The Brimble boss's methods as its Create event binds them, each one
// compiled function of the Create event, and the steps its sources share.

#include "game/enemies/bosses/brimble/BrimbleNames.h"

namespace game::enemies::bosses::brimble {

inline const kit::Script& PressedFn = anon_40_1302_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& IniFn = anon_40_1478_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& AlwaysUpdateFn = anon_40_2236_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& MainStateFn = anon_40_4379_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& OffCameraFn = anon_40_6240_40_qvl_Script_anon_40_4379_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& AlignStateFn = anon_40_6759_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& FireStateFn = anon_40_7980_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& HarmedStateFn = anon_40_8106_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& OnHitFn = anon_40_8720_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& BreathFn = anon_40_9983_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& KillActorFn = anon_40_10066_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& DyingFn = anon_40_10341_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& CageStartFn = anon_40_10997_40_qvl_Object_obj_boss_brimble_Create_0;
// CageStartFn binds this to the cage's on_hit with the boss as self, so cage_stage and friends
// here are the boss's. It breaks the cage at stage 2 alone and moves to stage 3 first, so a second
// hit just returns true.
inline const kit::Script& CageHitFn = anon_40_11325_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& CageUpdateFn = anon_40_12542_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& DeathFn = anon_40_14003_40_qvl_Object_obj_boss_brimble_Create_0;
inline const kit::Script& ShieldLineFn = anon_40_1_40_qvl_Object_obj_boss_brimble_Draw_0;

} // namespace game::enemies::bosses::brimble
