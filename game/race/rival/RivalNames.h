#pragma once
// The names the race rival's sources share: its fields and methods, the
// members of its takes, segments and rekey areas, what it reads of the hold
// markers, the race objects and the level pieces, and the built-ins it calls.
// Declared once here on top of the race objects' names; a name that would
// clash with a C++ word or a loop index carries a trailing underscore.

#include <array>

#include "game/race/RaceNames.h"

namespace game::race::rival {

using namespace kit;

// ---- the rival's settings (Pre-Create) ------------------------------------------------------
inline Var run{"run"}, rate{"rate"}, sax_spr{"sax_spr"}, press{"press"}, schedule{"schedule"},
    sched_min{"sched_min"}, sched_max{"sched_max"}, rail_rate{"rail_rate"}, dash_t{"dash_t"};

// ---- the rival's state ------------------------------------------------------------------------
inline Var rows{"rows"}, hits{"hits"}, hi{"hi"}, fin{"fin"}, i_{"i"}, cur{"cur"}, src{"src"}, man{"man"}, sgs{"sgs"},
    rks{"rks"}, clips{"clips"}, rt{"rt"}, tm{"tm"};
inline Var show{"show"}, vi{"vi"}, started{"started"}, go_t{"go_t"};
inline Var perch{"perch"}, hop{"hop"}, hop_t{"hop_t"}, hx{"hx"}, hy{"hy"};
inline Var due{"due"}, owe{"owe"}, held{"held"}, hold{"hold"}, hst{"hst"}, h_end{"h_end"}, lp{"lp"}, lr0{"lr0"},
    lr1{"lr1"}, lx0{"lx0"}, ly0{"ly0"};
inline Var pressed{"pressed"}, rkd{"rkd"}, gkd{"gkd"};
inline Var dsh{"dsh"}, dx0{"dx0"}, dy0{"dy0"}, dpx{"dpx"}, dpy{"dpy"}, kx{"kx"}, ky{"ky"}, kt{"kt"};
inline Var sg{"sg"}, key{"key"}, sw{"sw"}, stand{"stand"}, hk{"hk"}, hl{"hl"}, pre{"pre"}, line_{"line"}, tx{"tx"};
inline Var knock_spd{"knock_spd"}, knock_up{"knock_up"}, knock_grav{"knock_grav"}, knock_bounce{"knock_bounce"},
    knock_hold{"knock_hold"}, stun{"stun"}, fail_t{"fail_t"}, fail_d{"fail_d"}, hurt{"hurt"}, fly{"fly"}, ft{"ft"},
    kd{"kd"}, sp{"sp"}, ghost{"ghost"};
inline Var wet{"wet"}, skm{"skm"}, ug{"ug"};
inline Var mask_index{"mask_index"}, image_index{"image_index"}, room{"room"};

// ---- the rival's methods ----------------------------------------------------------------------
inline Var load{"load"}, clip{"clip"}, use{"use"}, catchup{"catchup"}, meet{"meet"}, gates{"gates"},
    presses{"presses"}, smash{"smash"}, smap{"smap"}, holds{"holds"}, near{"near"}, ahead{"ahead"}, pick{"pick"},
    segat{"segat"}, enter{"enter"}, waits{"waits"}, blocked{"blocked"}, obs{"obs"}, shuts{"shuts"}, wall{"wall"},
    late{"late"}, next_{"next"}, rekey{"rekey"}, bad{"bad"}, walk{"walk"}, off{"off"}, spot{"spot"}, rank{"rank"},
    water_fx{"water_fx"};

// ---- takes, segments, rekey areas, the manifest -----------------------------------------------
inline Var nr{"nr"}, wb{"wb"}, ob{"ob"};
inline Var segments{"segments"}, rekeys{"rekeys"}, lookup{"lookup"};
inline Var seg{"seg"}, branch{"branch"}, w_{"w"}, h_{"h"}, keys{"keys"}, wait_{"wait"}, timed{"timed"}, vars{"vars"},
    br{"br"}, target_id{"target_id"}, box{"box"}, ks{"ks"}, wt{"wt"}, map_{"map"};

// ---- the hold marker and the segment marker ---------------------------------------------------
inline Var margin{"margin"}, pose{"pose"}, ff_rate{"ff_rate"}, always_ff{"always_ff"}, leap{"leap"};
inline Var kind{"kind"}, lead{"lead"};

// ---- what the rival reads of the level and the game manager -----------------------------------
inline Var wobble{"wobble"}, respawn_timer{"respawn_timer"}, frequency{"frequency"}, amplitude{"amplitude"},
    loaded{"loaded"}, hit_flags{"hit_flags"}, dirt_hit{"dirt_hit"}, shut{"shut"}, start_shut{"start_shut"}, t_{"t"};
inline Var px{"px"}, py{"py"}, pa{"pa"}, pt{"pt"}, pd{"pd"}, len{"len"}, touch{"touch"}, at{"at"},
    skim_top{"skim_top"};
inline Var blocks_destroyed{"blocks_destroyed"}, level_complete{"level_complete"}, time_{"time"};
inline Var bbox_left_v{"bbox_left"}, bbox_top_v{"bbox_top"}, bbox_right_v{"bbox_right"},
    bbox_bottom_v{"bbox_bottom"};

// ---- built-ins ---------------------------------------------------------------------------------
inline Builtin file_exists{"file_exists"}, buffer_load{"buffer_load"}, buffer_delete{"buffer_delete"},
    json_parse{"json_parse"}, show_debug_message{"show_debug_message"}, variable_struct_get{"variable_struct_get"},
    struct_get_names{"struct_get_names"}, array_sort{"array_sort"}, string_join_ext{"string_join_ext"},
    array_contains{"array_contains"}, point_in_rectangle{"point_in_rectangle"},
    rectangle_in_rectangle{"rectangle_in_rectangle"}, instance_nearest{"instance_nearest"},
    string_starts_with{"string_starts_with"}, sprite_get_bbox_left{"sprite_get_bbox_left"},
    sprite_get_bbox_right{"sprite_get_bbox_right"}, sprite_get_bbox_top{"sprite_get_bbox_top"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, object_is_ancestor{"object_is_ancestor"},
    variable_instance_exists{"variable_instance_exists"}, frac{"frac"}, sqr{"sqr"};

inline constexpr int32_t kBufferText = 13;
// The player's body sprite: a take row's sprite when its line names none,
// the rival's hurtbox and the mask of its tests.
inline const auto& kBody = spr_idle;

// The rows of a take read as plain numbers.
inline double Col(const Value& row, int c)
{
    return Value(row[c]).Real();
}

// The body sprite's box about its origin: left, top, right, bottom.
struct BodyBox {
    double l, t, r, b;
};
BodyBox BodyOffsets();

// Whether the object is exactly one of the three exploding blocks.
bool IsBlast(const Value& object);

// The underground instances awake while body runs, asleep again on every
// exit, a script error included.
template <class Body>
void WithUnderground(const Body& body)
{
    world_ug(true);
    try_finally(body, [] { world_ug(false); });
}

// The parts of one step that the knock-back, fall and finish Parts own.
void FallStep();
void KnockStep();
void FinishPose();
void StartTumble();

} // namespace game::race::rival
