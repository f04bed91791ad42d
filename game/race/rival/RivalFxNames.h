#pragma once
// The further names of the rival's hits, flights, finish pose, saxophone,
// water effects, drawing and race texts, on top of the rival's own.

#include "game/race/rival/RivalNames.h"

namespace game::race::rival {

// ---- hit results, the hurtbox, the trophy -----------------------------------------------------
inline Var hit_fail_v{"hit_fail"}, should_combo_v{"should_combo"}, force_hit_v{"force_hit"}, skip_hit_v{"skip_hit"},
    pause_frames_v{"pause_frames"}, state_v{"state"}, podium_v{"podium"}, bump_v{"bump"};
inline Var collide_y_v{"collide_y"}, old_vspd_v{"old_vspd"}, room_height_v{"room_height"};
inline Var ImpactDebris_v{"ImpactDebris"}, WaterDebris1_v{"WaterDebris1"}, SlimeLiquidDebris_v{"SlimeLiquidDebris"},
    CreateAt_v{"CreateAt"}, CreateSilentAt_v{"CreateSilentAt"}, scaling_f_v{"scaling_f"};

// ---- water ------------------------------------------------------------------------------------
inline Var rail_dir_v{"rail_dir"};

// ---- drawing ----------------------------------------------------------------------------------
inline Var background_depth_v{"background_depth"}, show_hud_v{"show_hud"}, IsInMenu_v{"IsInMenu"},
    cam_x_v{"cam_x"}, cam_y_v{"cam_y"}, cam_w_v{"cam_w"}, selected_lang_v{"selected_lang"}, on_your_marks_v{"on_your_marks"},
    go_text_v{"go"}, restart_or_finish_2nd_v{"restart_or_finish_2nd"}, shadow_m{"shadow"}, scale_m{"scale"};
inline GlobalVar hitbox_visible_g{"hitbox_visible"};

inline Builtin gpu_set_fog_b{"gpu_set_fog"}, shader_set_b{"shader_set"}, shader_reset_b{"shader_reset"},
    shader_is_compiled_b{"shader_is_compiled"}, draw_line_width_b{"draw_line_width"}, draw_text_b{"draw_text"},
    draw_set_font_b{"draw_set_font"}, point_direction_b{"point_direction"}, instance_place_b{"instance_place"},
    irandom_range_b{"irandom_range"}, array_get_index_b{"array_get_index"}, array_delete_b{"array_delete"};

// The player's poses the drawing turns into the rival's.
inline const auto& kRunSprite = spr_run;
inline const auto& kJumpSprite = spr_tumbo_air;
inline const auto& kDashSprite = spr_tumbo_dash;
inline const auto& kHurtSprite = spr_tumbo_hurt;

// The landing test of a flight: a vertical contact while moving down.
bool Landed(const Value& contact);

// One step of a knock-back flight or a finish tumble once the hang is over:
// gravity, then a free move through walls while ghosted or a bounce against
// them. True on the landing that leaves too little speed to bounce again.
bool FlightSettles();

} // namespace game::race::rival
