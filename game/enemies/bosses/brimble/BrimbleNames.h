/*
 * Binds C++ identifiers to the variable, function and asset names that the boss's sources use. A
 * bare Var acts on the running instance, while indexing with it, as in held[y], reaches another
 * instance or struct; inside a with block the bare name means the block's target. The quoted
 * string is what ties sources together, so it must match the spelling used elsewhere, as with
 * shield_angle, which the pieces' header declares again under its own namespace. In the cage
 * scene, cage_stage steps from 1 to 4, while cage_t times the waiting cage's bob and rob_t drives
 * the circling after the break.
 */
#pragma once
// The names the Brimble boss's sources share: its variables and methods,
// the members of the pieces, lasers and cage it reads or writes, and the
// built-ins its update, hits, drawing and cage scene call, declared once
// here on top of the enemies' names.

#include "game/enemies/EnemyNames.h"

namespace game::enemies::bosses::brimble {

using namespace enemies;

// ---- the boss's settings and state -------------------------------------------------------
inline Var moves_n_tiles{"moves_n_tiles"}, shield_angle{"shield_angle"}, shield_start{"shield_start"},
    shield_pieces{"shield_pieces"}, shield_radii{"shield_radii"}, shield_orbit{"shield_orbit"}, smoke_t{"smoke_t"},
    tilt{"tilt"}, tilt_spd{"tilt_spd"}, tilt_max{"tilt_max"}, tilt_spring{"tilt_spring"}, tilt_damp{"tilt_damp"},
    tilt_bob{"tilt_bob"}, bob_amt{"bob_amt"}, push_pad{"push_pad"}, push_max{"push_max"}, push_up{"push_up"},
    zap_hold{"zap_hold"}, flee_spd{"flee_spd"}, flee_ispeed{"flee_ispeed"}, zap_t{"zap_t"}, rock{"rock"},
    puff_i{"puff_i"}, blaster_scale{"blaster_scale"}, puff_off{"puff_off"}, blaster_back_x{"blaster_back_x"},
    blaster_back_off{"blaster_back_off"}, rock_spd{"rock_spd"}, push_was{"push_was"}, bob_y{"bob_y"},
    shake{"shake"}, smoke_x{"smoke_x"}, smoke_y{"smoke_y"}, moving_dir{"moving_dir"}, spd_base{"spd_base"},
    move_dist{"move_dist"}, active_instances{"active_instances"}, anim_count{"anim_count"}, count{"count"},
    shield_surf{"shield_surf"}, shield_clear{"shield_clear"}, tink_t{"tink_t"}, shield_was_up{"shield_was_up"},
    laser_x{"laser_x"}, laser_y{"laser_y"}, level_fade_out_ticks{"level_fade_out_ticks"}, cage{"cage"},
    friends{"friends"}, cage_stage{"cage_stage"}, cage_t{"cage_t"}, cage_i{"cage_i"}, rob_t{"rob_t"};

// ---- the boss's methods --------------------------------------------------------------------
inline Var parent_on_hit{"parent_on_hit"}, SignalBus{"SignalBus"}, main_state{"main_state"},
    slazer_beam_align_state{"slazer_beam_align_state"}, slazer_beam_fire_state{"slazer_beam_fire_state"},
    brimble_harmed_state{"brimble_harmed_state"}, cage_start{"cage_start"}, cage_hit{"cage_hit"},
    cage_update{"cage_update"};

// ---- members of the pieces, lasers, effects and the signal system ----------------------------
inline Var piece_number{"piece_number"}, IsOpenForward{"IsOpenForward"}, curr_height{"curr_height"},
    start_height{"start_height"}, hb_team{"hb_team"}, triggers_combo{"triggers_combo"}, hit_fail{"hit_fail"},
    should_combo{"should_combo"}, force_hit{"force_hit"}, AddBus{"AddBus"}, AddSignalType{"AddSignalType"};
// The fields of a shield point struct.
inline Var point_x{"x"}, point_y{"y"}, point_col{"col"};

// ---- the debris kinds and the player's float flag --------------------------------------------
using fx::debris::CreateAt;
using fx::debris::CreateSilentAt;
using fx::debris::floating;
using fx::debris::ImpactDebris;

// ---- built-in variables --------------------------------------------------------------------
inline Var current_time{"current_time"}, yprevious{"yprevious"};
// The music player's voice of the level track.
inline Var current_voice{"current_voice"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin surface_create{"surface_create"}, surface_exists{"surface_exists"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"},
    surface_free{"surface_free"}, draw_surface{"draw_surface"}, draw_clear_alpha{"draw_clear_alpha"},
    draw_set_colour{"draw_set_colour"}, draw_set_alpha{"draw_set_alpha"}, draw_rectangle{"draw_rectangle"},
    draw_get_colour{"draw_get_colour"}, draw_get_alpha{"draw_get_alpha"},
    gpu_get_alphatestenable{"gpu_get_alphatestenable"},
    draw_line_width_colour{"draw_line_width_colour"}, draw_sprite_part{"draw_sprite_part"},
    draw_sprite_part_ext{"draw_sprite_part_ext"}, merge_colour{"merge_colour"},
    gpu_set_blendmode{"gpu_set_blendmode"}, gpu_set_ztestenable{"gpu_set_ztestenable"},
    gpu_set_alphatestenable{"gpu_set_alphatestenable"}, dsin{"dsin"}, dcos{"dcos"}, cos_of{"cos"},
    floor_of{"floor"}, irandom{"irandom"}, point_direction{"point_direction"},
    distance_to_point{"distance_to_point"}, game_get_speed{"game_get_speed"}, random_range{"random_range"},
    choose{"choose"}, draw_sprite_ext{"draw_sprite_ext"}, point_distance{"point_distance"},
    event_inherited{"event_inherited"}, sprite_get_number{"sprite_get_number"};

// ---- assets by role --------------------------------------------------------------------------
inline constexpr kit::SpriteAsset kHurtSprite = spr_brimble_hurt, kIdleSprite = spr_brimble_idle,
                                  kFireSprite = spr_brimble_fire, kBlasterSprite = spr_brimble_blaster,
                                  kPuffSprite = spr_brimble_puff, kCageStrip = spr_brimble_cage_strip,
                                  kCageMask = spr_brimble_cage_mask, kBrokenCage = spr_cage_broken,
                                  kCageDebris = spr_arena_dust, kExplosionSprite = spr_chain;
// CageHitFn walks this array with a loop fixed at three, so its length and that loop must change
// together; a shorter array would be read past its end. The order also decides where each sprite
// starts: index 0 appears 80 pixels left of the view at 0.3 of its height, index 1 at 130 pixels
// and 0.5, index 2 at 180 pixels and 0.7. Each friend is an obj_cage instance whose boxes are
// destroyed before it gets its sprite.
inline constexpr kit::SpriteAsset kFriendSprites[3] = {spr_friend_birdie, spr_friend_froggo, spr_friend_mousey};
// CageHitFn starts kCageTune and CageUpdateFn polls the same asset, so both must use this
// constant. The scene ends only when the tune has stopped and rob_t is above 60: a tune that stops
// at rob_t 30 still waits until 61, and one that never stops holds the scene at stage 3.
inline constexpr kit::SoundAsset kShieldDownSound = snd_sfx_133, kShieldPushSound = snd_punch,
                                 kChargeSound = snd_sfx_061, kFireSound = snd_sfx_063, kHurtSound = snd_sfx_135,
                                 kCageTune = mu_music_18;
// The attackers: two sent from the right, one from the left.
inline constexpr kit::ObjectAsset kAttackerA = obj_brimble_flyer, kAttackerB = obj_brimble_swooper,
                                  kAttackerLeft = obj_brimble_dart;
// kLevelEnd is created once, as cage_stage goes from 3 to 4. DeathFn also looks for it before the
// scene has begun, and while one exists the arena is not cleared and the cage does not start.
// kDebrisPiece is spawned 80 times by the cage's break, with kCageDebris passed as its sprite.
inline constexpr kit::ObjectAsset kWater = obj_slime_pool, kExhaust = obj_plane_exhaust,
                                  kDebrisPiece = obj_plant_part, kLevelEnd = obj_cage_scene_end;

} // namespace game::enemies::bosses::brimble
