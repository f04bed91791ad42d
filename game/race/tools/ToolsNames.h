#pragma once
// The names the developer recording tools share: the fields of `world` and
// of the recorder's struct, what they read and set on the player, the
// rival, the markers and the level pieces, the globals of the tools and the
// built-ins they call. Declared once here; a name that would clash with a
// C++ word carries a trailing underscore.

#include <string>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game::race::tools {

using namespace kit;

// ---- the tools' globals ----------------------------------------------------------------------
inline GlobalVar world{"world"}, rec_boost{"rec_boost"}, rec_boost_jump{"rec_boost_jump"}, rec_hdr{"rec_hdr"},
    world_msg{"world_msg"}, world_msg_t{"world_msg_t"}, console_table{"_console_commands"};

// ---- fields of `world` -----------------------------------------------------------------------
inline Var on{"on"}, spd0{"spd0"}, spd_id{"spd_id"}, lead{"lead"}, lead_rm{"lead_rm"}, lead_dead{"lead_dead"}, q{"q"},
    st{"st"}, cell{"cell"}, last{"last"}, rm{"rm"}, seg{"seg"}, seg_box{"seg_box"}, ends{"ends"}, base{"base"},
    crossed{"crossed"}, vt{"vt"}, fresh{"fresh"}, watch{"watch"}, watch_t{"watch_t"};
// the boost factors, a segment job
inline Var run{"run"}, jump{"jump"}, hover{"hover"}, id_{"id"}, key{"key"}, note{"note"};

// ---- the recorder's struct (the manager's `rec`) ---------------------------------------------
inline Var rec{"rec"}, active{"active"}, path{"path"}, file{"file"}, frames{"frames"}, auto_{"auto"}, replay{"replay"},
    died{"died"};

// ---- the game manager ------------------------------------------------------------------------
inline Var player_lives{"player_lives"}, player_lives_base{"player_lives_base"}, is_system_paused{"is_system_paused"},
    devroom_goto{"devroom_goto"}, fixed_pos{"fixed_pos"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"}, data{"data"}, time_{"time"}, PushLookat{"PushLookat"}, PopCameraState{"PopCameraState"};

// ---- instances ------------------------------------------------------------------------------
inline Var x{"x"}, y{"y"}, id{"id"}, object_index{"object_index"}, bbox_left{"bbox_left"}, bbox_top{"bbox_top"},
    bbox_right{"bbox_right"}, bbox_bottom{"bbox_bottom"}, sprite_index{"sprite_index"}, mask_index{"mask_index"},
    death_state{"death_state"}, visible{"visible"};
// the player
inline Var spd{"spd"}, floating{"floating"}, state{"state"}, torv_rail{"torv_rail"}, world_seen{"world_seen"},
    hspd{"hspd"}, vspd{"vspd"}, xscale{"xscale"}, grounded{"grounded"};
// the rival
inline Var man{"man"}, sgs{"sgs"}, clips{"clips"}, target_id{"target_id"}, clip{"clip"}, pick{"pick"}, reset{"reset"},
    enter{"enter"}, show{"show"}, started{"started"}, done{"done"}, t0{"t0"}, pre{"pre"}, kx{"kx"}, ky{"ky"}, kt{"kt"},
    dsh{"dsh"}, rows{"rows"};
// the markers
inline Var kind{"kind"}, branch{"branch"}, vars{"vars"};
// the level pieces
inline Var pass{"pass"}, snap{"snap"}, KillActor{"KillActor"}, iindex{"iindex"}, timr{"timr"}, shut{"shut"},
    start_shut{"start_shut"}, t{"t"}, wait_{"wait"}, hold{"hold"}, delay{"delay"}, set_solid{"set_solid"},
    trigger{"trigger"}, trigger_type{"trigger_type"}, button_inst{"button_inst"}, percent{"percent"},
    previous_percent{"previous_percent"}, factor{"factor"}, mode{"mode"}, modes{"modes"}, out{"out"}, rode{"rode"},
    loaded{"loaded"}, ignite{"ignite"}, ini{"ini"}, GetBus{"GetBus"}, Update{"Update"},
    GetSignalStatus{"GetSignalStatus"}, my_solid{"my_solid"}, ran_first_death_trigger{"ran_first_death_trigger"};
inline Var message{"message"}, con_err{"con_err"}, name_{"name"}, args_{"args"}, handler{"handler"};
inline Var room{"room"};

// ---- built-ins --------------------------------------------------------------------------------
inline Builtin string_of{"string"}, string_trim{"string_trim"}, string_split{"string_split"},
    string_join_ext{"string_join_ext"}, string_replace{"string_replace"}, string_replace_all{"string_replace_all"},
    string_char_at{"string_char_at"}, string_starts_with{"string_starts_with"}, real{"real"}, sign{"sign"}, abs_{"abs"},
    is_array{"is_array"}, is_struct{"is_struct"}, is_string{"is_string"}, array_length{"array_length"},
    array_push{"array_push"}, array_shift{"array_shift"}, array_insert{"array_insert"}, array_last{"array_last"},
    variable_struct_get{"variable_struct_get"}, variable_struct_get_names{"variable_struct_get_names"},
    variable_instance_exists{"variable_instance_exists"}, instance_exists{"instance_exists"},
    instance_find{"instance_find"}, instance_number{"instance_number"},
    instance_deactivate_object{"instance_deactivate_object"}, object_get_name{"object_get_name"},
    object_get_sprite{"object_get_sprite"}, object_is_ancestor{"object_is_ancestor"}, place_meeting{"place_meeting"},
    point_in_rectangle{"point_in_rectangle"}, room_get_name{"room_get_name"}, file_exists{"file_exists"},
    file_delete{"file_delete"}, file_rename{"file_rename"}, file_text_open_read{"file_text_open_read"},
    file_text_open_write{"file_text_open_write"}, file_text_read_string{"file_text_read_string"},
    file_text_readln{"file_text_readln"}, file_text_eof{"file_text_eof"},
    file_text_write_string{"file_text_write_string"}, file_text_writeln{"file_text_writeln"},
    file_text_close{"file_text_close"}, directory_exists{"directory_exists"}, directory_create{"directory_create"},
    buffer_load{"buffer_load"}, buffer_delete{"buffer_delete"}, buffer_get_size{"buffer_get_size"},
    show_debug_message{"show_debug_message"}, static_get{"static_get"};

inline constexpr int32_t kBufferText = 13;
inline constexpr double kAlive = 0, kDead = 2;

// The tools run only while the game manager carries the run recorder.
inline bool RecorderPresent()
{
    return instance_exists(QV).Truth() && variable_instance_exists(instance_find(QV, 0), "rec"_s).Truth();
}

// The recorder's struct of the first game manager.
inline Value Rec()
{
    return Value(instance_find(QV, 0))[rec];
}

// A text file read whole through a buffer; an empty file is the empty
// text (reading text from an empty buffer is an error of its own).
inline std::string FileText(const Value& file_name)
{
    const Value b = buffer_load(file_name);
    std::string text;
    if (buffer_get_size(b).Real() > 0)
        text = Value(read_buffer(b, kBufferText)).Text();
    buffer_delete(b);
    return text;
}

// A segment marker's id: its number as text, then its branch.
inline Value SegmentId(const Value& marker)
{
    return string_of(Value(marker[seg])) + Value(marker[branch]);
}

// The bounding box of an instance as [left, top, right, bottom].
inline Value BoxOf(const Value& inst)
{
    return Array(Value(inst[bbox_left]), Value(inst[bbox_top]), Value(inst[bbox_right]), Value(inst[bbox_bottom]));
}

inline bool InBox(const Value& px, const Value& py, const Value& box)
{
    return point_in_rectangle(px, py, box[0], box[1], box[2], box[3]).Truth();
}

// The segment take file's stem for a job's id and key in the current room.
inline Value SegStem(const Value& segment, const Value& preset)
{
    return "segs/"_s + room_get_name(room) + "_"_s + segment + "_"_s + world_slug(preset);
}

// The commands of the tools in the console's registry, once.
void RegisterCommands();

} // namespace game::race::tools
