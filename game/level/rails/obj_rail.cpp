// The straight grind rail obj_rail: an actor that stands still or travels
// between its placement point and an end point, freely or on a signal, and
// offers a signal of its own that is on while it is ridden. Here: its
// parameters, its set-up, its re-initialisation, its teleport and the two
// methods through which a grinding player follows it. Its per-step travel
// is a least form until the travel is built: it keeps the rail where it
// stands, so both follow methods answer 0; so are its onion row (none) and
// its grind contact (the actor's own handler).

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
    // The onion row is laid out with the onions; until then a rail has none.
    onions = Array();
    line(22);
    onion_spawning_component = New(game::ComponentWrapper, "null"_s, method(NothingFn), Struct({}));
    if (can_spawn_onions) {
        onion_spawning_component = AddToAlwaysUpdateEvents(method(NothingFn));
    } else {
        spawned_onions = true;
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

// move_func(), least form: the rail's angle and boxes, and no travel, so the
// next move is none.
kit::Value Script_anon_40_6_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    using namespace level::rails::straight;
    line(1);
    iangle = image_angle;
    update_bboxes();
    line(2);
    previous_percent = percent;
    return Value();
}

// The placeholder component's function, which does nothing.
kit::Value Script_anon_40_7_40_qvl_Object_obj_rail_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
