// The straight grind rail obj_rail: an actor that stands still or travels
// between its placement point and an end point, freely or on a signal, and
// offers a signal of its own that is on while it is ridden. It carries what
// rests on it and the players standing on its one-way platform, and it lays
// a row of hidden onions that a grind during a combo reveals. The two follow
// methods are how a grinding player moves with it.

#include <algorithm>

#include "game/level/rails/RailNames.h"

namespace game {

namespace level::rails::straight {

using namespace level::rails;

const kit::Script& IniFn = anon_40_1_40_qvl_Object_obj_rail_Create_0;
const kit::Script& ResetFn = anon_40_2_40_qvl_Object_obj_rail_Create_0;
const kit::Script& SimulateXFn = anon_40_3_40_qvl_Object_obj_rail_Create_0;
const kit::Script& SimulateYFn = anon_40_4_40_qvl_Object_obj_rail_Create_0;
const kit::Script& PressedFn = anon_40_5_40_qvl_Object_obj_rail_Create_0;
const kit::Script& MoveFn = anon_40_6_40_qvl_Object_obj_rail_Create_0;
const kit::Script& NothingFn = anon_40_7_40_qvl_Object_obj_rail_Create_0;
const kit::Script& RevealFn = anon_40_8_40_qvl_Object_obj_rail_Create_0;
const kit::Script& OnHitFn = anon_40_9_40_qvl_Object_obj_rail_Create_0;

// A player standing on the one-way platform is carried only by moves
// shorter than this, and only while its feet are this close to its top.
constexpr double kOwpCarry = 8, kOwpFeet = 4;
// The return to the start: the wait at the end, in steps, and the speed
// against the travel's own.
constexpr double kReturnWait = 120, kReturnSpeed = 0.5;
// The onion hit-stop, in steps.
constexpr double kOnionPause = 14;

// A follow method reports a move longer than this as none: a jump of the
// rail (a re-initialisation, a teleport) must not drag its rider along.
constexpr double kLongestFollow = 8;

// The end point by the movement type, from the placement point.
void SetEndPoint()
{
    const int64_t type = Value(movement_type).Int64();
    const int64_t axis = Value(movement_axis).Int64();
    const Value d = distance;
    if (type == 0) {
        ending_x = (axis & 1) ? Value(starting_x) + d : Value(x);
        ending_y = (axis & 2) ? Value(starting_y) + d : Value(y);
    } else if (type == 2 || type == 3) {
        mode = kModeIn;
        ending_x = (axis & 1) ? Value(x) + d / 2 : Value(x);
        ending_y = (axis & 2) ? Value(y) + d / 2 : Value(y);
    } else if (type == 4 || type == 5) {
        mode = kModeIn;
        ending_x = Value(x) + d / 2;
        ending_y = Value(y) + d / 2;
    }
}

// One follow method: the rail's next move along one axis.
Value NextMove(const Value& from, const Value& to)
{
    const Value a = parametric_approach(from, to, percent);
    const Value b = parametric_approach(from, to, previous_percent);
    if (abs(a - b) > kLongestFollow) return 0;
    return a - b;
}

// The onion row: one hidden onion a whole tile of the rail's width, one tile
// above it. A mirrored rail's width is negative and gives no row.
Value OnionRow()
{
    const int64_t count = std::max<int64_t>(0, div(sprite_width, width).Int64());
    const Value row = Array();
    for (int64_t i = 0; i < count; ++i) {
        const Value ox = Value(x_start) + Value(width) * Value(static_cast<double>(i));
        const Value o = create_actor_instance(ox, Value(y) - height, layer, obj_onion_triggered,
                                              Struct({{spawned, true}}));
        o[reveal_ispeed] = 0.8;
        o[reveal_signal] = "in_combo"_s;
        o[hide_signal] = "!in_combo"_s;
        o[duration_max_seconds] = 0;
        o[increases_combo] = true;
        o[revive_state] = integer(0);
        o[dies_on_hidden] = true;
        o[death_state] = integer(4);
        array_push(row, o);
    }
    return row;
}

bool IsGrinding(const Value& s)
{
    return s == Value(actor_state_grind) || s == Value(swumbo_state_grind);
}

// Whether button_inst names something, as a value's truth does.
bool ButtonSet()
{
    return Value(button_inst).Truth();
}

// The trigger's status. A button gone from the room, or one without a
// signal bus, reads off, and says so once.
bool TriggerOn()
{
    const Value b = button_inst;
    if (!instance_exists(b).Truth() || !variable_instance_exists(b, "SignalBus"_s).Truth()) {
        if (!Value(button_lost).Truth()) {
            button_lost = true;
            show_debug_message(string_of("obj_rail {0}: its button {1} is gone; the trigger reads off"_s, id, b));
        }
        return false;
    }
    return b[SignalBus][GetSignalStatus](trigger).Truth();
}

// Whether every player is out of the grind states (none at all counts).
bool PlayersOffGrind()
{
    bool off = false;
    with(obj_tumbo, [&] {
        if (!IsGrinding(state)) off = true;
    });
    return off;
}

// Branch A: each press sends the rail the other way, once it is at rest.
void ReversalStep(const Value& step)
{
    bool pressed = false;
    if (Value(button_inst) != Value(id)) {
        const bool s = TriggerOn();
        pressed = s && !Value(rev_was).Truth();
        rev_was = s;
    } else {
        if (PlayersOffGrind()) rev_free = true;
        pressed = Value(grind_hit).Truth() && Value(rev_free).Truth();
        if (pressed) rev_free = false;
    }
    const int64_t rs = Value(rev_state).Int64();
    if (rs == 0) {
        if (pressed) rev_state = 1;
    } else if (rs == 1) {
        percent += step;
        if (Value(percent) >= 1) {
            percent = 1;
            rev_state = 2;
        }
    } else if (rs == 2) {
        if (pressed) rev_state = 3;
    } else if (rs == 3) {
        percent -= step;
        if (Value(percent) <= 0) {
            percent = 0;
            rev_state = 0;
        }
    }
}

// Branch B with ret_state 0: free running, or by the trigger and its type.
void NormalTravel(const Value& duration)
{
    const Value inout_mode = Value(modes)[inout];
    const auto advance = [&] { percent += Value(1) / (Value(kStepsPerSecond) * factor * duration); };
    if (!ButtonSet()) {
        advance();
    } else if (TriggerOn()) {
        advance();
        const int64_t t = Value(trigger_type).Int64();
        if (t == 0) {
            mode = inout_mode;
        } else if (t == 2) {
            mode = Value(modes)[in];
            factor = 1;
        } else if (t == 1) {
            mode = Value(modes)[out];
            factor = -1;
        }
    } else {
        const int64_t t = Value(trigger_type).Int64();
        if (t == 0) {
            mode = inout_mode;
        } else if (t == 2) {
            mode = Value(modes)[out];
            factor = -1;
        } else if (t == 1) {
            mode = Value(modes)[in];
            factor = 1;
        }
        if (Value(mode) != inout_mode) advance();
    }
    const bool bounces = Value(mode) == inout_mode;
    if (Value(factor).Truth() && Value(percent) > 1) {
        if (!bounces) {
            percent = 1;
        } else {
            factor = -1;
            percent = Value(1) - (Value(percent) - 1);
        }
    }
    if (Value(factor) < 0 && Value(percent) < 0) {
        if (!bounces) {
            percent = 0;
        } else {
            factor = 1;
            percent = -Value(percent);
        }
    }
    if (Value(return_to_start).Truth() && ButtonSet() && Value(factor) > 0 && Value(percent) >= 1) {
        percent = 1;
        ret_state = 1;
        ret_t = kReturnWait;
    }
}

// The travel control: moves percent on for the next step.
void TravelControl()
{
    const Value duration = move_duration_seconds;
    if (!(duration > 0)) return;
    if (Value(reverse_on_retrigger).Truth() && ButtonSet()) {
        ReversalStep(Value(1) / (Value(kStepsPerSecond) * duration));
        return;
    }
    const int64_t rs = Value(ret_state).Int64();
    if (rs == 1) {
        ret_t -= 1;
        if (Value(ret_t) <= 0) ret_state = 2;
    } else if (rs == 2) {
        percent -= Value(kReturnSpeed) / (Value(kStepsPerSecond) * duration);
        if (Value(percent) <= 0) {
            percent = 0;
            ret_state = 3;
            ret_free = false;
            factor = 1;
            mode = Value(modes)[in];
        }
    } else if (rs == 3) {
        if (PlayersOffGrind()) ret_free = true;
        if (Value(ret_free).Truth() && Value(grind_hit).Truth()) {
            ret_state = 0;
            delay = 0;
        }
    } else {
        NormalTravel(duration);
    }
}

// What rests on the rail moves with it: carriables by the whole move (their
// solids out of the way meanwhile), the onions alike.
void CarryRiders(const Value& list, int64_t n, const Value& dx, const Value& dy)
{
    const Value row = onions;
    for (int32_t i = 0; i < row.ArrayLength(); ++i) {
        const Value o = row[Value(i)];
        if (!instance_exists(o).Truth()) continue;
        o[x] = o[x] + dx;
        o[y] = o[y] + dy;
    }
    if (Value(just_ini).Truth()) return;
    for (int64_t i = 0; i < n; ++i) {
        with(ds_list_find_value(list, i), [&] {
            const Value solid = variable_instance_exists(id, "my_solid"_s).Truth() ? Value(my_solid) : Value(noone);
            const bool swapped = instance_exists(solid).Truth();
            // The solid's object keeps a mask of its own, which a change of
            // its sprite alone would leave in the carriable's way.
            const Value kept_mask = swapped ? solid[mask_index].get() : Value();
            if (swapped) {
                solid[sprite_index] = spr_empty_mask;
                solid[mask_index] = spr_empty_mask;
            }
            ForceMove(dx, dy);
            if (swapped) {
                solid[sprite_index] = spr_solid;
                solid[mask_index] = kept_mask;
                solid[x] = x;
                solid[y] = y;
            }
        });
    }
}

// Players standing on the one-way platform take the sideways part of a
// short move.
void CarryStanders(const Value& dx)
{
    const Value pair = owp_pair;
    if (pair == Value(noone) || !instance_exists(pair).Truth()) return;
    const Value top = pair[bbox_top];
    with(obj_tumbo, [&] {
        if (!(Value(vspd) >= 0)) return;
        if (IsGrinding(state)) return;
        if (!(Value(bbox_bottom) <= top + kOwpFeet)) return;
        if (!place_meeting(x, Value(y) + 2, pair).Truth()) return;
        ForceMove(dx, 0);
    });
}

// The rail stays ridden only while a living player's drawn sprite still
// overlaps it.
void RiddenCheck()
{
    if (!Value(ridden).Truth()) return;
    bool still = false;
    const Value rail = id;
    with(obj_tumbo, [&] {
        const Value old_mask = mask_index;
        mask_index = sprite_index;
        image_xscale = xscale;
        still = Value(death_state) == 0 && place_meeting(x, y, rail).Truth();
        mask_index = old_mask;
    });
    ridden = still;
}

} // namespace level::rails::straight

void Object_obj_rail_PreCreate_0()
{
    using namespace level::rails::straight;
    line(1);
    event_inherited();
    line(2);
    distance = 0;
    move_duration_seconds = 1;
    movement_axis = integer(0);
    movement_type = integer(0);
    button_inst = noone;
    trigger = "pressed"_s;
    trigger_type = integer(0);
    max_delay = 1;
    can_spawn_onions = true;
    rail_sprite = spr_rail_wood;
    return_to_start = false;
    reverse_on_retrigger = false;
}

void Object_obj_rail_Create_0()
{
    using namespace level::rails::straight;
    line(1);
    if (Value(sprite_index) == Value(spr_rail)) sprite_index = rail_sprite;
    line(2);
    event_inherited();
    line(3);
    ini_team = integer(3);
    line(4);
    const Value info = tileset_get_info(ts_reactive);
    width = info[tile_width];
    height = info[tile_height];
    line(5);
    x_start = Value(x) + Value(width) / 2;
    line(6);
    parent_ini = ini;
    ini = method(IniFn);
    line(7);
    just_ini = false;
    ret_state = 0;
    ret_t = 0;
    ret_free = false;
    grind_hit = false;
    rev_state = 0;
    rev_was = false;
    rev_free = true;
    spawned_onions = false;
    do_once = false;
    line(8);
    touch_point_x = x;
    visible = true;
    line(9);
    distance = TileToDist(distance);
    line(10);
    owp_pair = instance_place(x, y, obj_owp);
    owp_looked = Value(owp_pair) != Value(noone);
    line(11);
    starting_x = x;
    starting_y = y;
    ridden = false;
    ending_x = x;
    ending_y = y;
    line(12);
    max_delay = Value(max_delay) * kStepsPerSecond;
    delay = Value(max_delay) + 1;
    line(13);
    modes = Struct({{in, kModeIn}, {out, kModeOut}, {inout, kModeInOut}});
    factor = 1;
    percent = 0;
    previous_percent = 0;
    line(14);
    Reset = method(ResetFn);
    line(15);
    mode = Value(modes)[inout];
    line(16);
    ini_ispeed = 0;
    line(17);
    const Value bus = static_get(Signals)[AddBus](string_of("rail:{0}"_s, id));
    SignalBus = bus;
    bus[AddSignalType]("pressed"_s, method(PressedFn));
    line(18);
    simulate_last_move_x = method(SimulateXFn);
    simulate_last_move_y = method(SimulateYFn);
    line(19);
    SetEndPoint();
    line(20);
    move_func = method(MoveFn);
    standard_rail_component = AddToUpdateEvents(move_func);
    line(21);
    onions = Array();
    if (can_spawn_onions) onions = OnionRow();
    line(22);
    onion_spawning_component = New(game::ComponentWrapper, "null"_s, method(NothingFn), Struct({}));
    if (can_spawn_onions) {
        onion_spawning_component = AddToAlwaysUpdateEvents(method(RevealFn));
    } else {
        spawned_onions = true;
    }
    line(23);
    on_hit = method(OnHitFn);
    button_lost = false;
    // A travel of no time (or less) has no step to take: the rail is
    // refused its travel and stays where it was placed.
    if (Value(move_duration_seconds) <= 0) {
        show_debug_message(string_of("obj_rail {0}: move_duration_seconds {1} is not above 0; the rail stays put"_s,
                                     id, move_duration_seconds));
    }
}

// ini(): the inherited re-initialisation, then the travel back at its start
// and the own signal off.
kit::Value Script_anon_40_1_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    parent_ini();
    line(2);
    percent = 0;
    previous_percent = 0;
    line(3);
    delay = Value(max_delay) + 1;
    line(4);
    ret_state = 0;
    ret_t = 0;
    rev_state = 0;
    rev_was = false;
    rev_free = true;
    line(5);
    ridden = false;
    grind_hit = false;
    line(6);
    just_ini = true;
    return Value();
}

// Reset(px, py): the teleport. The travel parameter is measured back from
// the end point; a rail that does not travel has no such measure and keeps
// percent 0 (dividing by its distance of 0 would give no number at all).
kit::Value Script_anon_40_2_40_qvl_Object_obj_rail_Create_0(kit::Args args)
{
    using namespace level::rails::straight;
    const Value nx = args[0], ny = args[1];
    line(1);
    factor = 1;
    line(2);
    const Value d = point_distance(nx, ny, ending_x, ending_y);
    line(3);
    previous_percent = percent;
    line(4);
    const Value span = abs(distance);
    percent = span != 0 ? Value(1) - d / span : Value(0);
    line(5);
    x = nx;
    y = ny;
    line(6);
    ridden = false;
    delay = Value(max_delay) + 1;
    line(7);
    with(owp_pair, [&] {
        x = nx + sprite_xoffset;
        y = ny + sprite_yoffset;
    });
    return Value();
}

// simulate_last_move_x(): the rail's next move in x, 0 past 8 px.
kit::Value Script_anon_40_3_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    return NextMove(starting_x, ending_x);
}

// simulate_last_move_y(): the same in y.
kit::Value Script_anon_40_4_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    return NextMove(starting_y, ending_y);
}

// "pressed": on while the rail was ridden less than max_delay steps ago.
kit::Value Script_anon_40_5_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    return Value(delay) < Value(max_delay);
}

// move_func(): the rail takes the place its travel gave it, moves what
// rides on it, then moves its travel on for the next step.
kit::Value Script_anon_40_6_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    const Value s = statics([](const Value& st) { st[c_list] = ds_list_create(); });
    const Value list = s[c_list];
    line(2);
    if (!Value(owp_looked).Truth()) {
        owp_looked = true;
        owp_pair = instance_place(starting_x, starting_y, obj_owp);
    }
    line(3);
    iangle = image_angle;
    line(4);
    const int64_t n = instance_place_list(x, Value(y) - 1, get_carriable_types(), list, false).Int64();
    line(5);
    x = parametric_approach(starting_x, ending_x, percent);
    y = parametric_approach(starting_y, ending_y, percent);
    line(6);
    const Value nx = x, ny = y;
    with(owp_pair, [&] {
        x = nx + sprite_xoffset;
        y = ny + sprite_yoffset;
    });
    line(7);
    const Value dx = Value(x) - xprevious, dy = Value(y) - yprevious;
    line(8);
    if (dx != 0 || dy != 0) CarryRiders(list, n, dx, dy);
    line(9);
    if (dx != 0 && abs(dx) < kOwpCarry) CarryStanders(dx);
    line(10);
    ds_list_clear(list);
    just_ini = false;
    line(11);
    previous_percent = percent;
    line(12);
    TravelControl();
    line(13);
    update_bboxes();
    line(14);
    RiddenCheck();
    line(15);
    grind_hit = false;
    line(16);
    if (Value(ret_state) == 3) {
        delay = Value(max_delay) + 1;
    } else if (Value(ridden).Truth()) {
        delay = 0;
    } else {
        delay += 1;
    }
    return Value();
}

// The placeholder component's function, which does nothing.
kit::Value Script_anon_40_7_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    return kit::Value();
}

// The onion reveal: once the rail was first ground in a combo, its onions
// appear in a wave from the contact point, a step later a tile farther.
kit::Value Script_anon_40_8_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    if (!Value(spawned_onions).Truth() || Value(do_once).Truth()) return Value();
    line(2);
    do_once = true;
    line(3);
    const Value row = onions;
    for (int32_t i = 0; i < row.ArrayLength(); ++i) {
        const Value o = row[Value(i)];
        if (!instance_exists(o).Truth()) continue;
        o[reveal_delay] = div(abs(Value(touch_point_x) - o[x]), width);
        o[death_state] = 0;
    }
    return Value();
}

// on_hit(): the grind contact. Only a grinding player rides the rail; the
// first contact in a combo gives a hit-stop and starts the onion reveal.
kit::Value Script_anon_40_9_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    ridden = false;
    line(2);
    const Value owner = hit_owner;
    if (!instance_exists(owner).Truth() || owner[object_index] != Value(obj_tumbo)) return Value();
    if (!IsGrinding(owner[state])) return Value();
    line(3);
    touch_point_x = owner[x];
    line(4);
    ridden = true;
    grind_hit = true;
    line(5);
    if (!Value(spawned_onions).Truth() && static_get(Signals)[GetSignalStatus]("in_combo"_s).Truth()) {
        screenpause(kOnionPause);
        spawned_onions = true;
    }
    return Value();
}

} // namespace game
