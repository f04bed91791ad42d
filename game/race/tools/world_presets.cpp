// Level presets: world_set puts the level pieces a condition list names
// into the state it gives (race gates, buttons, portcullises, flip walls,
// rails, action blocks, chain-reaction blocks, TNT and destructibles), then
// brings the buses of the gates and buttons it changed up to date and lines
// up the rails and portcullises that listen to them. The preset_* functions
// are the least ways to put a piece at rest in a state without playing its
// way there: no animation, debris, sound or count.

#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {


bool IsRailKind(const Value& k) { return k == Value(obj_rail) || object_is_ancestor(k, obj_rail).Truth(); }

bool IsBlockKind(const Value& k)
{
    return k == Value(obj_chain_reaction_block) || k == Value(obj_tnt_triggered) || k == Value(obj_tnt) ||
           string_starts_with(object_get_name(k), "obj_destructible"_s).Truth();
}

// Whether a variable of the instance is there and true.
bool FlagOn(const Value& inst, const char* flag, const Var& v)
{
    return variable_instance_exists(inst, Value::String(flag)).Truth() && Value(inst[v]).Truth();
}

// The rail and portcullis listeners of a changed gate or button.
void LineUpListeners(const Value& b)
{
    const Value bus = Value(static_get(Signals))[GetBus](b);
    bus[Update]();
    with(obj_rail, [&] {
        if (Value(button_inst) != b || Value(trigger_type) != Value(2)) return;
        if (Value(bus[GetSignalStatus](Value(trigger))).Truth()) preset_park(Value(id));
    });
    with(obj_portcullis, [&] {
        if (Value(button_inst) != b) return;
        const bool s = Value(bus[GetSignalStatus](Value(trigger))).Truth();
        const bool closed = s ? !Value(start_shut).Truth() : Value(start_shut).Truth();
        shut = closed;
        t = closed ? 1 : 0;
        wait_ = s ? Value(delay) * 60 : Value(0);
        hold = 0;
        const bool on_player =
            instance_exists(obj_tumbo).Truth() && place_meeting(Value(x), Value(y), obj_tumbo).Truth();
        set_solid(closed && !on_player);
    });
}

} // namespace

} // namespace race::tools

// world_set(conditions, vars): "ok", or "Error:" and a piece for each pair
// that could not be applied.
kit::Value Script_world_set(kit::Args a)
{
    using namespace race::tools;
    const Value conditions = a[0], map = a[1];
    line(1);
    const Value pairs = world_conds(conditions);
    Value msg = ""_s;
    const Value touched = Array();
    line(2);
    const int32_t n = pairs.ArrayLength();
    for (int32_t k = 0; k < n; ++k) {
        const Value pair = pairs[k];
        const Value nm = pair[0], code = pair[1];
        const Value inst = is_struct(map).Truth() ? variable_struct_get(map, nm) : Value();
        if (inst.IsUndefined() || !instance_exists(inst).Truth()) {
            msg = msg + " "_s + nm + "?"_s;
            continue;
        }
        const Value o = inst[object_index];
        if (o == Value(obj_race_gate)) {
            line(3);
            with(inst, [&] {
                reset();
                if (code != "f"_s) {
                    pass(code == "t"_s ? "tumbo"_s : "shadow"_s);
                    snap = 20;
                }
            });
            array_push(touched, inst);
        } else if (o == Value(obj_button)) {
            line(4);
            if (code == "1"_s) {
                // A button already down stays as it is: pressing it again
                // would run its death a second time.
                const bool down = Value(inst[death_state]) == Value(kDead);
                if (!down) preset_press(inst);
                with(inst, [&] {
                    if (!down) KillActor(true);
                    sprite_index = spr_button_held;
                    iindex = 0;
                });
            } else {
                with(inst, [&] {
                    death_state = integer(0);
                    timr = 0;
                    sprite_index = spr_button;
                    iindex = 0;
                });
            }
            array_push(touched, inst);
        } else if (o == Value(obj_portcullis)) {
            line(5);
            preset_gate(inst, code == "c"_s);
        } else if (o == Value(obj_flip_wall)) {
            line(6);
            with(inst, [&] {
                start_shut = code == "u"_s;
                button_inst = noone;
                reset();
            });
        } else if (IsRailKind(o)) {
            line(7);
            if (code == "e"_s) {
                preset_park(inst);
            } else if (code == "0"_s) {
                with(inst, [&] {
                    percent = 0;
                    factor = -1;
                    mode = Value(Value(modes)[out]);
                    button_inst = noone;
                });
            } else if (code == "t"_s || code == "f"_s) {
                const bool ridden = code == "t"_s;
                with(inst, [&] { rode = ridden; });
            } else {
                msg = msg + " "_s + nm + "="_s + code + "?"_s;
            }
        } else if (o == Value(obj_action_block)) {
            line(8);
            with(inst, [&] {
                const bool full = code != "x"_s;
                loaded = full;
                sprite_index = full ? object_get_sprite(Value(object_index)) : Value(spr_action_block_side);
                iindex = 0;
            });
        } else if (IsBlockKind(o)) {
            line(9);
            const Value members = string_starts_with(object_get_name(o), "obj_destructible"_s).Truth()
                                      ? Array(inst)
                                      : world_cluster(inst);
            const int32_t m = members.ArrayLength();
            for (int32_t j = 0; j < m; ++j) {
                const Value b = members[j];
                if (!instance_exists(b).Truth()) continue;
                if (code == "x"_s) {
                    if (Value(b[death_state]) != Value(kAlive)) continue;
                    if (variable_instance_exists(b, "ignite"_s).Truth()) b[ignite] = false;
                    preset_kill(Value(b[id]));
                } else if (code == "1"_s) {
                    if (Value(b[death_state]) != Value(kAlive) || FlagOn(b, "ignite", ignite)) {
                        with(b, [&] { ini(); });
                    }
                }
            }
            if (code != "x"_s && code != "1"_s) msg = msg + " "_s + nm + "="_s + code + "?"_s;
        } else {
            line(10);
            msg = msg + " "_s + nm + " can't set"_s;
        }
    }
    line(11);
    for (int32_t k = 0; k < touched.ArrayLength(); ++k) LineUpListeners(touched[k]);
    line(12);
    return msg == ""_s ? "ok"_s : "Error:"_s + msg;
}

// preset_gate(portcullis, closed): shut or open at once, its solid to match.
kit::Value Script_preset_gate(kit::Args a)
{
    using namespace race::tools;
    const Value inst = a[0];
    const bool closed = a[1].Truth();
    line(1);
    with(inst, [&] {
        shut = closed;
        t = closed ? 1 : 0;
        wait_ = 0;
        set_solid(closed);
    });
    return Value();
}

// preset_press(button): the press animation skipped; the caller's
// KillActor(true) puts the button down.
kit::Value Script_preset_press(kit::Args a)
{
    using namespace race::tools;
    const Value inst = a[0];
    line(1);
    with(inst, [&] {
        sprite_index = spr_button_held;
        iindex = 0;
    });
    return Value();
}

// preset_park(rail): at its end, at rest.
kit::Value Script_preset_park(kit::Args a)
{
    using namespace race::tools;
    const Value inst = a[0];
    line(1);
    with(inst, [&] {
        percent = 1;
        if (variable_instance_exists(Value(id), "previous_percent"_s).Truth()) previous_percent = 1;
    });
    return Value();
}

// preset_kill(block): dead, hidden, without its boxes or its solid; none of
// the death's debris, sound or count.
kit::Value Script_preset_kill(kit::Args a)
{
    using namespace race::tools;
    const Value inst = a[0];
    line(1);
    with(inst, [&] {
        death_state = integer(2);
        ran_first_death_trigger = true;
        visible = false;
        destroy_hurtbox();
        if (variable_instance_exists(Value(id), "my_solid"_s).Truth() && Value(my_solid) != Value(noone) &&
            instance_exists(Value(my_solid)).Truth()) {
            instance_deactivate_object(Value(my_solid));
        }
    });
    return Value();
}

} // namespace game
