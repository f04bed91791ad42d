#pragma once
// The names the geysers' and the liquid drops' sources share: their
// variables and methods, the members of the structs they keep, the signal
// system's names they call and the built-ins they use, declared once here
// on top of the updating objects' names.

#include "game/core/UpdateNames.h"

namespace game::level::geysers {

using namespace core::update;

// ---- the geysers' settings -----------------------------------------------------------------
inline Var top_max_time{"top_max_time"}, time_to_max_pressure{"time_to_max_pressure"},
    trigger_button{"trigger_button"}, enabled_on_press{"enabled_on_press"},
    max_time_before_auto_erupt{"max_time_before_auto_erupt"}, grow_speed{"grow_speed"},
    shrink_speed{"shrink_speed"}, signal_type{"signal_type"};

// ---- the geysers' members ------------------------------------------------------------------
inline Var rotate{"rotate"}, approach_top_spd{"approach_top_spd"}, approach_bottom_spd{"approach_bottom_spd"},
    rot_mat{"rot_mat"}, width{"width"}, height{"height"}, spr_width{"spr_width"}, tl{"tl"}, tr{"tr"}, bl{"bl"},
    br{"br"}, origin{"origin"}, cap{"cap"}, push_force{"push_force"}, bottom{"bottom"}, top{"top"},
    cap_top{"cap_top"}, current_t{"current_t"}, drop_trigger{"drop_trigger"}, on_signal{"on_signal"},
    off_signal{"off_signal"}, SignalBus{"SignalBus"}, TriggerBus{"TriggerBus"},
    pressure_build_up_state{"pressure_build_up_state"}, awaiting_trigger_state{"awaiting_trigger_state"},
    launching_state{"launching_state"}, retreating_state{"retreating_state"}, move_in_geyser{"move_in_geyser"},
    release_drops{"release_drops"}, player_rez{"player_rez"};
// The members of the offset structs rotate makes.
inline Var member_x{"x"}, member_y{"y"};

// ---- the drops' members --------------------------------------------------------------------
inline Var scaling_f{"scaling_f"}, shrink{"shrink"}, grav{"grav"}, fhspd{"fhspd"}, fvspd{"fvspd"},
    fdamping{"fdamping"}, timr_max{"timr_max"}, f{"f"}, shrink_t{"shrink_t"}, shrink_s{"shrink_s"},
    SetScale{"SetScale"};

// ---- the player's members ------------------------------------------------------------------
inline Var is_swole{"is_swole"};

// ---- the signal system ---------------------------------------------------------------------
inline Var AddBus{"AddBus"}, AddSignalType{"AddSignalType"}, GetSignalStatus{"GetSignalStatus"};

// ---- built-in variables --------------------------------------------------------------------
inline Var depth{"depth"}, mask_index{"mask_index"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"},
    bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, hspeed{"hspeed"};

// ---- built-ins -----------------------------------------------------------------------------
inline Builtin event_inherited{"event_inherited"}, matrix_build{"matrix_build"},
    matrix_transform_vertex{"matrix_transform_vertex"}, game_get_speed{"game_get_speed"},
    sprite_get_width{"sprite_get_width"}, random_range{"random_range"},
    rectangle_in_rectangle{"rectangle_in_rectangle"}, draw_rectangle_colour{"draw_rectangle_colour"},
    ds_list_create{"ds_list_create"}, ds_list_clear{"ds_list_clear"}, ds_list_find_value{"ds_list_find_value"},
    instance_place_list{"instance_place_list"}, instance_place{"instance_place"},
    point_distance{"point_distance"}, lengthdir_x{"lengthdir_x"}, lengthdir_y{"lengthdir_y"},
    distance_to_object{"distance_to_object"};

// The room whose eruptions are heard from just outside the view.
inline constexpr int64_t kLoudRoom = 6;
// The drops' solid: the collision object of walls and floors.
inline const Value& SolidObject()
{
    static const Value solid = Value(game::obj_solid);
    return solid;
}

// ---- what the two geysers share (in GeyserColumn.cpp) ----------------------------------------
// Both geysers' Create steps 2-11 on self: speeds, the rotation, the
// column's offsets (the corners `across` pixels beside the box), its base
// and top, the counters and the drop clock.
void SetUpColumn(double across);
// rotate(dx, dy, add_pos) on self, as both geysers' method does it.
Value RotateOffset(const Value& dx, const Value& dy, const Value& add_pos);
// One step of a state's counter: the frame's length in seconds.
Value FrameSeconds();
// The step that raises or lowers cap_top towards `to`.
void MoveCap(const Value& to, const Value& step);
// The trigger's reading of `signal`: a trigger whose bus was never resolved
// (a geyser made after its room started) reads as the null bus, false.
bool TriggerReads(const Value& signal);
// Whether trigger_button holds an instance.
bool HasTrigger();
// The push of one found instance by the geyser that is self.
void PushActor(const Value& inst);
// The instances of the "movedby:blowers" objects in the column now, in the
// list every geyser of a kind shares; the count.
int32_t FindInColumn(const Value& list);
// A drop of `object` on the column at the fraction t of cap, `lower` pixels
// further towards the base; its launch settings; the drop, or noone when it
// removed itself in its Create.
Value ThrowDrop(const Value& object, const Value& t, double lower);
// Whether self's state is the method `which`.
bool InState(const Value& which);
// "pressed" on self: the column stands at full height in an eruption.
bool EruptionAtFullHeight();
// RoomIni() on self: the trigger's bus, once the room's instances exist.
void ResolveTrigger();
// One step of retreating_state on self: the column sinks to its base, then
// builds up again.
void RetreatStep();
// Update() on self: the collision box follows the column, then the state runs.
void UpdateColumn();
// The debug outline of the collision box.
void DrawOutline();

} // namespace game::level::geysers
