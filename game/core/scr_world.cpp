// The script asset scr_world: the developer recording tools' shared state
// (the `world` struct, the boost factors, the take header and the message
// line), set up once at start-up with the boost file and the time source
// that runs world_tick every frame. The tools themselves come with the race
// rival's recording issue: world_tick returns at once, and every other tool
// raises a clear script error when called.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace core::world_state {

namespace {

using namespace kit;

Var run{"run"}, jump{"jump"}, hover{"hover"};
Var on{"on"}, spd0{"spd0"}, spd_id{"spd_id"}, lead{"lead"}, lead_rm{"lead_rm"}, lead_dead{"lead_dead"}, q{"q"},
    st{"st"}, cell{"cell"}, last{"last"}, rm{"rm"}, seg{"seg"}, seg_box{"seg_box"}, ends{"ends"}, base{"base"},
    crossed{"crossed"}, vt{"vt"}, fresh{"fresh"}, watch{"watch"}, watch_t{"watch_t"};

GlobalVar rec_boost{"rec_boost"}, rec_boost_jump{"rec_boost_jump"}, rec_hdr{"rec_hdr"}, world_msg{"world_msg"},
    world_msg_t{"world_msg_t"}, world{"world"};

Builtin file_exists{"file_exists"}, file_text_open_read{"file_text_open_read"},
    file_text_read_string{"file_text_read_string"}, file_text_close{"file_text_close"};
Builtin string_trim{"string_trim"}, string_split{"string_split"}, is_array{"is_array"}, array_length{"array_length"},
    real{"real"};
Builtin time_source_create{"time_source_create"}, time_source_start{"time_source_start"};

[[noreturn]] void NotInThisBuild(const ConstString& message)
{
    Throw(Value(message));
}

} // namespace

} // namespace core::world_state

// qvl_GlobalScript_scr_world: the functions are bound, then the state is made.
kit::Value GlobalScript_scr_world(kit::Args)
{
    using namespace core::world_state;
    line(1);
    rec_boost = Struct({{run, 1.15}, {jump, 1.15}, {hover, 1.15}});
    line(2);
    if (file_exists("boost.txt"_s)) {
        const Value file = file_text_open_read("boost.txt"_s);
        const Value parts = string_split(string_trim(file_text_read_string(file)), ","_s);
        file_text_close(file);
        if (is_array(parts) && array_length(parts) == Value(3)) {
            // A part that is not a number keeps the defaults whole.
            try_catch(
                [&] {
                    const Value r = real(parts[0]), j = real(parts[1]), h = real(parts[2]);
                    rec_boost = Struct({{run, r}, {jump, j}, {hover, h}});
                },
                [](const Value&) {});
        }
    }
    line(3);
    rec_boost_jump = 1;
    line(4);
    rec_hdr = Array();
    line(5);
    world_msg = ""_s;
    line(6);
    world_msg_t = 0;
    line(7);
    world = Struct({{on, false},     {spd0, -1},       {spd_id, noone},  {lead, false},
                    {lead_rm, -1},   {lead_dead, false}, {q, Array()},   {st, 0},
                    {cell, undefined}, {last, undefined}, {rm, -1},      {seg, noone},
                    {seg_box, ConstArray(0, 0, 0, 0)}, {ends, Array()}, {base, ""_s}, {crossed, false},
                    {vt, 0},         {fresh, false},   {watch, noone},   {watch_t, 0}});
    line(8);
    const Value source = time_source_create(1, 1, 1, world_tick, Array(), -1);
    time_source_start(source);
    return Value();
}

// qvl_Script_world_tick(): the recording tools' per-frame driver, idle in
// this build.
kit::Value Script_world_tick(kit::Args)
{
    return kit::Value();
}

kit::Value Script_world_say(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_say: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_boost(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_boost: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_boost_cmd(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_boost_cmd: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_lookup(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_lookup: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_vars(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_vars: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_find(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_find: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_letter(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_letter: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_cluster(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_cluster: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_rode(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_rode: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_conds(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_conds: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_holds(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_holds: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_ug(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_ug: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_shadow(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_shadow: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_set(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_set: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_rec(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_rec: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_hdr_boost(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_hdr_boost: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_lead(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_lead: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_lead_off(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_lead_off: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_rec_back(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_rec_back: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_take_close(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_take_close: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_take_drop(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_take_drop: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_slug(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_slug: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_take_save(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_take_save: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_seg_cmd(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_seg_cmd: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_seg_done(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_seg_done: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_watch_cmd(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_watch_cmd: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_watch_off(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_watch_off: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_drop(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_drop: the developer recording tools are not part of this build"_s);
}

kit::Value Script_world_seg_go(kit::Args)
{
    using namespace core::world_state;
    line(1);
    NotInThisBuild("world_seg_go: the developer recording tools are not part of this build"_s);
}

} // namespace game
